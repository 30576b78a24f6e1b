/*
 * Turns XML property-list text into named sprite frames kept in one map, while a second map
 * records which names came from which sheet. The file overloads fetch the text and a texture and
 * hand both to addSpriteFramesWithFileContent, which builds the frames and stores them through
 * addSpriteFrame. The frame map owns one reference to each entry, so storing a frame retains it
 * and taking one out releases it. The sheet map doubles as the loaded test: while a sheet is
 * listed there, its file is not read again.
 */
#include "engine/io/SpriteFrameCache.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <tinyxml2.h>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/Texture2D.h"
#include "engine/io/TextureCache.h"

namespace ve {

namespace {

SpriteFrameCache* g_instance = nullptr;

using tinyxml2::XMLElement;

// The value element that follows <key>name</key> in a property-list dict, or null.
const XMLElement* dictValue(const XMLElement* dict, const char* name)
{
    // A null dict gives null, so lookups can be nested: a missing outer dict makes the inner
    // lookup fail without a test in between.
    if (!dict) return nullptr;
    for (const XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") == 0) {
            const char* text = e->GetText();
            // Direct children named key are compared, so a string value with the same text, or a
            // key inside a nested dict, does not match.
            if (text && std::strcmp(text, name) == 0) return e->NextSiblingElement();
        }
    }
    return nullptr;
}

const XMLElement* dictValue(const XMLElement* dict, const char* name, const char* older)
{
    // The older key is tried just when the newer one yields no element; a newer key whose value is
    // malformed still wins.
    const XMLElement* v = dictValue(dict, name);
    return v ? v : dictValue(dict, older);
}

const XMLElement* asDict(const XMLElement* e) { return e && std::strcmp(e->Name(), "dict") == 0 ? e : nullptr; }

// The numbers of a text such as "{{2,4},{30,20}}", in order.
std::vector<float> numbersOf(const XMLElement* e)
{
    std::vector<float> out;
    const char* text = e ? e->GetText() : nullptr;
    if (!text) return out;
    const char* p = text;
    while (*p) {
        if (std::strchr("+-.0123456789", *p)) {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A sign or dot without digits, as in "-,5", is not a number: strtof leaves end at p,
            // and stepping one character on keeps the loop from standing still.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

bool boolOf(const XMLElement* e)
{
    if (!e) return false;
    if (std::strcmp(e->Name(), "true") == 0) return true;
    // The flag may also be text or a number: "true" and "1" give true, "0" and "yes" give false,
    // since atoi reads "yes" as 0.
    if (std::strcmp(e->Name(), "string") == 0 || std::strcmp(e->Name(), "integer") == 0) {
        const char* t = e->GetText();
        return t && (std::strcmp(t, "true") == 0 || std::atoi(t) != 0);
    }
    return false;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The returned element belongs to doc, so doc must outlive its use. The dict may be the root
// itself or the first child of plist.
const XMLElement* plistRoot(tinyxml2::XMLDocument& doc, const std::string& text)
{
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return nullptr;
    const XMLElement* root = doc.RootElement();
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    return asDict(root);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!g_instance) {
        g_instance = new SpriteFrameCache();
        // The static initialiser runs once, so the listener is registered a single time however
        // often the cache is destroyed and made again.
        static const int resetListener =
            Director::getInstance()->addResetListener([] { SpriteFrameCache::destroyInstance(); });
        (void)resetListener;
    }
    return g_instance;
}

void SpriteFrameCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    const std::string text = FileUtils::getInstance()->getStringFromFile(plist);
    if (text.empty()) return false;
    tinyxml2::XMLDocument doc;
    // Parsed here to find the texture name; addSpriteFramesWithFileContent parses the text again
    // for the frames.
    const XMLElement* root = plistRoot(doc, text);
    if (!root) return false;

    std::string textureName;
    const XMLElement* metaName = dictValue(asDict(dictValue(root, "metadata")), "textureFileName");
    if (metaName && metaName->GetText()) {
        textureName = metaName->GetText();
        // A bare name lives beside the list.
        if (textureName.find('/') == std::string::npos) textureName = folderOf(plist) + textureName;
    } else {
        const size_t dot = plist.find_last_of('.');
        const size_t slash = plist.find_last_of('/');
        // A dot counts as an extension only after the last slash: "ui/a.plist" becomes "ui/a.png",
        // while "v1.2/a" becomes "v1.2/a.png".
        const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        textureName = (hasExt ? plist.substr(0, dot) : plist) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    // Failing before the sheet is recorded leaves it unloaded, so a later call tries again.
    if (!texture) return false;
    return addSpriteFramesWithFileContent(text, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (!texture) return false;
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    const std::string text = FileUtils::getInstance()->getStringFromFile(plist);
    if (text.empty()) return false;
    return addSpriteFramesWithFileContent(text, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName)
{
    return addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFileName));
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistText, Texture2D* texture,
                                                      const std::string& sheetName)
{
    if (!texture) return false;
    tinyxml2::XMLDocument doc;
    const XMLElement* root = plistRoot(doc, plistText);
    const XMLElement* frames = asDict(dictValue(root, "frames"));
    if (!frames) return false;

    // The entry is made once the frames dict is known to exist, so unparsable text does not mark
    // the sheet as loaded. The pointer stays valid because map elements do not move.
    std::set<std::string>* sheet = sheetName.empty() ? nullptr : &_sheets[sheetName];
    for (const XMLElement* e = frames->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0 || !e->GetText()) continue;
        const std::string name = e->GetText();
        const XMLElement* dict = asDict(e->NextSiblingElement());
        if (!dict) continue;
        const std::vector<float> r = numbersOf(dictValue(dict, "frame", "textureRect"));
        if (r.size() != 4 || r[2] < 0 || r[3] < 0) continue;  // no usable rectangle: skip the frame
        const std::vector<float> o = numbersOf(dictValue(dict, "offset", "spriteOffset"));
        const std::vector<float> s = numbersOf(dictValue(dict, "sourceSize", "spriteSourceSize"));
        const bool rotated = boolOf(dictValue(dict, "rotated", "textureRotated"));
        // The text "{{2,4},{30,20}}" gives x 2, y 4, width 30 and height 20. An offset without
        // exactly two numbers becomes zero, and such a source size becomes the rectangle's own.
        const Rect rect(r[0], r[1], r[2], r[3]);
        const Vec2 offset = o.size() == 2 ? Vec2(o[0], o[1]) : Vec2(0, 0);
        const Size original = s.size() == 2 ? Size(s[0], s[1]) : rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        addSpriteFrame(frame, name);
        if (sheet) sheet->insert(name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    // Retained before the old entry is released, so storing the frame that is already there cannot
    // drop its count to zero in between.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _sheets.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    SpriteFrame* frame = it->second;
    _frames.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = _sheets.find(plist);
    if (sheet == _sheets.end()) return;
    // The names are moved out first because erasing the sheet destroys the set they lived in.
    const std::set<std::string> names = std::move(sheet->second);
    _sheets.erase(sheet);
    for (const std::string& name : names) removeSpriteFrameByName(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 is the cache's own reference, so this release is the last one. erase
        // returns the next entry, which keeps the loop valid.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
    // Forget a sheet once none of its frames is left, so that it can be added again.
    for (auto sheet = _sheets.begin(); sheet != _sheets.end();) {
        bool any = false;
        for (const std::string& name : sheet->second) any = any || _frames.count(name) != 0;
        sheet = any ? std::next(sheet) : _sheets.erase(sheet);
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Both maps are emptied before the first release, so code reached from a release finds an
    // empty cache. The clear is there because a moved-from map has no promised content.
    auto frames = std::move(_frames);
    _frames.clear();
    _sheets.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace ve
