#pragma once
// Raw file access and little-endian byte building for hand-made fixtures: what the
// tests use to write a file exactly as a format lays it out, and to read back what
// the code wrote, without going through the code under test.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<unsigned char>;

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Writes the bytes as the whole file; true on success.
inline bool WriteRaw(const std::string& path, const Bytes& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}
inline bool WriteRaw(const std::string& path, const std::string& text) { return WriteRaw(path, ToBytes(text)); }

// Reads the whole file into `out`; false when it cannot be opened.
inline bool ReadRaw(const std::string& path, Bytes& out)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    out.clear();
    unsigned char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) out.insert(out.end(), chunk, chunk + got);
    std::fclose(in);
    return true;
}
// The whole file; empty when missing.
inline Bytes ReadRaw(const std::string& path)
{
    Bytes out;
    ReadRaw(path, out);
    return out;
}

inline bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}
inline void MakeDir(const std::string& path) { ::mkdir(path.c_str(), 0777); }

// Appends little-endian values and raw bytes, as the stored formats lay them out.
class ByteBuilder {
public:
    ByteBuilder& I8(uint8_t v)
    {
        bytes_.push_back(v);
        return *this;
    }
    ByteBuilder& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
    ByteBuilder& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    // A framed text: int32 length, then the bytes.
    ByteBuilder& Text(const std::string& t)
    {
        I32(static_cast<int32_t>(t.size()));
        bytes_.insert(bytes_.end(), t.begin(), t.end());
        return *this;
    }
    ByteBuilder& Raw(const Bytes& b)
    {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    ByteBuilder& Zeros(size_t n)
    {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    const Bytes& Get() const { return bytes_; }

private:
    ByteBuilder& Le(uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Bytes bytes_;
};

}  // namespace testsupport
