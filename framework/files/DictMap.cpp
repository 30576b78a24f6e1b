/*
 * Turns the XML key/string list into a sorted map and answers typed lookups from it. Load clears
 * the map, finds and reads the file, then hands the bytes to LoadXml, which only adds or replaces,
 * so direct LoadXml calls merge several buffers. Values stay text; ToInt and ToFloat convert on
 * each call.
 */
#include "framework/files/DictMap.h"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "framework/files/Ini.h"
#include "framework/files/PlatformLink.h"
#include "framework/files/Record.h"
#include "framework/files/XmlRoot.h"

namespace {

// The value of the node's first child when it exists and is not empty, else null.
const char* FirstChildValue(const tinyxml2::XMLNode* node)
{
    const tinyxml2::XMLNode* child = node->FirstChild();
    if (child == nullptr) return nullptr;
    const char* value = child->Value();
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

bool ValueIs(const tinyxml2::XMLNode* node, const char* expected)
{
    const char* value = node->Value();
    return value != nullptr && std::strcmp(value, expected) == 0;
}

}  // namespace

CDictMap::CDictMap(const std::string& name) { Load(name); }

int CDictMap::Load(const std::string& name)
{
    entries_.clear();
    const std::string path = CIni::ResourcePath(name);
    std::vector<unsigned char> bytes;
    if (path.empty() || !files_link::ReadWhole(path, bytes) || bytes.empty()) return 0;
    // LoadXml takes an int length, so a larger size would not survive the cast below.
    if (bytes.size() > 0x7FFFFFFFu) return 0;
    LoadXml(bytes.data(), static_cast<int>(bytes.size()));
    return Size();
}

void CDictMap::LoadXml(const void* bytes, int length)
{
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = files_xml::ParseXmlRoot(doc, bytes, length);
    if (root == nullptr) return;
    for (const tinyxml2::XMLNode* node = root->FirstChild(); node != nullptr; node = node->NextSibling()) {
        if (!ValueIs(node, "key")) continue;
        const char* key = FirstChildValue(node);
        if (key == nullptr) continue;
        // Takes the node after the key as its value, whatever it is. With
        // <key>A</key><key>B</key><string>x</string>, B is used up as A's value, so neither key is
        // stored and the string is then passed over as a non-key.
        node = node->NextSibling();
        if (node == nullptr) return;
        if (ValueIs(node, "string")) {
            // An empty string stores nothing, so an earlier text of the same key stays.
            if (const char* text = FirstChildValue(node)) entries_[key] = text;
        }
    }
}

std::string CDictMap::ToStr(const std::string& key, const std::string& fallback) const
{
    const auto it = entries_.find(key);
    return it == entries_.end() ? fallback : it->second;
}

int CDictMap::ToInt(const std::string& key, int fallback) const
{
    const auto it = entries_.find(key);
    // The fallback stands in only for a missing key; text that is present is always converted.
    return it == entries_.end() ? fallback : settings_text::ToInt32(it->second);
}

float CDictMap::ToFloat(const std::string& key, float fallback) const
{
    const auto it = entries_.find(key);
    return it == entries_.end() ? fallback : static_cast<float>(settings_text::ToDouble(it->second));
}

void CDictMap::ForEach(const std::function<void(const std::string&, const std::string&)>& fn) const
{
    for (const auto& kv : entries_) fn(kv.first, kv.second);
}
