// MemoryStream: a growable byte buffer with one read/write position and a
// good/failed flag. Every private data file is read whole into one, parsed from
// it, and written whole from one. Main thread (no locks).
#pragma once

#include <vector>

class MemoryStream {
public:
    // Empty, position 0, good.
    MemoryStream() = default;
    // A copy of n bytes (n < 0 counts as 0), position 0, good.
    MemoryStream(const void* data, int n);

    // Copies min(n, Size() - Pos()) bytes to dst and advances; returns the count
    // (0 for n <= 0 or at the end). Never touches the flag.
    int Read(void* dst, int n);
    // Writes n bytes at the position (overwriting, growing the buffer past the
    // end as needed) and advances; returns n. n <= 0 does nothing and returns n.
    // A write that would take the size past 2^31 - 1 bytes writes nothing and
    // returns 0.
    int Write(const void* src, int n);

    int Size() const { return static_cast<int>(buffer_.size()); }
    int Pos() const { return pos_; }
    // false (position kept) for p < 0 or p > Size().
    bool SetPos(int p);
    MemoryStream* Beg()
    {
        pos_ = 0;
        return this;
    }
    MemoryStream* End()
    {
        pos_ = Size();
        return this;
    }

    void SetState(bool good) { good_ = good; }
    bool GetState() const { return good_; }

    // The first byte of the buffer (may be null when empty) and the size.
    const char* GetBuf() const { return buffer_.empty() ? nullptr : buffer_.data(); }
    long GetBufLen() const { return static_cast<long>(buffer_.size()); }

protected:
    // For the file streams: replaces the content, position 0.
    void Assign(const void* data, int n);

private:
    std::vector<char> buffer_;
    int pos_ = 0;
    bool good_ = true;
};
