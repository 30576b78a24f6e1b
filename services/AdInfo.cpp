/*
 * Fills two kinds of ad descriptor from settings files. Both constructors look up the first record
 * of one section and leave the fields at their defaults when there is none.
 */
#include "services/AdInfo.h"

#include "framework/files/Help.h"
#include "framework/files/Ini.h"

namespace {

// The first record of the named section, or null.
const CRecord* FirstRecord(CIni& ini, const std::string& sectionName)
{
    // The result is a borrowed pointer; both constructors use it only while their local ini
    // exists.
    CSection* section = ini.GetSection(sectionName);
    return section != nullptr ? section->First() : nullptr;
}

}  // namespace

AdInfo::AdInfo(const std::string& file)
{
    const std::string dir = Help::GetWritePath();
    CIni ini(GetFileName(dir, file));
    const CRecord* record = FirstRecord(ini, "game");
    if (record == nullptr) {
        return;
    }
    name = Help::ConfigToRealStr(record->ToString("name"));
    info = Help::ConfigToRealStr(record->ToString("info"));
    url = record->ToString("url");
    icon = GetFileName(dir, "icon.png");
}

std::string AdInfo::GetFileName(const std::string& dir, const std::string& name)
{
    // The two parts are joined as they are, so a dir that is not empty must end with its
    // separator.
    return dir.empty() ? Help::GetRealFileName(name) : dir + name;
}

AdBarInfo::AdBarInfo(const std::string& file, const std::string& dir)
{
    CIni ini(dir + file);
    const CRecord* record = FirstRecord(ini, "ad");
    if (record == nullptr) {
        return;
    }
    picture = dir + record->ToString("picture");
    url = record->ToString("url");
    mode = ModeFromText(Help::ConfigToRealStr(record->ToString("mode")));
}

std::string AdBarInfo::GetFileName(const std::string& dir, const std::string& name)
{
    return AdInfo::GetFileName(dir, name);
}

int32_t AdBarInfo::ModeFromText(const std::string& text)
{
    // Case counts: "self" gives kModeSelf, while "Self" falls through to kModeOther.
    if (text == "none") {
        return kModeNone;
    }
    if (text == "self") {
        return kModeSelf;
    }
    if (text == "ad") {
        return kModeAd;
    }
    return kModeOther;
}
