// Reading the stand-in asset tree made by the build: its index, its files,
// the cipher frames, packages, pictures and property lists. Test helpers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace madeassets {

using Bytes = std::vector<uint8_t>;

std::string AssetsDir();     // <build>/assets
std::string ResourcesDir();  // <build>/assets/Resources

// The index lines "kind name\tfield\tfield...", split.
struct IndexLine {
  std::string kind, name;
  std::vector<std::string> fields;
};
std::vector<IndexLine> ReadIndex();

bool ReadFile(const std::string& path, Bytes& out);
// Deciphers a sealed file (".cpt" twin or package) into its plain bytes.
bool ReadSealed(const std::string& path, Bytes& plain);

// Resource package entries by name (first record of a name wins), or false.
bool ReadPackage(const std::string& path, std::map<std::string, Bytes>& entries);

struct Picture {
  int width = 0, height = 0, channels = 0;  // channels 4 for RGBA PNG
  bool rgba8 = false;                       // PNG colour type 6, 8 bits
  Bytes pixels;
};
bool DecodePng(const Bytes& data, Picture& out);
bool DecodeJpeg(const Bytes& data, Picture& out);
bool EncodePng(const Picture& pic, Bytes& out);

struct PlistFrame {
  int x = 0, y = 0, w = 0, h = 0;
  float ox = 0, oy = 0;
  int sw = 0, sh = 0;
  bool rotated = false;
};
// The frames and the texture size of a sheet's property list.
bool ParsePlist(const Bytes& xml, std::map<std::string, PlistFrame>& frames, int& texW, int& texH);

}  // namespace madeassets
