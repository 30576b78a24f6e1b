// PackageWriter: builds the files that the game reads enciphered: a ".cpt" twin
// of a plain file, and a ".pkg" resource package in the layout CFilePackage
// reads. Used by the packer tool, the asset maker and test fixtures.
// Any thread (no shared state).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace PackageWriter {

using Bytes = std::vector<unsigned char>;
// One package entry: its name (1 to 31 bytes, no NUL) and its bytes.
using Entry = std::pair<std::string, Bytes>;

// The plain package: header, one directory record per entry in the given order,
// then the entry data one after the other. False (out untouched) for a name
// that is empty, longer than 31 bytes or holds a NUL, or for a package past
// 2^31 - 1 bytes.
bool BuildPlain(const std::vector<Entry>& entries, Bytes& out);

// Enciphers bytes under the built-in key, as the engine's reader expects of a
// ".cpt" file and CFilePackage::Load of a package.
Bytes Encipher(const Bytes& plain);

// Writes `plain` enciphered to `path` (atomically). Returns success.
bool WriteEnciphered(const std::string& path, const Bytes& plain);

// Builds a package of the entries and writes it enciphered to `path`.
bool WritePackage(const std::string& path, const std::vector<Entry>& entries);

// Reads a whole file as it is (no lookup, no deciphering); false when it cannot be read.
bool ReadFile(const std::string& path, Bytes& out);

}  // namespace PackageWriter
