#include "framework/files/PlatformLink.h"

#include "BuildSettings.h"

// Until the platform environment is linked in, the defaults it starts with.
namespace files_link {

std::string UserId() { return BuildSettings::kDefaultUserId; }
std::string ExternalStorageDir() { return std::string(); }
std::string WriteDir() { return std::string(); }
std::string PackageName() { return std::string(); }
float ScaleX() { return 1.0f; }
float ScaleY() { return 1.0f; }

}  // namespace files_link
