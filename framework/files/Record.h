// CRecord: one record of a settings file, a set of key=value properties, plus
// the two text rules the settings code shares (Split and Trim).
// Plain values; no thread affinity of their own (the settings code uses them on
// the main thread).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Removes spaces, TABs, line feeds and carriage returns at both ends. Bytes
// 0x80-0xFF are never removed.
std::string Trim(const std::string& text);

// Cuts `text` at every occurrence of `separator` (non-empty) into trimmed pieces,
// each cut at its first zero byte. Adjacent separators give empty pieces, a
// leading separator an empty first piece; a trailing separator gives no empty
// last piece and the empty text gives no pieces. An empty separator gives the
// whole text, cut and trimmed, as one piece (none when the text is empty).
std::vector<std::string> Split(const std::string& text, const std::string& separator);

class CRecord {
public:
    CRecord() = default;
    // Parses one line of the text form: pieces split at ",", each "key=value"
    // around its first "=", both trimmed; pieces without "=" are dropped and a
    // later key replaces an earlier one.
    explicit CRecord(const std::string& line);
    CRecord(const CRecord&) = default;
    CRecord& operator=(const CRecord&) = default;

    // Sets the key's value (adds or replaces).
    void AddProperty(const std::string& key, const std::string& value);

    // The value, or "" when the key is absent.
    std::string ToString(const std::string& key) const;
    // The value as a decimal 32-bit signed number (C conversion rules: leading
    // white space, sign, digits up to the first other byte); 0 when absent.
    int ToInt(const std::string& key) const;
    // Reads a value "a|b|..." into first and second (0 for missing pieces);
    // returns the number of pieces.
    int ToInt(const std::string& key, int& first, int& second) const;
    // One number per "|"-separated piece; empty pieces give 0; empty when absent.
    std::vector<int> ToInts(const std::string& key) const;
    // Reads a value "text|number" into text and number; returns the number of pieces.
    int ToStringAndInt(const std::string& key, std::string& text, int& number) const;
    // The value as an unsigned decimal number kept to its low 32 bits ("-1" gives
    // 4294967295); 0 when absent.
    uint32_t ToUint(const std::string& key) const;
    // The value as a decimal floating-point number; 0.0 when absent.
    double ToDouble(const std::string& key) const;

    void Clear() { properties_.clear(); }
    int Size() const { return static_cast<int>(properties_.size()); }
    // Calls fn(key, value) in ascending key (byte) order.
    void ForEach(const std::function<void(const std::string&, const std::string&)>& fn) const;

private:
    std::map<std::string, std::string> properties_;
};

namespace settings_text {
// Decimal conversions shared by the settings code and the dictionaries.
int ToInt32(const std::string& text);
double ToDouble(const std::string& text);
}  // namespace settings_text
