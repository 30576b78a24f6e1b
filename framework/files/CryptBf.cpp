#include "framework/files/CryptBf.h"

#include <cstring>

#include "framework/files/Crc16.h"

namespace Crypt {
namespace {

uint32_t LoadBE(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t LoadLE(const unsigned char* p)
{
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}
void StoreBE(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}
void StoreLE(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Runs kLanes independent blocks through the rounds together: one block's rounds
// form a single dependency chain, so interleaving others keeps the processor busy.
// `l` and `r` hold the halves of each block; P holds the subkeys.
template <bool kDecipher, int kLanes>
inline void Blocks(const uint32_t* P, const uint32_t (*S)[256], uint32_t* l, uint32_t* r)
{
    auto f = [S](uint32_t x) {
        return ((S[0][x >> 24] + S[1][(x >> 16) & 0xFF]) ^ S[2][(x >> 8) & 0xFF]) + S[3][x & 0xFF];
    };
    uint32_t a[kLanes], b[kLanes];
    for (int k = 0; k < kLanes; ++k) a[k] = l[k], b[k] = r[k];
    for (int i = 0; i < 16; i += 2) {
        const uint32_t k0 = kDecipher ? P[17 - i] : P[i];
        const uint32_t k1 = kDecipher ? P[16 - i] : P[i + 1];
        for (int k = 0; k < kLanes; ++k) a[k] ^= k0;
        for (int k = 0; k < kLanes; ++k) b[k] ^= f(a[k]) ^ k1;
        for (int k = 0; k < kLanes; ++k) a[k] ^= f(b[k]);
    }
    const uint32_t last0 = kDecipher ? P[1] : P[16];
    const uint32_t last1 = kDecipher ? P[0] : P[17];
    for (int k = 0; k < kLanes; ++k) {
        l[k] = b[k] ^ last1;
        r[k] = a[k] ^ last0;
    }
}

// Eight blocks in flight: enough independent table loads to cover their latency;
// more only spill the halves out of the registers.
constexpr int kLanes = 8;

}  // namespace

bf::bf()
{
    std::memcpy(p_, kInitP, sizeof p_);
    std::memcpy(s_, kInitS, sizeof s_);
}

bf::~bf()
{
    // The schedule is derived from a key; leave nothing of it behind on the stack.
    volatile uint32_t* p = p_;
    for (size_t i = 0; i < sizeof p_ / sizeof p_[0]; ++i) p[i] = 0;
}

uint32_t bf::Round(uint32_t x) const
{
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void bf::EncipherBlock(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left, r = right;
    for (int i = 0; i < 16; i += 2) {
        l ^= p_[i];
        r ^= Round(l);
        r ^= p_[i + 1];
        l ^= Round(r);
    }
    l ^= p_[16];
    r ^= p_[17];
    left = r;
    right = l;
}

void bf::DecipherBlock(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left, r = right;
    for (int i = 17; i > 1; i -= 2) {
        l ^= p_[i];
        r ^= Round(l);
        r ^= p_[i - 1];
        l ^= Round(r);
    }
    l ^= p_[1];
    r ^= p_[0];
    left = r;
    right = l;
}

void bf::SetKey(const void* key, unsigned long length)
{
    std::memcpy(p_, kInitP, sizeof p_);
    std::memcpy(s_, kInitS, sizeof s_);
    if (key == nullptr || length == 0) return;
    const auto* k = static_cast<const unsigned char*>(key);
    const unsigned long used = length > 72 ? 72 : length;
    unsigned long j = 0;
    for (int i = 0; i < 18; ++i) {
        uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            word = (word << 8) | k[j];
            j = (j + 1) % used;
        }
        p_[i] ^= word;
    }
    uint32_t l = 0, r = 0;
    for (int i = 0; i < 18; i += 2) {
        EncipherBlock(l, r);
        p_[i] = l;
        p_[i + 1] = r;
    }
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < 256; i += 2) {
            EncipherBlock(l, r);
            s_[s][i] = l;
            s_[s][i + 1] = r;
        }
    }
}

int bf::GetEncryptLength(int n)
{
    if (n < 0) n = 0;
    return ((n + 3 + 7) / 8) * 8;
}

void bf::EncipherBlocks(void* buf, int length) const
{
    auto* data = static_cast<unsigned char*>(buf);
    int off = 0;
    for (; off + 8 * kLanes <= length; off += 8 * kLanes) {
        uint32_t l[kLanes], r[kLanes];
        for (int k = 0; k < kLanes; ++k) l[k] = LoadBE(data + off + 8 * k), r[k] = LoadBE(data + off + 8 * k + 4);
        Blocks<false, kLanes>(p_, s_, l, r);
        for (int k = 0; k < kLanes; ++k) StoreLE(data + off + 8 * k, l[k]), StoreLE(data + off + 8 * k + 4, r[k]);
    }
    for (; off + 8 <= length; off += 8) {
        uint32_t l = LoadBE(data + off), r = LoadBE(data + off + 4);
        EncipherBlock(l, r);
        StoreLE(data + off, l);
        StoreLE(data + off + 4, r);
    }
}

void bf::DecipherBlocks(void* buf, int length) const
{
    auto* data = static_cast<unsigned char*>(buf);
    int off = 0;
    for (; off + 8 * kLanes <= length; off += 8 * kLanes) {
        uint32_t l[kLanes], r[kLanes];
        for (int k = 0; k < kLanes; ++k) l[k] = LoadLE(data + off + 8 * k), r[k] = LoadLE(data + off + 8 * k + 4);
        Blocks<true, kLanes>(p_, s_, l, r);
        for (int k = 0; k < kLanes; ++k) StoreBE(data + off + 8 * k, l[k]), StoreBE(data + off + 8 * k + 4, r[k]);
    }
    for (; off + 8 <= length; off += 8) {
        uint32_t l = LoadLE(data + off), r = LoadLE(data + off + 4);
        DecipherBlock(l, r);
        StoreBE(data + off, l);
        StoreBE(data + off + 4, r);
    }
}

void bf::Encrypt(const void* src, int n, void* dst, int& length) const
{
    if (n < 0) n = 0;
    const int total = GetEncryptLength(n);
    auto* out = static_cast<unsigned char*>(dst);
    if (n > 0) std::memmove(out, src, static_cast<size_t>(n));
    const uint16_t crc = Crc16(out, static_cast<size_t>(n));
    out[n] = static_cast<unsigned char>(crc >> 8);
    out[n + 1] = static_cast<unsigned char>(crc);
    std::memset(out + n + 2, 0, static_cast<size_t>(total - 1 - (n + 2)));
    out[total - 1] = static_cast<unsigned char>(n % 8);
    EncipherBlocks(out, total);
    length = total;
}

int bf::Decrypt(void* buf, int length) const
{
    if (length == 0) return 0;
    if (length < 0 || length % 8 != 0) return -1;
    auto* data = static_cast<unsigned char*>(buf);
    DecipherBlocks(data, length);
    const unsigned t = data[length - 1];
    if (t > 7) return -1;
    const int n = length - 3 - static_cast<int>((13 - t) % 8);
    if (n < 0) return -1;
    const uint16_t stored = static_cast<uint16_t>((data[n] << 8) | data[n + 1]);
    if (Crc16(data, static_cast<size_t>(n)) != stored) return -1;
    return n;
}

}  // namespace Crypt
