// The asset manifest: one asset per line, "name kind size look...".
// name: the asset's name (quotes allow blanks); kind: what to make; size:
// "WxH", "N" or "-"; look: key=value pairs (values may be quoted). Blank lines
// and lines starting with "#" are skipped. A "sheet" line opens a sprite sheet
// that the frame lines after it belong to.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetmaker {

struct Entry {
    int line = 0;
    std::string name;
    std::string kind;
    int width = 0, height = 0;
    std::map<std::string, std::string> look;
    std::string sheet;  // the sheet a frame line belongs to ("" for none)

    std::string get(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback) const;
    float getFloat(const std::string& key, float fallback) const;
    bool has(const std::string& key) const { return look.count(key) != 0; }
};

// Parses the text; errors (one message per bad line) go to errors.
std::vector<Entry> ParseManifest(const std::string& text, std::vector<std::string>& errors);

}  // namespace assetmaker
