// Korvo::PushAppItem: one of the maker's other apps on the promoted-app list:
// store id, kind, name, description, icon and picture entry names, and the
// atlas set that holds its icon. Copied by value.
//
// Main thread only.
#pragma once

#include <string>

class CFilePackage;
class CImagePackages;
class CRecord;

namespace ve {
class Sprite;
}

namespace Korvo {

class PushAppItem {
public:
    // An item whose icon goes into `atlas` (not owned; may be null).
    explicit PushAppItem(CImagePackages* atlas = nullptr) : m_atlas(atlas) {}

    // Takes the item from one record of "zzz.xml" ("appid", "type", "name",
    // "info", "icon", "image"). False for a null package or record, or when
    // IsValid(appid) is false (then nothing else is read). The icon entry is
    // packed into the atlas set under the appid when both are given; an icon
    // that cannot be loaded leaves the item without icon.
    bool Load(CFilePackage* package, const CRecord* record);

    // True when the app may be listed: a store id (IsStoreId), not this app's
    // own id, and not installed. The first call makes the installed-app list,
    // which asks the platform side for it.
    static bool IsValid(const std::string& appid);
    // True for a text of the form of a package name: not empty, only ASCII
    // letters, digits, "_" and ".". Only such ids reach the store command.
    static bool IsStoreId(const std::string& appid);

    std::string GetId() const { return m_appid; }
    std::string GetType() const { return m_type; }
    std::string GetName() const { return m_name; }
    std::string GetInfo() const { return m_info; }
    std::string GetIcon() const { return m_icon; }
    std::string GetImage() const { return m_image; }

    // A new autoreleased sprite of the icon, or null when the item has no atlas
    // set or the set holds no picture under the appid.
    ve::Sprite* CreateIcon() const;

    // Sends "openstore" with the appid when it is a store id (IsStoreId);
    // returns whether it was sent.
    bool OpenStore() const;

private:
    std::string m_appid;
    std::string m_type;
    std::string m_name;
    std::string m_info;
    std::string m_icon;
    std::string m_image;
    CImagePackages* m_atlas;
};

}  // namespace Korvo
