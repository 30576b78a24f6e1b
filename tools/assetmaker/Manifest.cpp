/*
 * Turns the manifest text into a list of entries, one per useful line, and gives typed access to
 * their key=value settings. ParseManifest reads line by line, splits each with Tokenize, checks
 * the size and fills the settings map that the getters later search. A faulty line adds a numbered
 * message to errors and is skipped, so one pass reports problems from the whole text. The current
 * sheet name carries over from line to line, so the order of lines matters.
 */
#include "tools/assetmaker/Manifest.h"

#include <cstdlib>
#include <sstream>

namespace assetmaker {

std::string Entry::get(const std::string& key, const std::string& fallback) const
{
    auto it = look.find(key);
    return it == look.end() ? fallback : it->second;
}
// The fallback covers a missing key only; a value that is not a number gives 0 through atoi.
int Entry::getInt(const std::string& key, int fallback) const
{
    auto it = look.find(key);
    return it == look.end() ? fallback : std::atoi(it->second.c_str());
}
float Entry::getFloat(const std::string& key, float fallback) const
{
    auto it = look.find(key);
    return it == look.end() ? fallback : float(std::atof(it->second.c_str()));
}

namespace {

// Splits a line into tokens; a double-quoted run is one token (quotes removed,
// \" and \\ unescaped), also inside key="value".
bool Tokenize(const std::string& line, std::vector<std::string>& out)
{
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string tok;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            // Quotes may open in the middle of a token, so title="a b" stays one token, title=a b.
            if (line[i] == '"') {
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    // A backslash keeps the next character as it is, whichever it is, but only
                    // inside quotes.
                    if (line[i] == '\\' && i + 1 < line.size()) {
                        tok += line[i + 1];
                        i += 2;
                    } else if (line[i] == '"') {
                        ++i;
                        closed = true;
                        break;
                    } else {
                        tok += line[i++];
                    }
                }
                if (!closed) return false;
            } else {
                tok += line[i++];
            }
        }
        // An empty pair of quotes still counts as a token.
        out.push_back(tok);
    }
    return true;
}

}  // namespace

std::vector<Entry> ParseManifest(const std::string& text, std::vector<std::string>& errors)
{
    std::vector<Entry> entries;
    std::istringstream in(text);
    std::string line, sheet;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> tok;
        if (!Tokenize(line, tok) || tok.size() < 3) {
            errors.push_back("line " + std::to_string(number) + ": expected name, kind and size");
            continue;
        }
        Entry e;
        e.line = number;
        e.name = tok[0];
        e.kind = tok[1];
        if (tok[2] != "-") {
            size_t x = tok[2].find('x');
            e.width = std::atoi(tok[2].c_str());
            // A single number means a square: 64 gives 64 by 64. For 64x the height becomes 0 and
            // is refused below.
            e.height = x == std::string::npos ? e.width : std::atoi(tok[2].c_str() + x + 1);
            if (e.width <= 0 || e.height <= 0) {
                errors.push_back("line " + std::to_string(number) + ": bad size " + tok[2]);
                continue;
            }
        }
        bool bad = false;
        for (size_t i = 3; i < tok.size(); ++i) {
            size_t eq = tok[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                errors.push_back("line " + std::to_string(number) + ": look item without key=value: " + tok[i]);
                bad = true;
                break;
            }
            // The first = splits the item, so the value may contain more of them. A repeated key
            // overwrites the earlier value.
            e.look[tok[i].substr(0, eq)] = tok[i].substr(eq + 1);
        }
        if (bad) continue;
        // A sheet line is stored as an entry itself and names the sheet for the lines after it;
        // endsheet only ends that and is not stored.
        if (e.kind == "sheet")
            sheet = e.name;
        else if (e.kind == "endsheet") {
            sheet.clear();
            continue;
        } else
            e.sheet = sheet;
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace assetmaker
