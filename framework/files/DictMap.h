// CDictMap: a dictionary of key/string pairs read from XML: under the root, a
// flat list of alternating <key>K</key><string>S</string> elements. Empty
// strings are never stored. Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

class CDictMap {
public:
    CDictMap() = default;
    // Loaded with Load(name).
    explicit CDictMap(const std::string& name);

    // Empties the dictionary, reads the ".cpt" twin of the name (as CIni does)
    // and parses it; returns the number of keys (0 for a missing, empty,
    // undecipherable or malformed file).
    int Load(const std::string& name);
    // Adds the pairs of an XML buffer; a parse error adds nothing. A later pair
    // replaces an earlier string of the same key. A key followed by anything but
    // a valid string is dropped together with that node.
    void LoadXml(const void* bytes, int length);

    // The string of the key, or the fallback.
    std::string ToStr(const std::string& key, const std::string& fallback = std::string()) const;
    // The string read as a decimal 32-bit number (C rules: "12abc" gives 12), or the fallback.
    int ToInt(const std::string& key, int fallback = 0) const;
    // The string read as a decimal floating-point number, or the fallback.
    float ToFloat(const std::string& key, float fallback = 0.0f) const;

    int Size() const { return static_cast<int>(entries_.size()); }
    // Calls fn(key, string) in ascending key order.
    void ForEach(const std::function<void(const std::string&, const std::string&)>& fn) const;

private:
    std::map<std::string, std::string> entries_;
};
