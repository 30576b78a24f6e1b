// The data-file cipher's decipher over arbitrary bytes, under the built-in key, the
// user-identifier key and a caller's key; also the ".cpt" read rule and the
// enciphered file stream. Whatever deciphers must encipher back to the same text.
#include <cstring>

#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The array holds 15 bytes with its terminator, so callers pass sizeof minus 1 and the key is the
// 14 visible characters.
const char kCallerKey[] = "a caller's key";

// Enciphers into a fresh buffer, then deciphers that buffer in place under the same key; the
// enciphered size must equal what GetEncryptLen foretells for the plain length.
void CheckRoundTrip(const std::vector<unsigned char>& plain, const void* key, unsigned keyLength)
{
    std::vector<unsigned char> framed;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), framed, key, keyLength);
    if (static_cast<int>(framed.size()) != Help::GetEncryptLen(static_cast<int>(plain.size()))) __builtin_trap();
    const int n = Help::Decrypt(framed.data(), static_cast<int>(framed.size()), key, keyLength);
    // The length is compared first, and an empty text skips memcmp because its data() may be null.
    if (n != static_cast<int>(plain.size()) ||
        (!plain.empty() && std::memcmp(framed.data(), plain.data(), plain.size()) != 0))
        __builtin_trap();
}

// Decrypt overwrites its buffer, so each key gets its own copy and the fuzzer's const input stays
// intact for the next one.
void TryKey(const uint8_t* data, size_t size, const void* key, unsigned keyLength)
{
    std::vector<unsigned char> buffer(data, data + size);
    const int n = Help::Decrypt(buffer.data(), static_cast<int>(buffer.size()), key, keyLength);
    // -1 means refused, and 0 is a valid empty text. This bound must hold before n is used to cut
    // the buffer below.
    if (n < -1 || n > static_cast<int>(size)) __builtin_trap();
    if (n >= 0) CheckRoundTrip(std::vector<unsigned char>(buffer.begin(), buffer.begin() + n), key, keyLength);
}

}  // namespace

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    const std::vector<std::string> texts = {"", "abc", "12345", "123456", std::string(300, 'x')};
    for (const std::string& text : texts) {
        // Each text gives three seeds, one for each key tried below, so five texts make 15.
        const auto framed = PackageWriter::Encipher(PackageWriter::Bytes(text.begin(), text.end()));
        seeds.emplace_back(framed.begin(), framed.end());
        std::vector<unsigned char> user;
        Help::Encrypt(text.data(), static_cast<int>(text.size()), user);
        seeds.emplace_back(user.begin(), user.end());
        std::vector<unsigned char> caller;
        Help::Encrypt(text.data(), static_cast<int>(text.size()), caller, kCallerKey, sizeof kCallerKey - 1);
        seeds.emplace_back(caller.begin(), caller.end());
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs above 1048576 bytes are skipped, which also keeps the casts of size to int in range.
    if (size > (1u << 20)) return 0;
    TryKey(data, size, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    TryKey(data, size, nullptr, 0);
    TryKey(data, size, kCallerKey, sizeof kCallerKey - 1);

    std::vector<unsigned char> resource(data, data + size);
    // A refused resource must leave the vector empty.
    if (!Help::DecipherResource("fuzz.txt.cpt", resource) && !resource.empty()) __builtin_trap();

    // A private file read through the enciphered stream, then parsed by typed reads.
    const std::string path = fuzz_test::WriteScratch("private.dat", data, size);
    IFileStream in(path.c_str());
    if (in.Size() < 0 || in.Size() > static_cast<int>(size)) __builtin_trap();
    char chunk[64];
    // The bytes are dropped; the loop ends only when Read returns zero or less.
    while (in.Read(chunk, sizeof chunk) > 0) {
    }
    fuzz_test::ClearScratch();
    return 0;
}
