// Crypt::bf: the data-file cipher. Blowfish (16 rounds, ECB) over a frame that
// adds a CRC-16 of the plain text, zero pad bytes and a length byte, so that a
// wrong key or a damaged file is detected and the plain length is known exactly.
//
// Frame of n plain bytes, L = smallest multiple of 8 that is at least n + 3:
//   [0, n) plain text | [n, n+2) CRC-16, high byte first |
//   (5 - n) mod 8 zero pad bytes | [L-1] n mod 8
//
// Each object holds its own key schedule; make one per call (on the stack).
// Objects share nothing, so separate objects may be used on separate threads.
#pragma once

#include <cstdint>

namespace Crypt {

class bf {
public:
    bf();
    virtual ~bf();

    // Runs the key schedule over `length` key bytes (at least 1; only the
    // first 72 bytes count). A null key or length 0 keeps the initial tables.
    void SetKey(const void* key, unsigned long length);

    // The framed length L for n plain bytes (0 -> 8, 5 -> 8, 6 -> 16).
    // A negative n counts as 0.
    static int GetEncryptLength(int n);

    // Builds the frame of the n bytes at src in dst (which holds at least
    // GetEncryptLength(n) bytes; src and dst may be the same buffer), enciphers
    // it in place and sets `length` to L.
    void Encrypt(const void* src, int n, void* dst, int& length) const;

    // Deciphers `length` bytes in place. Returns the plain length n (the plain
    // text is then buf[0, n)), 0 for an empty input, or -1 for a length that is
    // negative or not a multiple of 8 (buffer untouched), a bad length byte or
    // a CRC mismatch.
    int Decrypt(void* buf, int length) const;

    // The frame's block work alone, in place over the whole blocks of `length`
    // bytes at buf (a last partial block is left as it is): each half read
    // big-endian and stored little-endian when enciphering, the other way round when
    // deciphering. No CRC, no frame. Several blocks run at once.
    void EncipherBlocks(void* buf, int length) const;
    void DecipherBlocks(void* buf, int length) const;

    // One Blowfish block on the two 32-bit halves (exposed for known-answer tests).
    void EncipherBlock(uint32_t& left, uint32_t& right) const;
    void DecipherBlock(uint32_t& left, uint32_t& right) const;

private:
    uint32_t Round(uint32_t x) const;

    uint32_t p_[18];
    uint32_t s_[4][256];

    static const uint32_t kInitP[18];
    static const uint32_t kInitS[4][256];
};

}  // namespace Crypt
