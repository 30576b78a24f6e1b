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
#include "tests/support/TempDir.h"

namespace data_test {

using Bytes = std::vector<unsigned char>;

// Appends little-endian values and raw bytes, as the stored formats lay them out.
class ByteBuilder {
public:
    ByteBuilder& I8(uint8_t v) { bytes_.push_back(v); return *this; }
    ByteBuilder& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
    ByteBuilder& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    // A framed text: int32 length, then the bytes.
    ByteBuilder& Text(const std::string& t) {
        I32(static_cast<int32_t>(t.size()));
        bytes_.insert(bytes_.end(), t.begin(), t.end());
        return *this;
    }
    ByteBuilder& Raw(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); return *this; }
    ByteBuilder& Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); return *this; }
    const Bytes& Get() const { return bytes_; }

private:
    ByteBuilder& Le(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Bytes bytes_;
};

inline bool WriteRaw(const std::string& path, const Bytes& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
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
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    std::fclose(in);
    return true;
}

// The data-file cipher's form of plain bytes (user-identifier key when no key).
inline Bytes Enciphered(const Bytes& plain, const void* key = nullptr, unsigned keyLength = 0) {
    Bytes out;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), out, key, keyLength);
    return out;
}

// The plain bytes of an enciphered file (empty when it does not decipher).
inline Bytes Deciphered(Bytes framed, const void* key = nullptr, unsigned keyLength = 0) {
    const int n = Help::Decrypt(framed.data(), static_cast<int>(framed.size()), key, keyLength);
    if (n <= 0) return Bytes();
    framed.resize(static_cast<size_t>(n));
    return framed;
}

// Each test gets a fresh temporary folder as the engine's writable folder, and
// no write-fault hook is left behind.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ve::FileUtils::getInstance()->reset();
        ve::FileUtils::getInstance()->setWritablePath(dir_.path());
    }
    void TearDown() override {
        Help::SetWriteFaultHook(nullptr);
        ve::FileUtils::getInstance()->reset();
    }
    std::string At(const std::string& name) const { return dir_.file(name); }

    testsupport::TempDir dir_;
};

}  // namespace data_test
