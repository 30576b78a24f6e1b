#pragma once
// The environment of the targets that read private files: writable and external
// folders inside the scratch folder (the targets of this kind never clear it),
// and the helpers that put fuzz bytes into a file as the game would find it.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "tests/fuzz/FuzzTarget.h"

namespace env_fuzz_test {

// "<scratch>/env/": the writable and the external writable folder at once.
inline const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string root = fuzz_test::ScratchDir() + "env/";
        ::mkdir(root.c_str(), 0777);
        ::mkdir((root + "assets").c_str(), 0777);
        ::mkdir((root + "assets/Resources").c_str(), 0777);
        ve::FileUtils::getInstance()->setAssetsRoot(root + "assets");
        ve::FileUtils::getInstance()->setWritablePath(root);
        CEnviroment::Instance()->Init(root.c_str(), root.c_str(), "com.vestro.puzzle", "player42", "com.vestro.puzzle",
                                      "en");
        Help::InstallResourceReadHook();
        return root;
    }();
    return folder;
}

inline void WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes plain bytes enciphered under the user-identifier key (keyLength 0) or a key.
inline void WriteSealed(const std::string& path, const void* data, size_t size, const void* key = nullptr,
                        unsigned keyLength = 0)
{
    std::vector<unsigned char> framed;
    Help::Encrypt(data, static_cast<int>(size), framed, key, keyLength);
    WriteFile(path, framed.data(), framed.size());
}

// The plain text of a file enciphered under the user-identifier key or a key ("" when it does not decipher).
inline std::string OpenSealed(const std::string& path, const void* key = nullptr, unsigned keyLength = 0)
{
    std::string bytes = ReadFile(path);
    const int n = Help::Decrypt(bytes.data(), static_cast<int>(bytes.size()), key, keyLength);
    return n > 0 ? bytes.substr(0, static_cast<size_t>(n)) : std::string();
}

}  // namespace env_fuzz_test
