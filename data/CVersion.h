// CVersion: the 8-byte head of the storage file and of the per-package record
// files: the version 4096 and the magic 0x93E170A2 (bytes 00 10 00 00 A2 70 E1 93).
#pragma once

#include <cstdint>

#include "data/StreamProxy.h"

struct CVersion {
    static constexpr int32_t kVersion = 4096;
    static constexpr int32_t kMagic = static_cast<int32_t>(0x93E170A2u);

    int32_t version = kVersion;
    int32_t magic = kMagic;

    // True when the magic is right; the version is not looked at (older and
    // newer versions share the layout).
    bool Check() const { return magic == kMagic; }
};

// Writes the 8 bytes.
inline OStreamProxy& operator<<(OStreamProxy& out, const CVersion& v) { return out << v.version << v.magic; }
// Reads 8 bytes; fails the stream when fewer came or the magic is wrong.
inline IStreamProxy& operator>>(IStreamProxy& in, CVersion& v)
{
    CVersion read;
    in >> read.version >> read.magic;
    if (!in.Good()) return in;
    v = read;
    if (!v.Check()) in.Stream()->SetState(false);
    return in;
}
