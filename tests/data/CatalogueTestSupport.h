// Helpers of the data tests: a fresh environment per test (external writable
// folder, old per-package folder, assets with "Resources/"), raw file access,
// hand-made little-endian fixtures and the two cipher keys.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "tests/support/TempDir.h"

namespace catalogue_test {

using Bytes = std::vector<unsigned char>;

// Little-endian fixture bytes, written by hand from the file tables.
class LE {
public:
    LE& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    LE& I16(int16_t v) {
        bytes.push_back(static_cast<unsigned char>(static_cast<uint16_t>(v) & 0xFF));
        bytes.push_back(static_cast<unsigned char>(static_cast<uint16_t>(v) >> 8));
        return *this;
    }
    // A framed text: int32 length, then the bytes.
    LE& Text(const std::string& s) {
        I32(static_cast<int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Bytes bytes;
};

inline bool WriteRaw(const std::string& path, const Bytes& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}
inline bool WriteRaw(const std::string& path, const std::string& text) {
    return WriteRaw(path, Bytes(text.begin(), text.end()));
}
inline Bytes ReadRaw(const std::string& path) {
    Bytes out;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return out;
    unsigned char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) out.insert(out.end(), chunk, chunk + got);
    std::fclose(in);
    return out;
}
inline bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
inline void MakeDir(const std::string& path) { ::mkdir(path.c_str(), 0777); }

// Enciphered under the built-in key (resources, package lists) or the
// user-identifier key (private files), and back.
inline Bytes SealBuiltIn(const Bytes& plain) {
    Bytes out;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), out, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    return out;
}
inline Bytes SealBuiltIn(const std::string& plain) { return SealBuiltIn(Bytes(plain.begin(), plain.end())); }
inline Bytes SealUser(const Bytes& plain) {
    Bytes out;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), out);
    return out;
}
// The plain bytes of a file, or empty with ok false when it does not decipher.
inline Bytes OpenBuiltIn(const std::string& path, bool* ok = nullptr) {
    Bytes raw = ReadRaw(path);
    const int n = raw.empty() ? -1 : Help::Decrypt(raw.data(), static_cast<int>(raw.size()), Help::DEFAULT_KEY,
                                                   Help::DEFAULT_KEY_LEN);
    if (ok != nullptr) *ok = n >= 0;
    raw.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return raw;
}
inline Bytes OpenUser(const std::string& path, bool* ok = nullptr) {
    Bytes raw = ReadRaw(path);
    const int n = raw.empty() ? -1 : Help::Decrypt(raw.data(), static_cast<int>(raw.size()));
    if (ok != nullptr) *ok = n >= 0;
    raw.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return raw;
}
inline std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every test gets its own folders and a clean engine file layer:
//   X()      the external writable folder (ends with "/")
//   Old()    the old per-package folder (external storage + package name + "/")
//   Res(n)   a file of the assets' "Resources/" folder
class CatalogueFixture : public ::testing::Test {
protected:
    static constexpr const char* kPackageName = "com.vestro.puzzle";

    void SetUp() override {
        ve::FileUtils* files = ve::FileUtils::getInstance();
        files->reset();
        MakeDir(tmp_.file("assets"));
        MakeDir(tmp_.file("assets/Resources"));
        MakeDir(tmp_.file("write"));
        MakeDir(tmp_.file("external"));
        MakeDir(tmp_.file(std::string("external/") + kPackageName));
        files->setAssetsRoot(tmp_.file("assets"));
        files->setWritablePath(tmp_.file("write"));
        CEnviroment::Instance()->Init(tmp_.file("external").c_str(), tmp_.file("write").c_str(), kPackageName,
                                      "player42", kPackageName, "en");
        Help::InstallResourceReadHook();
    }
    void TearDown() override {
        Help::SetWriteFaultHook(nullptr);
        ve::FileUtils::getInstance()->reset();
    }

    std::string X() const { return tmp_.file("write/"); }
    std::string Old() const { return tmp_.file(std::string("external/") + kPackageName + "/"); }
    std::string Res(const std::string& name) const { return tmp_.file("assets/Resources/" + name); }

    // Writes an (empty-content) enciphered file at path + ".cpt".
    void Touch(const std::string& plainPath) const {
        ASSERT_TRUE(WriteRaw(plainPath + ".cpt", SealBuiltIn(std::string("x")))) << plainPath;
    }

    testsupport::TempDir tmp_;
};

}  // namespace catalogue_test
