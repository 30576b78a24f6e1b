// Help: number, clock and configuration text, case mapping, MD5 text.
#include <cctype>
#include <cstdio>

#include "framework/files/Help.h"
#include "framework/files/Md5.h"

namespace {

// Separate areas, so results of different functions never disturb each other.
char g_int2StrArea[32];
// "%.2f" of the largest float takes 42 bytes; the area holds every float.
char g_float2StrArea[64];
char g_hhmmssArea[32];

}  // namespace

const char* Help::Int2Str(int value)
{
    std::snprintf(g_int2StrArea, sizeof g_int2StrArea, "%d", value);
    return g_int2StrArea;
}

const char* Help::Float2Str(float value)
{
    std::snprintf(g_float2StrArea, sizeof g_float2StrArea, "%.2f", static_cast<double>(value));
    return g_float2StrArea;
}

const char* Help::HHMMSS(int seconds, char separator, bool shortForm)
{
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 - hours * 60;
    const int secs = seconds % 60;
    if (shortForm && seconds >= -3599 && seconds <= 3599) {
        std::snprintf(g_hhmmssArea, sizeof g_hhmmssArea, "%02d%c%02d", minutes, separator, secs);
    } else {
        std::snprintf(g_hhmmssArea, sizeof g_hhmmssArea, "%2d%c%02d%c%02d", hours, separator, minutes, separator, secs);
    }
    return g_hhmmssArea;
}

std::string Help::ToLower(const std::string& text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Help::ToUpper(const std::string& text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Help::ConfigToRealStr(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool inEscape = false;
    bool haveDigits = false;
    uint32_t number = 0;  // wraps like the 32-bit value it stands for; only its low byte is used
    auto emitNumber = [&] {
        out.push_back(number == 255 ? ',' : static_cast<char>(number & 0xFF));
        inEscape = false;
        haveDigits = false;
        number = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        if (!inEscape) {
            if (c == '\\') {
                inEscape = true;
            } else {
                out.push_back(c);
            }
            continue;
        }
        if (haveDigits && !digit) {
            emitNumber();
            --i;  // this byte is processed again outside the escape
            continue;
        }
        if (digit) {
            number = number * 10 + static_cast<uint32_t>(c - '0');
            haveDigits = true;
        } else if (c == 't') {
            out.push_back('\t');
            inEscape = false;
        } else if (c == 'n') {
            out.push_back('\n');
            inEscape = false;
        } else if (c == '\\') {
            out.push_back('\\');
            inEscape = false;
        } else {
            // An unknown escape keeps both the backslash and the byte.
            out.push_back('\\');
            out.push_back(c);
            inEscape = false;
        }
    }
    if (inEscape) {
        if (haveDigits) {
            emitNumber();
        } else {
            out.push_back('\\');
        }
    }
    return out;
}

std::string Help::Md5Str(const std::string& text)
{
    Hash_MD5Context context;
    Hash_MD5Init(&context);
    // The terminating zero byte is part of the digested text.
    Hash_MD5Update(&context, text.c_str(), text.size() + 1);
    unsigned char digest[16];
    Hash_MD5Final(&context, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[static_cast<size_t>(i) * 2] = kHex[digest[i] >> 4];
        out[static_cast<size_t>(i) * 2 + 1] = kHex[digest[i] & 0x0F];
    }
    return out;
}
