// What the file utilities take from the platform environment, in one place.
// Main thread, except UserId (read-only after start, so loader threads may call it).
#pragma once

#include <string>

namespace files_link {

// The environment's user identifier (the built-in default when none was given).
std::string UserId();
// The environment's external storage folder and platform writable folder
// (each "" or ending in "/").
std::string ExternalStorageDir();
std::string WriteDir();
// The app's package name.
std::string PackageName();
// The horizontal and vertical layout scales.
float ScaleX();
float ScaleY();

}  // namespace files_link

#include <functional>
#include <vector>

namespace files_link {

// The engine's file utilities, as the file code uses them.
// Full-path lookup through the search paths ("" when found nowhere).
std::string FullPath(const std::string& name);
// Whole-file read (the read hook applies); false for a missing file or a failed hook.
bool ReadWhole(const std::string& name, std::vector<unsigned char>& out);
// The engine's file-exists test.
bool Exists(const std::string& name);
// The engine's writable folder (ends with "/").
std::string EngineWritablePath();
// Installs the engine's whole-file read hook (may run on loader threads).
void SetReadHook(std::function<bool(const std::string&, std::vector<unsigned char>&)> hook);

}  // namespace files_link
