// Dictionaries (<key>K</key><string>S</string> under the root) made of arbitrary
// bytes; every stored pair must read back and convert.
#include "framework/files/DictMap.h"
#include "tests/fuzz/FuzzTarget.h"

std::vector<std::string> FuzzSeeds()
{
    // Among these are a repeated key, a key with no string, an empty string and a cut closing tag.
    return {
        "",
        "<dict><key>A</key><string>1</string><key>B</key><string>2</string><key>A</key><string>3</string></dict>",
        "<dict><key>A</key><key>B</key><string>2</string></dict>",
        "<?xml version=\"1.0\"?>\n<plist><dict>\n  <key>title</key><string>Sea &amp; Sky</string>\n"
        "  <key>n</key><string>12abc</string>\n  <key>f</key><string>0.5</string>\n"
        "  <key>empty</key><string></string>\n</dict></plist>\n",
        "<dict><key>x</key><string>1</string",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDictMap dict;
    // The result is not looked at, so the checks below must also hold after a failed load.
    dict.LoadXml(data, static_cast<int>(size));
    int count = 0;
    dict.ForEach([&](const std::string& key, const std::string& value) {
        ++count;
        // A repeated key must be visited with one value: were A kept as both 1 and 3, one visit
        // would differ from ToStr.
        if (value.empty() || dict.ToStr(key, "fallback") != value) __builtin_trap();
        dict.ToInt(key, -1);
        dict.ToFloat(key, -1.0f);
    });
    if (count != dict.Size()) __builtin_trap();
    return 0;
}
