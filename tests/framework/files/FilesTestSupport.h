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

namespace files_test {

using Bytes = std::vector<unsigned char>;

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline bool WriteRaw(const std::string& path, const Bytes& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}
inline bool WriteRaw(const std::string& path, const std::string& text) { return WriteRaw(path, ToBytes(text)); }

inline bool ReadRaw(const std::string& path, Bytes& out) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    out.clear();
    unsigned char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) out.insert(out.end(), chunk, chunk + got);
    std::fclose(in);
    return true;
}

inline bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A fresh folder under /tmp (path ends with "/"), deleted with its content.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/vestro-files-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Gives each test a clean file-utilities singleton and a temporary folder.
class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ve::FileUtils::getInstance()->reset();
        ASSERT_FALSE(dir_.Path().empty()) << "a temporary folder is needed";
    }
    void TearDown() override {
        Help::SetWriteFaultHook(nullptr);
        ve::FileUtils::getInstance()->reset();
    }
    std::string At(const std::string& name) const { return dir_ / name; }

    TempDir dir_;
};

// The packer built with these tests: <build>/tools/packer/vestro-packer, found
// from this program's own place (<build>/tests/...).
inline std::string PackerPath() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return std::string();
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    return dir + "/../tools/packer/vestro-packer";
}

// Runs the packer with the arguments (each quoted); returns its exit status.
inline int RunPacker(const std::vector<std::string>& args) {
    std::string command = "'" + PackerPath() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace files_test
