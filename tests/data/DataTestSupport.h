// Helpers of the data tests: a temporary folder that is also the engine's
// writable folder, little-endian byte builders for hand-made file fixtures,
// and raw file reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "tests/support/GameTest.h"
#include "tests/support/RawFiles.h"
#include "tests/support/TempDir.h"

namespace data_test {

using testsupport::ByteBuilder;
using testsupport::Bytes;
using testsupport::Exists;
using testsupport::ReadRaw;
using testsupport::WriteRaw;

// The data-file cipher's form of plain bytes (user-identifier key when no key).
inline Bytes Enciphered(const Bytes& plain, const void* key = nullptr, unsigned keyLength = 0)
{
    Bytes out;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), out, key, keyLength);
    return out;
}

// The plain bytes of an enciphered file (empty when it does not decipher).
inline Bytes Deciphered(Bytes framed, const void* key = nullptr, unsigned keyLength = 0)
{
    const int n = Help::Decrypt(framed.data(), static_cast<int>(framed.size()), key, keyLength);
    if (n <= 0) return Bytes();
    framed.resize(static_cast<size_t>(n));
    return framed;
}

// Each test gets a fresh temporary folder as the engine's writable folder, and
// no write-fault hook is left behind.
class DataFixture : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ve::FileUtils::getInstance()->setWritablePath(dir_.path());
    }
    std::string At(const std::string& name) const { return dir_.file(name); }

    testsupport::TempDir dir_;
};

}  // namespace data_test
