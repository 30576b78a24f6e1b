#pragma once
// The command line of the `vestro` program. Pure functions, any thread.

#include <string>
#include <vector>

namespace vhost {

struct HostOptions {
    /** The data folder; the external storage and writable folders live under it. */
    std::string dataDir = "out/data";
    /** The packaged assets folder (holding "Resources/"); "" means the build's own. */
    std::string assetsDir;
    /** The frame size in pixels (the phone's screen); the phone starts in portrait. */
    int width = 640;
    int height = 960;
    /** No window even where a display exists. */
    bool headless = false;
    /** Frames to run headless (and in a window when `framesGiven`). */
    int frames = 300;
    bool framesGiven = false;
    /** A script of steps (see Script.h); "" for none. */
    std::string scriptPath;
    /** Written at the end of the run; "" for none. */
    std::string screenshotPath;
    /** The picture that answers "choose_image"; "" for none. */
    std::string imagePath;
    /** The folder whose audio files answer "get_musiclist"; "" for no tracks. */
    std::string musicDir;
    /** The user identifiers handed to the game (the first is the key of its private files). */
    std::vector<std::string> userIds;
    /** Scheme and host (and port) that stand for all of the game's servers in
     *  this run, without a trailing "/"; "" keeps the build settings. */
    std::string server;
    /** The language code; "" means from the locale. */
    std::string language;
    /** --help was asked for. */
    bool help = false;
};

/** Parses argv[1..argc-1]. False with `error` set on an unknown option, a
 *  missing or bad value. --portrait swaps the size so that it is higher than wide. */
bool parseHostOptions(int argc, const char* const argv[], HostOptions& out, std::string& error);

/** The usage text (options and their defaults). */
std::string hostUsage();

/** The language code of a locale name: "de_DE.UTF-8" -> "de"; "C", "POSIX"
 *  and names that do not start with two or three letters give "en". */
std::string languageFromLocale(const std::string& locale);

/** The locale of the environment: LC_ALL, else LC_MESSAGES, else LANG (the
 *  first that is set and not empty), as a language code. */
std::string languageFromEnvironment();

}  // namespace vhost
