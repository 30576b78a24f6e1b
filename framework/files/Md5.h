// MD5 message digest (RFC 1321) in three steps: init, update (any number of
// times), final. Pure functions over a caller-owned context; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

struct Hash_MD5Context {
    uint64_t count;           // bytes added so far
    uint32_t state[4];        // A, B, C, D
    unsigned char block[64];  // the unfinished 64-byte block
};

// Sets the state words to the initial values of RFC 1321 and the count to 0.
void Hash_MD5Init(Hash_MD5Context* context);

// Adds `length` bytes.
void Hash_MD5Update(Hash_MD5Context* context, const void* bytes, size_t length);

// Pads, writes the 16-byte digest (state words little-endian) and clears the
// whole context to zeros.
void Hash_MD5Final(Hash_MD5Context* context, unsigned char digest[16]);
