// AdInfo and AdBarInfo: descriptors of a house ad (an advertisement for another
// of the maker's apps) and of a house-ad bar, each read from the first record
// of one section of a settings file. Plain values.
//
// Main thread only (they read files when made).
#pragma once

#include <cstdint>
#include <string>

class AdInfo {
public:
    AdInfo() = default;
    // Reads the settings file GetFileName(<engine writable folder>, file). From
    // the first record of the section "game": name and info (unescaped by
    // Help::ConfigToRealStr), url as it stands, and icon = GetFileName(<engine
    // writable folder>, "icon.png"). Without that section or record all four
    // stay empty.
    explicit AdInfo(const std::string& file);

    // dir + name when dir is not empty, else the full path of name through the
    // engine's search paths ("" when it is found nowhere).
    static std::string GetFileName(const std::string& dir, const std::string& name);

    std::string name;
    std::string info;
    std::string icon;
    std::string url;
};

class AdBarInfo {
public:
    // What the bar shows: nothing, the app's own offer, an ad, or not said.
    enum Mode : int32_t {
        kModeNone = 0,   // "none"
        kModeSelf = 1,   // "self"
        kModeAd = 2,     // "ad"
        kModeOther = 3,  // any other text, and no text at all
    };

    AdBarInfo() = default;
    // Reads the settings file dir + file. From the first record of the section
    // "ad": picture = dir + its "picture", url = its "url", mode from its "mode"
    // (unescaped by Help::ConfigToRealStr, matched byte for byte). Without that
    // section or record url and picture stay empty and mode stays kModeOther.
    AdBarInfo(const std::string& file, const std::string& dir);

    // As AdInfo::GetFileName.
    static std::string GetFileName(const std::string& dir, const std::string& name);
    // The mode a text names (exact bytes; anything else is kModeOther).
    static int32_t ModeFromText(const std::string& text);

    std::string url;
    std::string picture;
    int32_t mode = kModeOther;
};
