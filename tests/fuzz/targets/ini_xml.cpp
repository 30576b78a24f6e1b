// Settings files in the XML form (root > sections > records with attributes) made
// of arbitrary bytes: a parse error loses the file, nothing may crash.
#include "framework/files/Ini.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/IniWalk.h"
#include "tests/support/HostileInputs.h"

std::vector<std::string> FuzzSeeds()
{
    const std::vector<unsigned char> huge = testsupport::XmlWithAttributes(500000);
    return {
        std::string(huge.begin(), huge.end()),
        "",
        "<Root><List><Item a=\"1\"/><Item/></List><Empty/></Root>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n  <Info version=\"2\" name=\"Sea &amp; Sky\">\n"
        "    <Package id=\"3|4\" n=\"1||2\" f=\"0.5\"/>\n  </Info>\n</Root>\n",
        "<Root><A><r k=\"&#x41;&lt;\"/></A><A><r k=\"2\"/></A></Root>",
        "<Root><Broken><r k=\"1\"></Root>",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CIni ini;
    ini.LoadXml(data, static_cast<int>(size));
    walk_fuzz_test::WalkIni(ini);
    return 0;
}
