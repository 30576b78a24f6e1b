// Help: file names, extension tests, wild-card matching, the home address.
#include "framework/files/Help.h"
#include "framework/files/PlatformLink.h"

namespace {

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool Match(const char* pattern, int plen, int p, const char* name, int nlen, int s)
{
    for (;;) {
        if (p == plen) return s == nlen;
        if (s == nlen) return plen - p == 1 && pattern[p] == '*';
        if (pattern[p] == '?' || pattern[p] == name[s]) {
            ++p;
            ++s;
            continue;
        }
        if (pattern[p] == '*') {
            if (p == plen - 1) return true;
            for (int from = s; from < nlen; ++from) {
                if (Match(pattern, plen, p + 1, name, nlen, from)) return true;
            }
            return false;
        }
        return false;
    }
}

}  // namespace

std::string Help::GetCryptFileName(const std::string& name)
{
    if (name.size() > 3 && EndsWith(name, ".cpt")) return name;
    return name + ".cpt";
}

std::string Help::GetPlistFileName(const std::string& name) { return GetCryptFileName(name); }

std::string Help::GetRealConfigFileName(const std::string& name) { return name + ".xml"; }

std::string Help::GetDirFromFileName(const std::string& name)
{
    const size_t sep = name.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : name.substr(0, sep);
}

bool Help::ExtIs(const std::string& name, const std::string& ext, bool caseSensitive)
{
    return EndsWith(caseSensitive ? name : ToLower(name), "." + ext);
}

bool Help::IsImageFile(const std::string& name)
{
    static const char* const kExtensions[] = {"png", "png.cpt", "jpg", "jpg.cpt", "jpeg", "jpeg.cpt", "zjg"};
    for (const char* ext : kExtensions) {
        if (ExtIs(name, ext, false)) return true;
    }
    return false;
}

bool Help::SafeFNMatch(const char* pattern, int patternLength, const char* name, int nameLength)
{
    if (patternLength < 0) patternLength = 0;
    if (nameLength < 0) nameLength = 0;
    return Match(pattern, patternLength, 0, name, nameLength, 0);
}

std::string Help::GetHomeUrl()
{
    static const std::string kMakerPrefix = "com.korvo.";
    std::string app = files_link::PackageName();
    // Only a leading maker prefix is dropped; a name holding it elsewhere stays whole.
    if (app.compare(0, kMakerPrefix.size(), kMakerPrefix) == 0) app.erase(0, kMakerPrefix.size());
    return std::string(BuildSettings::kWebServer) + "/url.php?app=" + app;
}
