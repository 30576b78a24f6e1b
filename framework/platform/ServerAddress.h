// The one address that answers for every server of the game in this run
// (package list and archives, daily pictures, promoted apps): set by the
// platform side (the desktop host's --server, through nativeSetServerBase)
// and by tests that start a loopback server. Unset, each server keeps the
// address of its build setting.
#pragma once

#include <string>

namespace ServerAddress {

// Scheme and host ("http://127.0.0.1:8080"); "" restores the build settings.
// Main thread, before the game reaches a server.
void SetBase(const std::string& base);

// The address set, or "" when none is. Any thread once set.
const std::string& Base();

// `base` when an address is set, else `buildSetting`.
std::string Or(const char* buildSetting);

}  // namespace ServerAddress
