/*
 * Wraps a byte buffer in a checked frame and enciphers it with Blowfish, each 8-byte block on its
 * own, and undoes both. `InitialWords` computes the starting tables, `Schedule` mixes the key into
 * them, and `KeySchedule` keeps the one keyed schedule that `Seal` and `Unseal` share. The frame
 * layout and the byte order of the words must match in those two functions, or sealed data will
 * not open.
 */
#include "tools/assetmaker/Cipher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "BuildSettings.h"

namespace assetmaker {

namespace {

// The cipher's initial P-array and S-boxes are the hexadecimal fraction digits
// of pi. Rather than carry a 4 KiB table we compute them once (Machin's formula
// on fixed-point words), which takes a few milliseconds.
constexpr int kInitWords = 18 + 4 * 256;

using Big = std::vector<uint32_t>;  // [0] integer part, then fraction words, big-endian

// Long division from the top word down; the remainder is below `d`, so each quotient fits 32 bits.
// {16, 0} / 5 gives 3 and 0x33333333.
void DivSmall(Big& a, uint32_t d) {
  uint64_t rem = 0;
  for (auto& w : a) {
    uint64_t cur = (rem << 32) | w;
    w = uint32_t(cur / d);
    rem = cur % d;
  }
}
// Works from the lowest word up to carry; `b` needs at least as many words as `a`.
void AddBig(Big& a, const Big& b) {
  uint64_t carry = 0;
  for (size_t i = a.size(); i-- > 0;) {
    uint64_t s = uint64_t(a[i]) + b[i] + carry;
    a[i] = uint32_t(s);
    carry = s >> 32;
  }
}
void SubBig(Big& a, const Big& b) {
  int64_t borrow = 0;
  for (size_t i = a.size(); i-- > 0;) {
    int64_t s = int64_t(a[i]) - b[i] - borrow;
    borrow = s < 0;
    a[i] = uint32_t(s + (borrow ? (int64_t(1) << 32) : 0));
  }
}
bool IsZero(const Big& a) {
  for (auto w : a)
    if (w) return false;
  return true;
}
// sum (-1)^k / ((2k+1) x^(2k+1)) times factor
void AddArctan(Big& acc, uint32_t x, uint32_t factor, bool subtract, size_t words) {
  Big term(words, 0), part(words, 0);
  term[0] = factor;
  DivSmall(term, x);
  const uint32_t x2 = x * x;
  // `term` holds factor / x^(2k+1). Truncating division brings it to exactly zero, which ends the
  // loop.
  for (uint32_t k = 0; !IsZero(term); ++k) {
    part = term;
    DivSmall(part, 2 * k + 1);
    // Odd terms are negative in the series, and `subtract` flips every sign.
    bool neg = (k & 1) != subtract;
    if (neg) SubBig(acc, part); else AddBig(acc, part);
    DivSmall(term, x2);
  }
}

const std::array<uint32_t, kInitWords>& InitialWords() {
  static std::array<uint32_t, kInitWords> words;
  static std::once_flag once;
  std::call_once(once, [] {
    // Each truncated division loses a little in the lowest word; the guard words keep that error
    // out of the digits used.
    const size_t n = 1 + kInitWords + 4;  // integer word, digits, guard words
    Big pi(n, 0);
    // pi = 16 arctan(1/5) - 4 arctan(1/239). The positive part goes first, so the sum does not
    // drop below zero.
    AddArctan(pi, 5, 16, false, n);
    AddArctan(pi, 239, 4, true, n);
    // Starts at index 1 to skip the integer part, 3.
    for (int i = 0; i < kInitWords; ++i) words[i] = pi[1 + i];
  });
  return words;
}

class Schedule {
 public:
  // The key repeats over the 18 words, so `len` must be at least 1, and bytes past the 72nd have
  // no effect.
  Schedule(const uint8_t* key, size_t len) {
    const auto& init = InitialWords();
    std::memcpy(p_, init.data(), sizeof p_);
    std::memcpy(s_, init.data() + 18, sizeof s_);
    size_t k = 0;
    for (int i = 0; i < 18; ++i) {
      uint32_t v = 0;
      for (int j = 0; j < 4; ++j) {
        v = (v << 8) | key[k];
        k = (k + 1) % len;
      }
      p_[i] ^= v;
    }
    // One block, starting at zero, is enciphered again and again, and each result replaces the
    // next two table entries. Later calls use the entries already replaced, so the order of these
    // loops determines the final tables.
    uint32_t l = 0, r = 0;
    for (int i = 0; i < 18; i += 2) {
      encipher(l, r);
      p_[i] = l;
      p_[i + 1] = r;
    }
    for (int b = 0; b < 4; ++b)
      for (int i = 0; i < 256; i += 2) {
        encipher(l, r);
        s_[b][i] = l;
        s_[b][i + 1] = r;
      }
  }
  void encipher(uint32_t& l, uint32_t& r) const {
    for (int i = 0; i < 16; ++i) {
      l ^= p_[i];
      r ^= f(l);
      std::swap(l, r);
    }
    // Undoes the swap of the last round, so that `decipher` can run the same steps with `p_` in
    // reverse.
    std::swap(l, r);
    r ^= p_[16];
    l ^= p_[17];
  }
  void decipher(uint32_t& l, uint32_t& r) const {
    for (int i = 17; i > 1; --i) {
      l ^= p_[i];
      r ^= f(l);
      std::swap(l, r);
    }
    std::swap(l, r);
    r ^= p_[1];
    l ^= p_[0];
  }

