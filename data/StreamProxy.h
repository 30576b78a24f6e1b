// OStreamProxy and IStreamProxy: typed writer and reader over a MemoryStream,
// the framing every private file of the game uses.
//   numbers: their raw little-endian bytes (1 byte for flags and bytes, 2 for
//            16-bit, 4 for 32-bit values)
//   texts:   a signed 32-bit length L and the L bytes, without a NUL; a reader
//            accepts L from 0 to 65534 only
// Every operation does nothing once the stream has failed, and a short read or
// write makes it fail, so a chain of reads stops at the first short field and
// the fields after it keep their former values. Main thread (no locks).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "framework/files/MemoryStream.h"

// The longest text a reader accepts.
constexpr int kMaxStreamTextLength = 65534;

class OStreamProxy {
public:
    // Writes into stream (not owned; must outlive the proxy).
    explicit OStreamProxy(MemoryStream* stream) : stream_(stream) {}

    // Writes the value's bytes (the machine is little-endian, as every stored
    // file is); fails the stream when fewer were written.
    template <typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value || std::is_enum<T>::value>>
    OStreamProxy& operator<<(T value)
    {
        return Write(&value, static_cast<int>(sizeof value));
    }
    // The length as int32, then the bytes; fails the stream when either came
    // short (also for a text too long for a 32-bit length).
    OStreamProxy& operator<<(const std::string& text);
    OStreamProxy& operator<<(const char* text) { return *this << std::string(text != nullptr ? text : ""); }

    // Writes n raw bytes; fails the stream when fewer were written.
    OStreamProxy& Write(const void* bytes, int n);

    bool Good() const { return stream_->GetState(); }
    MemoryStream* Stream() const { return stream_; }

private:
    MemoryStream* stream_;
};

class IStreamProxy {
public:
    // Reads from stream (not owned; must outlive the proxy).
    explicit IStreamProxy(MemoryStream* stream) : stream_(stream) {}

    // Reads the value's bytes; when fewer came, fails the stream and leaves
    // value as it was.
    template <typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value || std::is_enum<T>::value>>
    IStreamProxy& operator>>(T& value)
    {
        T read;
        if (Read(&read, static_cast<int>(sizeof read))) value = read;
        return *this;
    }
    // Reads the length; when 4 bytes came and the length (taken as unsigned) is
    // at most 65534 and that many bytes came, text becomes those bytes up to the
    // first NUL among them. Otherwise fails the stream and keeps text.
    IStreamProxy& operator>>(std::string& text);

    // Reads n raw bytes into dst; the bytes that came stay there. Returns true
    // when all n came; otherwise fails the stream. Nothing is read from a
    // failed stream.
    bool Read(void* dst, int n);

    bool Good() const { return stream_->GetState(); }
    MemoryStream* Stream() const { return stream_; }

private:
    MemoryStream* stream_;
};
