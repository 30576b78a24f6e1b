#pragma once
// Points the game's servers at one address for a desktop run (--server), so
// that the shop, the daily puzzle and the more-apps screen talk to a local
// stand-in of the maker's servers. The build settings stay as they are.
//
// Main thread, before the launch (the start-up sequence asks the servers).

#include <string>

namespace vhost {

/** Every server address of the game becomes `base` (scheme and host, no
 *  trailing "/"); "" brings back the build settings. */
void pointGameServersAt(const std::string& base);

}  // namespace vhost