 private:
  uint32_t f(uint32_t x) const {
    // The sums wrap modulo 2^32, as the cipher requires.
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xff]) ^ s_[2][(x >> 8) & 0xff]) + s_[3][x & 0xff];
  }
  uint32_t p_[18];
  uint32_t s_[4][256];
};

// CRC with polynomial 0x1021, high bit first, starting at 0: no input gives 0, and the single byte
// 1 gives 0x1021.
uint16_t Crc16(const uint8_t* data, size_t n) {
  static const auto table = [] {
    std::array<uint16_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
      uint16_t c = uint16_t(i << 8);
      for (int b = 0; b < 8; ++b) c = (c & 0x8000) ? uint16_t((c << 1) ^ 0x1021) : uint16_t(c << 1);
      t[i] = c;
    }
    return t;
  }();
  uint16_t crc = 0;
  for (size_t i = 0; i < n; ++i) crc = uint16_t((crc << 8) ^ table[((crc >> 8) ^ data[i]) & 0xff]);
  return crc;
}

uint32_t Be(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Le(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
void PutBe(uint8_t* p, uint32_t v) { p[0] = uint8_t(v >> 24); p[1] = uint8_t(v >> 16); p[2] = uint8_t(v >> 8); p[3] = uint8_t(v); }
void PutLe(uint8_t* p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24); }

// Built on the first call and only read afterwards; the language runs the initialiser once even if
// threads arrive together.
const Schedule& KeySchedule() {
  static const Schedule schedule(reinterpret_cast<const uint8_t*>(BuildSettings::kResourceKey),
                                 BuildSettings::kResourceKeyLength);
  return schedule;
}

}  // namespace

std::vector<uint8_t> Seal(const std::vector<uint8_t>& plain) {
  const size_t n = plain.size();
  // Room for the CRC and length byte, rounded up to whole blocks: 5 bytes fit in 8, but 6 need 16.
  const size_t total = (n + 3 + 7) / 8 * 8;
  std::vector<uint8_t> out(total, 0);
  std::copy(plain.begin(), plain.end(), out.begin());
  uint16_t crc = Crc16(plain.data(), n);
  out[n] = uint8_t(crc >> 8);
  out[n + 1] = uint8_t(crc);
  out[total - 1] = uint8_t(n % 8);
  const Schedule& s = KeySchedule();
  for (size_t i = 0; i < total; i += 8) {
    // Words are read big-endian but stored little-endian; `Unseal` mirrors this.
    uint32_t l = Be(&out[i]), r = Be(&out[i + 4]);
    s.encipher(l, r);
    PutLe(&out[i], l);
    PutLe(&out[i + 4], r);
  }
  return out;
}

// A bad length leaves `bytes` untouched; a later failure leaves them deciphered at full length.
bool Unseal(std::vector<uint8_t>& bytes) {
  const size_t len = bytes.size();
  if (len == 0 || len % 8) return false;
  const Schedule& s = KeySchedule();
  for (size_t i = 0; i < len; i += 8) {
    uint32_t l = Le(&bytes[i]), r = Le(&bytes[i + 4]);
    s.decipher(l, r);
    PutBe(&bytes[i], l);
    PutBe(&bytes[i + 4], r);
  }
  unsigned t = bytes[len - 1];
  if (t > 7) return false;
  // Recovers the length from its remainder: len 16 and t = 6 give 16 - 3 - 7 = 6. A remainder too
  // large for the buffer, such as 6 with len 8, gives -2 and is rejected.
  long n = long(len) - 3 - long((13 - t) % 8);
  if (n < 0) return false;
  uint16_t crc = uint16_t(bytes[n] << 8 | bytes[n + 1]);
  if (crc != Crc16(bytes.data(), size_t(n))) return false;
  bytes.resize(size_t(n));
  return true;
}

}  // namespace assetmaker
