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
#include "tests/support/GameTest.h"
#include "tests/support/RawFiles.h"
#include "tests/support/TempDir.h"

namespace catalogue_test {

using testsupport::Bytes;
using testsupport::Exists;
using testsupport::MakeDir;
using testsupport::ReadRaw;
using testsupport::WriteRaw;
// Little-endian fixture bytes, written by hand from the file tables.
using LE = testsupport::ByteBuilder;

// Enciphered under the built-in key (resources, package lists) or the
// user-identifier key (private files), and back.
inline Bytes SealBuiltIn(const Bytes& plain)
{
    Bytes out;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), out, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    return out;
}
inline Bytes SealBuiltIn(const std::string& plain) { return SealBuiltIn(Bytes(plain.begin(), plain.end())); }
inline Bytes SealUser(const Bytes& plain)
{
    Bytes out;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), out);
    return out;
}
// The plain bytes of a file, or empty with ok false when it does not decipher.
inline Bytes OpenBuiltIn(const std::string& path, bool* ok = nullptr)
{
    Bytes raw = ReadRaw(path);
    const int n =
        raw.empty() ? -1
                    : Help::Decrypt(raw.data(), static_cast<int>(raw.size()), Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    if (ok != nullptr) *ok = n >= 0;
    raw.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return raw;
}
inline Bytes OpenUser(const std::string& path, bool* ok = nullptr)
{
    Bytes raw = ReadRaw(path);
    const int n = raw.empty() ? -1 : Help::Decrypt(raw.data(), static_cast<int>(raw.size()));
    if (ok != nullptr) *ok = n >= 0;
    raw.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return raw;
}
inline std::string AsText(const Bytes& bytes) { return testsupport::ToText(bytes); }

// Every test gets its own folders and a clean engine file layer:
//   X()      the external writable folder (ends with "/")
//   Old()    the old per-package folder (external storage + package name + "/")
//   Res(n)   a file of the assets' "Resources/" folder
class CatalogueFixture : public testsupport::GameTest {
protected:
    static constexpr const char* kPackageName = "com.vestro.puzzle";

    void SetUp() override
    {
        GameTest::SetUp();
        ve::FileUtils* files = ve::FileUtils::getInstance();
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

    std::string X() const { return tmp_.file("write/"); }
    std::string Old() const { return tmp_.file(std::string("external/") + kPackageName + "/"); }
    std::string Res(const std::string& name) const { return tmp_.file("assets/Resources/" + name); }

    // Writes an (empty-content) enciphered file at path + ".cpt".
    void Touch(const std::string& plainPath) const
    {
        ASSERT_TRUE(WriteRaw(plainPath + ".cpt", SealBuiltIn(std::string("x")))) << plainPath;
    }

    testsupport::TempDir tmp_;
};

}  // namespace catalogue_test
