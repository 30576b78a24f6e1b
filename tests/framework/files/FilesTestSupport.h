// Helpers of the file tests: a temporary folder removed afterwards, raw file
// reads and writes, the engine's file utilities reset around a test, and the
// packer program built next to the tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "tests/support/GameTest.h"
#include "tests/support/RawFiles.h"
#include "tests/support/TempDir.h"

namespace files_test {

using testsupport::Bytes;
using testsupport::Exists;
using testsupport::ReadRaw;
using testsupport::ToBytes;
using testsupport::ToText;
using testsupport::WriteRaw;

// Gives each test a clean file-utilities singleton and a temporary folder.
class FilesFixture : public testsupport::GameTest {
protected:
    std::string At(const std::string& name) const { return dir_.file(name); }

    testsupport::TempDir dir_;
};

// The packer built with these tests: <build>/tools/packer/vestro-packer, found
// from this program's own place (<build>/tests/...).
inline std::string PackerPath()
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return std::string();
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    return dir + "/../tools/packer/vestro-packer";
}

// Runs the packer with the arguments (each quoted); returns its exit status.
inline int RunPacker(const std::vector<std::string>& args)
{
    std::string command = "'" + PackerPath() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace files_test
