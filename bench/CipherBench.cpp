// The data-file cipher on a 1 MiB buffer: the whole frame (CRC-16 included), the
// block work alone and the CRC-16 alone, beside libgcrypt's Blowfish (ECB; and its
// fastest paths, CBC decryption and CTR, which run several blocks at once in its
// x86-64 assembly) and OpenSSL's (ECB through EVP and the legacy provider) on the
// same bytes and key. They compute the same blocks: the cipher frame reads each half
// big-endian and stores it little-endian, so the references' ECB output matches
// ours with the bytes of each half swapped (checked before timing; CBC and CTR are
// checked on their first blocks against ours).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/files/Crc16.h"
#include "framework/files/CryptBf.h"

#ifdef VESTRO_HAVE_OPENSSL
#include <openssl/evp.h>
#include <openssl/provider.h>
#endif
#ifdef VESTRO_HAVE_GCRYPT
#include <gcrypt.h>
#endif

namespace {

constexpr int kSize = 1 << 20;
const unsigned char kKey[8] = {0x13, 0x57, 0x9b, 0xdf, 0x24, 0x68, 0xac, 0xe0};

std::vector<unsigned char> Plain()
{
    std::vector<unsigned char> data(kSize);
    for (int i = 0; i < kSize; ++i) data[i] = static_cast<unsigned char>(i * 31 + (i >> 9));
    return data;
}

void BM_Encipher(benchmark::State& state)
{
    const auto plain = Plain();
    std::vector<unsigned char> out(Crypt::bf::GetEncryptLength(kSize));
    for (auto _ : state) {
        Crypt::bf cipher;
        cipher.SetKey(kKey, sizeof kKey);
        int length = 0;
        cipher.Encrypt(plain.data(), kSize, out.data(), length);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

void BM_Decipher(benchmark::State& state)
{
    const auto plain = Plain();
    Crypt::bf cipher;
    cipher.SetKey(kKey, sizeof kKey);
    std::vector<unsigned char> framed(Crypt::bf::GetEncryptLength(kSize)), work;
    int length = 0;
    cipher.Encrypt(plain.data(), kSize, framed.data(), length);
    for (auto _ : state) {
        state.PauseTiming();
        work = framed;
        state.ResumeTiming();
        Crypt::bf fresh;
        fresh.SetKey(kKey, sizeof kKey);
        if (fresh.Decrypt(work.data(), length) != kSize) state.SkipWithError("decipher failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

// The block work alone, as Encrypt and Decrypt run it after and before the frame.
void BM_Blocks(benchmark::State& state, bool encipher)
{
    std::vector<unsigned char> data = Plain();
    Crypt::bf cipher;
    cipher.SetKey(kKey, sizeof kKey);
    for (auto _ : state) {
        if (encipher)
            cipher.EncipherBlocks(data.data(), kSize);
        else
            cipher.DecipherBlocks(data.data(), kSize);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

// The frame's CRC-16 alone, over the same megabyte.
void BM_Crc16(benchmark::State& state)
{
    const auto data = Plain();
    for (auto _ : state) benchmark::DoNotOptimize(Crypt::Crc16(data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

// True when a reference's ECB blocks of Plain() equal ours (halves byte-swapped).
bool SameBlocks(const unsigned char* theirs)
{
    const auto plain = Plain();
    Crypt::bf cipher;
    cipher.SetKey(kKey, sizeof kKey);
    std::vector<unsigned char> framed(Crypt::bf::GetEncryptLength(kSize));
    int length = 0;
    cipher.Encrypt(plain.data(), kSize, framed.data(), length);
    for (int i = 0; i < kSize; ++i)
        if (theirs[i] != framed[(i & ~3) + 3 - (i & 3)]) return false;
    return true;
}

// Times a reference Blowfish (ECB over a whole number of blocks) on Plain(), once
// it was checked to compute our blocks.
using ReferenceCipher = bool (*)(bool encipher, const unsigned char* in, int size, unsigned char* out);

[[maybe_unused]] void TimeReference(benchmark::State& state, bool encipher, ReferenceCipher run, const char* who)
{
    const auto plain = Plain();
    std::vector<unsigned char> out(kSize);
    if (!run(true, plain.data(), kSize, out.data()) || !SameBlocks(out.data())) {
        state.SkipWithError((std::string(who) + "'s blocks differ from ours").c_str());
        return;
    }
    for (auto _ : state) {
        if (!run(encipher, plain.data(), kSize, out.data()))
            state.SkipWithError((std::string(who) + " failed").c_str());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

#ifdef VESTRO_HAVE_GCRYPT
bool GcryptReady()
{
    static const bool ready = [] {
        if (!gcry_check_version(nullptr)) return false;
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

// Runs libgcrypt's Blowfish in `mode` over `in` (a whole number of blocks), from a
// zero IV or counter.
bool GcryptIn(int mode, bool encipher, const unsigned char* in, int size, unsigned char* out)
{
    gcry_cipher_hd_t h;
    if (!GcryptReady() || gcry_cipher_open(&h, GCRY_CIPHER_BLOWFISH, mode, 0) != 0) return false;
    const unsigned char zero[8] = {};
    bool ok = gcry_cipher_setkey(h, kKey, sizeof kKey) == 0;
    if (mode == GCRY_CIPHER_MODE_CBC) ok = ok && gcry_cipher_setiv(h, zero, sizeof zero) == 0;
    if (mode == GCRY_CIPHER_MODE_CTR) ok = ok && gcry_cipher_setctr(h, zero, sizeof zero) == 0;
    ok = ok && (encipher ? gcry_cipher_encrypt(h, out, size_t(size), in, size_t(size))
                         : gcry_cipher_decrypt(h, out, size_t(size), in, size_t(size))) == 0;
    gcry_cipher_close(h);
    return ok;
}

bool Gcrypt(bool encipher, const unsigned char* in, int size, unsigned char* out)
{
    return GcryptIn(GCRY_CIPHER_MODE_ECB, encipher, in, size, out);
}

void BM_Gcrypt(benchmark::State& state, bool encipher) { TimeReference(state, encipher, &Gcrypt, "libgcrypt"); }
BENCHMARK_CAPTURE(BM_Gcrypt, enc, true)->Name("Cipher/GcryptEncipher")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Gcrypt, dec, false)->Name("Cipher/GcryptDecipher")->Unit(benchmark::kMillisecond);

uint64_t Block(const unsigned char* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

// True when the first blocks of libgcrypt's CBC decryption or CTR of Plain() are
// what our block function gives (big-endian blocks, as libgcrypt takes them).
bool SameAsOurs(int mode, const unsigned char* in, const unsigned char* out)
{
    Crypt::bf cipher;
    cipher.SetKey(kKey, sizeof kKey);
    for (int i = 0; i < 16; ++i) {
        uint64_t expected;
        if (mode == GCRY_CIPHER_MODE_CTR) {
            uint32_t l = 0, r = uint32_t(i);  // the counter, from zero
            cipher.EncipherBlock(l, r);
            expected = ((uint64_t(l) << 32) | r) ^ Block(in + 8 * i);
        } else {
            const uint64_t c = Block(in + 8 * i);
            uint32_t l = uint32_t(c >> 32), r = uint32_t(c);
            cipher.DecipherBlock(l, r);
            expected = ((uint64_t(l) << 32) | r) ^ (i ? Block(in + 8 * (i - 1)) : 0);
        }
        if (Block(out + 8 * i) != expected) return false;
    }
    return true;
}

// libgcrypt's fastest Blowfish paths: CBC decryption and CTR (either way) run
// several blocks at once.
void BM_GcryptFast(benchmark::State& state, int mode)
{
    const auto in = Plain();
    std::vector<unsigned char> out(kSize);
    if (!GcryptIn(mode, false, in.data(), kSize, out.data()) || !SameAsOurs(mode, in.data(), out.data())) {
        state.SkipWithError("libgcrypt's blocks differ from ours");
        return;
    }
    for (auto _ : state) {
        if (!GcryptIn(mode, false, in.data(), kSize, out.data())) state.SkipWithError("libgcrypt failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK_CAPTURE(BM_GcryptFast, cbc, int(GCRY_CIPHER_MODE_CBC))
    ->Name("Cipher/GcryptCbcDecipher")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GcryptFast, ctr, int(GCRY_CIPHER_MODE_CTR))
    ->Name("Cipher/GcryptCtr")
    ->Unit(benchmark::kMillisecond);
#endif

#ifdef VESTRO_HAVE_OPENSSL
bool LoadLegacy()
{
    static const bool loaded = OSSL_PROVIDER_load(nullptr, "legacy") && OSSL_PROVIDER_load(nullptr, "default");
    return loaded;
}

// Runs OpenSSL's Blowfish over `in` (a whole number of blocks).
bool OpenSsl(bool encipher, const unsigned char* in, int size, unsigned char* out)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0;
    const bool ok = EVP_CipherInit_ex(ctx, EVP_bf_ecb(), nullptr, nullptr, nullptr, encipher) &&
                    EVP_CIPHER_CTX_set_key_length(ctx, sizeof kKey) &&
                    EVP_CipherInit_ex(ctx, nullptr, nullptr, kKey, nullptr, encipher) &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) && EVP_CipherUpdate(ctx, out, &written, in, size);
    EVP_CIPHER_CTX_free(ctx);
    return ok && written == size;
}

void BM_OpenSsl(benchmark::State& state, bool encipher)
{
    if (!LoadLegacy()) {
        state.SkipWithError("OpenSSL's legacy provider is missing");
        return;
    }
    TimeReference(state, encipher, &OpenSsl, "OpenSSL");
}
BENCHMARK_CAPTURE(BM_OpenSsl, enc, true)->Name("Cipher/OpenSslEncipher")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSsl, dec, false)->Name("Cipher/OpenSslDecipher")->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_Encipher)->Name("Cipher/Encipher")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decipher)->Name("Cipher/Decipher")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Blocks, enc, true)->Name("Cipher/EncipherBlocks")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Blocks, dec, false)->Name("Cipher/DecipherBlocks")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc16)->Name("Cipher/Crc16")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
