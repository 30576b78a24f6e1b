// The native entries through which the platform side hands over its
// environment, its messages and the screen size.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The environment at start: external storage folder, writable folder,
// package name, user identifiers (joined by the bytes 0x01 0x02) and the
// language code, as UTF-8. When all five are given, fills CEnviroment (the
// package name also serving as the application id); when any is null the
// environment is left unchanged. Main thread, before the game reads it.
void nativeSetEnviroment(const char* externalStorageDir, const char* writeDir, const char* packageName,
                         const char* userIds, const char* language);

// A platform message: queued for the main thread's next frame on the event
// dispatcher (created when needed) with a copy of text; a null text drops
// the message. Any thread.
void nativeOnMessage(int type, int param, const char* text);

// The screen size in pixels and the banner height: hands width and height to
// the screen-size handler (when one is installed), then stores the banner
// height in CEnviroment. Main thread.
void nativeSetScreenSize(int width, int height, int bannerHeight);

// The address (scheme and host, UTF-8) that answers for every server of the
// game in this run, as ServerAddress::SetBase; null or "" restores the build
// settings. Main thread, before the launch.
void nativeSetServerBase(const char* base);

#ifdef __cplusplus
}

namespace NativeEntries {
// What the screen-size entry does with width and height; installed by the
// code that keeps the screen size and derives the layout from it.
using ScreenSizeHandler = void (*)(int width, int height);
// Installs (or, with null, removes) the handler. Main thread.
void SetScreenSizeHandler(ScreenSizeHandler handler);
}  // namespace NativeEntries
#endif
