/*
 * Turns settings text into key/value records and reads typed values back out of them. A line is
 * split at commas and each piece at its first "=", and the values stay text until a getter
 * converts them. Lists inside a value use "|", so "a=1, b=2|3" gives b the value "2|3", which the
 * two-number ToInt reads as 2 and 3.
 */
#include "framework/files/Record.h"

#include <cstdlib>
#include <cstring>

namespace {

// A fixed set instead of isspace, so the locale cannot change what counts as blank.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string CutAtNul(const std::string& text)
{
    const size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // The cut comes before the trim, so blanks in front of a zero byte are removed too.
        if (!text.empty()) pieces.push_back(Trim(CutAtNul(text)));
        return pieces;
    }
    size_t pos = 0;
    for (;;) {
        const size_t found = text.find(separator, pos);
        if (found == std::string::npos) {
            // Text is left only when the last separator was not at the end: "a||b|" gives "a", ""
            // and "b".
            if (pos < text.size()) pieces.push_back(Trim(CutAtNul(text.substr(pos))));
            return pieces;
        }
        if (found > pos) {
            pieces.push_back(Trim(CutAtNul(text.substr(pos, found - pos))));
        } else {
            pieces.emplace_back();
        }
        pos = found + separator.size();
    }
}

namespace settings_text {

int ToInt32(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

double ToDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace settings_text

CRecord::CRecord(const std::string& line)
{
    for (const std::string& piece : Split(line, ",")) {
        const size_t eq = piece.find('=');
        if (eq == std::string::npos) continue;
        // The piece is already trimmed outside, but blanks around "=" remain. Later "=" signs stay
        // in the value: "a=b=c" stores "b=c" under "a".
        properties_[Trim(piece.substr(0, eq))] = Trim(piece.substr(eq + 1));
    }
}

// Stored exactly as given, without the trimming that parsed lines get.
void CRecord::AddProperty(const std::string& key, const std::string& value) { properties_[key] = value; }

std::string CRecord::ToString(const std::string& key) const
{
    const auto it = properties_.find(key);
    return it == properties_.end() ? std::string() : it->second;
}

int CRecord::ToInt(const std::string& key) const
{
    const auto it = properties_.find(key);
    return it == properties_.end() ? 0 : settings_text::ToInt32(it->second);
}

// An absent key reads as empty text, which splits into no pieces, so the result is 0. Pieces past
// the second are counted but not read: "1|2|3" sets 1 and 2 and returns 3.
int CRecord::ToInt(const std::string& key, int& first, int& second) const
{
    first = 0;
    second = 0;
    const std::vector<std::string> pieces = Split(ToString(key), "|");
    if (!pieces.empty()) first = settings_text::ToInt32(pieces[0]);
    if (pieces.size() >= 2) second = settings_text::ToInt32(pieces[1]);
    return static_cast<int>(pieces.size());
}

std::vector<int> CRecord::ToInts(const std::string& key) const
{
    std::vector<int> numbers;
    const auto it = properties_.find(key);
    if (it == properties_.end()) return numbers;
    // Empty pieces keep their place, so indexes match the text: "4||6" gives 4, 0, 6.
    for (const std::string& piece : Split(it->second, "|")) numbers.push_back(settings_text::ToInt32(piece));
    return numbers;
}

int CRecord::ToStringAndInt(const std::string& key, std::string& text, int& number) const
{
    // Cleared before the lookup, so text must not be the same string object as key.
    text.clear();
    number = 0;
    const std::vector<std::string> pieces = Split(ToString(key), "|");
    if (!pieces.empty()) text = pieces[0];
    if (pieces.size() >= 2) number = settings_text::ToInt32(pieces[1]);
    return static_cast<int>(pieces.size());
}

uint32_t CRecord::ToUint(const std::string& key) const
{
    const auto it = properties_.find(key);
    if (it == properties_.end()) return 0;
    // strtoull negates in the unsigned 64-bit type, so "-1" becomes all ones and the cast keeps
    // the low 32 of them.
    return static_cast<uint32_t>(std::strtoull(it->second.c_str(), nullptr, 10));
}

double CRecord::ToDouble(const std::string& key) const
{
    const auto it = properties_.find(key);
    return it == properties_.end() ? 0.0 : settings_text::ToDouble(it->second);
}

void CRecord::ForEach(const std::function<void(const std::string&, const std::string&)>& fn) const
{
    // fn gets references to the stored strings, so it must not clear this record during the walk.
    for (const auto& kv : properties_) fn(kv.first, kv.second);
}
