#include "framework/files/Ini.h"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/files/PlatformLink.h"
#include "framework/files/XmlRoot.h"

bool CIni::IsXmlName(const std::string& name) { return Help::ExtIs(name, "xml", false); }

std::string CIni::ResourcePath(const std::string& name)
{
    const std::string twin = Help::GetCryptFileName(name);
    const bool absolute = (!name.empty() && name[0] == '/') || (name.size() >= 2 && name[1] == ':');
    return absolute ? twin : Help::GetRealFileName(twin);
}

CIni::CIni(const std::string& name)
{
    std::vector<unsigned char> bytes;
    const std::string path = ResourcePath(name);
    if (path.empty() || !files_link::ReadWhole(path, bytes) || bytes.empty()) return;
    if (bytes.size() > 0x7FFFFFFFu) return;
    Parse(name, bytes.data(), static_cast<int>(bytes.size()));
}

CIni::CIni(const CFilePackage* package, const std::string& entryName)
{
    if (package == nullptr) return;
    const std::vector<unsigned char>* entry = package->Get(entryName);
    if (entry == nullptr) return;
    Parse(entryName, entry->data(), static_cast<int>(entry->size()));
}

void CIni::Parse(const std::string& name, const void* bytes, int length)
{
    if (IsXmlName(name)) {
        LoadXml(bytes, length);
    } else {
        Load(bytes, length);
    }
}

void CIni::Store(const CSection& section)
{
    CSection& stored = sections_[section.GetName()];
    stored = section;
    stored.First();  // every stored section starts with its cursor at 0
}

void CIni::Load(const void* bytes, int length)
{
    if (bytes == nullptr || length <= 0) return;
    if (static_cast<size_t>(length) > files_xml::kMaxSettingsBytes) {
        ve::log("settings text refused: %d bytes, more than the limit of %zu", length, files_xml::kMaxSettingsBytes);
        return;
    }
    const char* text = static_cast<const char*>(bytes);
    const std::string content(text, strnlen(text, static_cast<size_t>(length)));
    CSection working;
    for (const std::string& line : Split(content, "\n")) {
        if (!working.AddLine(line)) {
            Store(working);
            working.Clear();
        }
    }
}

void CIni::LoadXml(const void* bytes, int length)
{
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = files_xml::ParseXmlRoot(doc, bytes, length);
    if (root == nullptr) return;
    for (const tinyxml2::XMLNode* node = root->FirstChild(); node != nullptr; node = node->NextSibling()) {
        const char* value = node->Value();
        if (value == nullptr || *value == '\0') continue;
        CSection candidate;
        candidate.SetName(value);
        for (const tinyxml2::XMLElement* item = node->FirstChildElement(); item != nullptr;
             item = item->NextSiblingElement()) {
            CRecord record;
            for (const tinyxml2::XMLAttribute* a = item->FirstAttribute(); a != nullptr; a = a->Next()) {
                if (a->Name() != nullptr && a->Value() != nullptr) record.AddProperty(a->Name(), a->Value());
            }
            if (record.Size() > 0) candidate.AddRecord(record);
        }
        if (candidate.Size() > 0) Store(candidate);
    }
}

CSection* CIni::GetSection(const std::string& name)
{
    const auto it = sections_.find(name);
    return it == sections_.end() ? nullptr : &it->second;
}

const CSection* CIni::GetSection(const std::string& name) const
{
    const auto it = sections_.find(name);
    return it == sections_.end() ? nullptr : &it->second;
}

void CIni::ForEach(const std::function<void(CSection&)>& fn)
{
    for (auto& kv : sections_) fn(kv.second);
}

void CIni::ForEach(const std::function<void(const CSection&)>& fn) const
{
    for (const auto& kv : sections_) fn(kv.second);
}
