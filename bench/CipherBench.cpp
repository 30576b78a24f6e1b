// The data-file cipher on a 1 MiB buffer, beside libgcrypt's Blowfish (ECB, with
// its x86-64 assembly) and OpenSSL's (ECB through EVP and the legacy provider) on
// the same bytes and key. The two compute the same
// blocks: the cipher frame reads each half big-endian and stores it little-endian,
// so the references' output matches ours with the bytes of each half swapped.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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

std::vector<unsigned char> Plain() {
    std::vector<unsigned char> data(kSize);
    for (int i = 0; i < kSize; ++i) data[i] = static_cast<unsigned char>(i * 31 + (i >> 9));
    return data;
}

void BM_Encipher(benchmark::State& state) {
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

void BM_Decipher(benchmark::State& state) {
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

// True when a reference's ECB blocks of Plain() equal ours (halves byte-swapped).
bool SameBlocks(const unsigned char* theirs) {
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

#ifdef VESTRO_HAVE_GCRYPT
bool Gcrypt(bool encipher, const unsigned char* in, int size, unsigned char* out) {
    static const bool ready = [] {
        if (!gcry_check_version(nullptr)) return false;
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    gcry_cipher_hd_t h;
    if (!ready || gcry_cipher_open(&h, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0) != 0) return false;
    bool ok = gcry_cipher_setkey(h, kKey, sizeof kKey) == 0;
    ok = ok && (encipher ? gcry_cipher_encrypt(h, out, size_t(size), in, size_t(size))
                         : gcry_cipher_decrypt(h, out, size_t(size), in, size_t(size))) == 0;
    gcry_cipher_close(h);
    return ok;
}

void BM_Gcrypt(benchmark::State& state, bool encipher) {
    const auto plain = Plain();
    std::vector<unsigned char> out(kSize);
    if (!Gcrypt(true, plain.data(), kSize, out.data()) || !SameBlocks(out.data())) {
        state.SkipWithError("libgcrypt's blocks differ from ours");
        return;
    }
    for (auto _ : state) {
        if (!Gcrypt(encipher, plain.data(), kSize, out.data())) state.SkipWithError("libgcrypt failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK_CAPTURE(BM_Gcrypt, enc, true)->Name("Cipher/GcryptEncipher")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Gcrypt, dec, false)->Name("Cipher/GcryptDecipher")->Unit(benchmark::kMillisecond);
#endif

#ifdef VESTRO_HAVE_OPENSSL
bool LoadLegacy() {
    static const bool loaded = OSSL_PROVIDER_load(nullptr, "legacy") && OSSL_PROVIDER_load(nullptr, "default");
    return loaded;
}

// Runs OpenSSL's Blowfish over `in` (a whole number of blocks).
bool OpenSsl(bool encipher, const unsigned char* in, int size, unsigned char* out) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0;
    const bool ok = EVP_CipherInit_ex(ctx, EVP_bf_ecb(), nullptr, nullptr, nullptr, encipher) &&
                    EVP_CIPHER_CTX_set_key_length(ctx, sizeof kKey) &&
                    EVP_CipherInit_ex(ctx, nullptr, nullptr, kKey, nullptr, encipher) &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) && EVP_CipherUpdate(ctx, out, &written, in, size);
    EVP_CIPHER_CTX_free(ctx);
    return ok && written == size;
}

void BM_OpenSsl(benchmark::State& state, bool encipher) {
    if (!LoadLegacy()) {
        state.SkipWithError("OpenSSL's legacy provider is missing");
        return;
    }
    const auto plain = Plain();
    std::vector<unsigned char> out(kSize);
    if (!OpenSsl(true, plain.data(), kSize, out.data()) || !SameBlocks(out.data())) {
        state.SkipWithError("OpenSSL's blocks differ from ours");
        return;
    }
    for (auto _ : state) {
        if (!OpenSsl(encipher, plain.data(), kSize, out.data())) state.SkipWithError("OpenSSL failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK_CAPTURE(BM_OpenSsl, enc, true)->Name("Cipher/OpenSslEncipher")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSsl, dec, false)->Name("Cipher/OpenSslDecipher")->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_Encipher)->Name("Cipher/Encipher")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decipher)->Name("Cipher/Decipher")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
