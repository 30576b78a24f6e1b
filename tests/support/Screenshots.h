#pragma once
// Where tests that draw screens write their PNG screenshots: beside the made
// assets, build/screenshots/<area>/. Main (test) thread only.

#include <filesystem>
#include <string>

#include "BuildSettings.h"

namespace testsupport {

// build/screenshots/<area>/ (with the trailing slash), the folder made.
inline std::string ScreenshotFolder(const std::string& area)
{
    const std::string folder =
        (std::filesystem::path(BuildSettings::kAssetsDir).parent_path() / "screenshots" / area).string() + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace testsupport
