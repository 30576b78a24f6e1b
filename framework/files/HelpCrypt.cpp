// Help: the data-file cipher calls and their key choice.
#include "framework/files/CryptBf.h"
#include "framework/files/Help.h"
#include "framework/files/PlatformLink.h"

namespace {

// Keys the cipher with the caller's key, or with the user identifier and its
// terminating NUL when no key is given.
void Key(Crypt::bf& cipher, const void* key, unsigned keyLength)
{
    if (keyLength != 0 && key != nullptr) {
        cipher.SetKey(key, keyLength);
        return;
    }
    const std::string id = files_link::UserId();
    cipher.SetKey(id.c_str(), id.size() + 1);
}

template <typename Byte>
void EncryptInto(const void* src, int n, std::vector<Byte>& out, const void* key, unsigned keyLength)
{
    if (n < 0) n = 0;
    Crypt::bf cipher;
    Key(cipher, key, keyLength);
    out.assign(static_cast<size_t>(Crypt::bf::GetEncryptLength(n)), Byte(0));
    int length = 0;
    cipher.Encrypt(src, n, out.data(), length);
}

}  // namespace

void Help::Encrypt(const void* src, int n, std::vector<unsigned char>& out, const void* key, unsigned keyLength)
{
    EncryptInto(src, n, out, key, keyLength);
}

void Help::Encrypt(const void* src, int n, std::vector<char>& out, const void* key, unsigned keyLength)
{
    EncryptInto(src, n, out, key, keyLength);
}

int Help::Decrypt(void* buf, int length, const void* key, unsigned keyLength)
{
    if (length == 0) return 0;
    if (length < 0 || length % 8 != 0 || buf == nullptr) return -1;
    Crypt::bf cipher;
    Key(cipher, key, keyLength);
    return cipher.Decrypt(buf, length);
}

int Help::GetEncryptLen(int n) { return Crypt::bf::GetEncryptLength(n); }

bool Help::DecipherResource(const std::string& resolvedPath, std::vector<unsigned char>& bytes)
{
    static const std::string kSuffix = ".cpt";
    if (resolvedPath.size() < 5 ||
        resolvedPath.compare(resolvedPath.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return true;
    }
    const int n = bytes.size() > 0x7FFFFFFFu
                      ? -1
                      : Help::Decrypt(bytes.data(), static_cast<int>(bytes.size()), DEFAULT_KEY, DEFAULT_KEY_LEN);
    if (n < 0) {
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<size_t>(n));
    return true;
}
