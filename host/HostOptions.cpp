/*
 * Turns the command line into a HostOptions and a locale name into a language code. The parser
 * walks the arguments once, left to right, and writes straight into the caller's struct, so
 * options not given keep the values it came with. At the first bad argument it stops with a
 * message in the error string, and what earlier arguments wrote stays written. A repeated option
 * overwrites its earlier value, except --user, which collects.
 */
#include "host/HostOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace vhost {

namespace {

// Accepts a whole decimal number from lo to hi, both included, and leaves out alone on failure.
// "12px" fails because the parse stops at the "p". The empty string needs its own test, since
// strtol then ends on the terminator as it does after a good number. errno is cleared first
// because strtol sets it on overflow but never resets it.
bool toInt(const std::string& s, int lo, int hi, int& out)
{
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits at the first x, so "640x960x2" fails on its second half, "960x2". The width is stored
// before the height is checked: "800x5" returns false with w already 800.
bool parseSize(const std::string& s, int& w, int& h)
{
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    return toInt(s.substr(0, x), 16, 8192, w) && toInt(s.substr(x + 1), 16, 8192, h);
}

}  // namespace

bool parseHostOptions(int argc, const char* const argv[], HostOptions& out, std::string& error)
{
    bool portrait = false;
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        std::string value;
        // Both "--name value" and "--name=value".
        size_t eq = opt.find('=');
        // Only a double-dash option is split, and at its first "=": "--data=a=b" gives the value
        // "a=b", while "-h=1" stays whole and ends up as unknown.
        bool inlineValue = opt.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
        }
        // Moves i past the value it takes, so the loop doesn't read that value as an option. The
        // next argument is taken whatever it looks like, even with leading dashes.
        auto takeValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = opt + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        auto flag = [&]() {
            if (inlineValue) {
                error = opt + " takes no value";
                return false;
            }
            return true;
        };

        if (opt == "--help" || opt == "-h") {
            if (!flag()) return false;
            out.help = true;
        } else if (opt == "--headless") {
            if (!flag()) return false;
            out.headless = true;
        } else if (opt == "--portrait") {
            if (!flag()) return false;
            portrait = true;
        } else if (opt == "--data" || opt == "--assets" || opt == "--script" || opt == "--screenshot" ||
                   opt == "--image" || opt == "--music" || opt == "--user" || opt == "--language") {
            if (!takeValue()) return false;
            // An empty value can come from "--data=" or from an empty argument in quotes.
            if (value.empty()) {
                error = opt + " needs a non-empty value";
                return false;
            }
            if (opt == "--data")
                out.dataDir = value;
            else if (opt == "--assets")
                out.assetsDir = value;
            else if (opt == "--script")
                out.scriptPath = value;
            else if (opt == "--screenshot")
                out.screenshotPath = value;
            else if (opt == "--image")
                out.imagePath = value;
            else if (opt == "--music")
                out.musicDir = value;
            else if (opt == "--user")
                out.userIds.push_back(value);
            else
                out.language = value;
        } else if (opt == "--size") {
            if (!takeValue()) return false;
            if (!parseSize(value, out.width, out.height)) {
                error = "--size expects WxH (16 to 8192 pixels each), got \"" + value + "\"";
                return false;
            }
        } else if (opt == "--server") {
            if (!takeValue()) return false;
            while (!value.empty() && value.back() == '/') value.pop_back();
            const bool scheme = value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
            if (!scheme || value.find_first_of("/?#", value.find("//") + 2) != std::string::npos ||
                value.size() <= value.find("//") + 2) {
                error = "--server expects http://HOST[:PORT] or https://HOST[:PORT], got \"" + value + "\"";
                return false;
            }
            out.server = value;
        } else if (opt == "--frames") {
            if (!takeValue()) return false;
            if (!toInt(value, 0, 100000000, out.frames)) {
                error = "--frames expects a count of 0 or more, got \"" + value + "\"";
                return false;
            }
            // Lets a reader of the options tell an explicit count, 0 included, from the default.
            out.framesGiven = true;
        } else {
            error = "unknown option \"" + std::string(argv[i]) + "\"";
            return false;
        }
    }
    // Done after the loop so that --portrait and --size work in either order: 960x640 becomes
    // 640x960, and a size already higher than wide stays.
    if (portrait && out.width > out.height) std::swap(out.width, out.height);
    return true;
}

std::string hostUsage()
{
    // The defaults in parentheses are plain text, not read from HostOptions, so a changed default
    // has to be changed here as well.
    return "usage: vestro [options]\n"
           "  --data DIR         data folder holding the external and writable folders (out/data)\n"
           "  --assets DIR       packaged assets folder holding Resources/ (the build's assets)\n"
           "  --size WxH         screen size in pixels (640x960)\n"
           "  --portrait         make the screen higher than wide\n"
           "  --headless         no window even where a display exists\n"
           "  --frames N         frames to run headless (300); in a window, quit after N\n"
           "  --script FILE      steps to play: tap X Y, drag X1 Y1 X2 Y2 MS, back, wait MS,\n"
           "                     screenshot PATH, background, foreground, choose_image PATH,\n"
           "                     page NAME MS (wait until the game shows that screen),\n"
           "                     solve MS (drag the classic jigsaw's pieces home)\n"
           "  --screenshot PATH  write the last frame as a PNG\n"
           "  --image PATH       the picture that answers the picture chooser\n"
           "  --music DIR        the folder whose .mp3 and .wav files answer the device music list\n"
           "  --user ID          a user identifier (repeatable; the build's default when none)\n"
           "  --language CODE    the language code (from LC_ALL, LC_MESSAGES or LANG)\n"
           "  --server URL       http://HOST[:PORT] answers for all of the game's servers in this run\n"
           "  --help             this text\n";
}

std::string languageFromLocale(const std::string& locale)
{
    // Counts the leading letters: "de_DE.UTF-8" gives 2 and then "de", while "C" (1) and "POSIX"
    // (5) fall back to "en".
    size_t n = 0;
    while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
    bool ends = n == locale.size() || locale[n] == '_' || locale[n] == '.' || locale[n] == '@' || locale[n] == '-';
    if ((n != 2 && n != 3) || !ends) return "en";
    std::string code = locale.substr(0, n);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string languageFromEnvironment()
{
    // The first variable that is set and not empty decides, even when it only yields the fallback:
    // LC_ALL=C with LANG=de_DE gives "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return languageFromLocale(v);
    }
    return "en";
}

}  // namespace vhost
