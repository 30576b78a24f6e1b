#include "tests/tools/MadeAssets.h"

#include <jpeglib.h>
#include <png.h>
#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <sstream>

#include "BuildSettings.h"
#include "tools/assetmaker/Cipher.h"

namespace madeassets {

std::string AssetsDir() {
  // The tests run in the build folder; the setting is used when it is filled.
  std::string dir = BuildSettings::kAssetsDir;
  if (dir.empty()) dir = (std::filesystem::current_path() / "assets").string();
  return dir;
}
std::string ResourcesDir() { return AssetsDir() + "/Resources"; }

std::vector<IndexLine> ReadIndex() {
  std::vector<IndexLine> out;
  std::ifstream in(AssetsDir() + "/index.txt");
  std::string line;
  while (std::getline(in, line)) {
    IndexLine l;
    size_t sp = line.find(' ');
    if (sp == std::string::npos) continue;
    l.kind = line.substr(0, sp);
    std::stringstream rest(line.substr(sp + 1));
    std::string f;
    bool first = true;
    while (std::getline(rest, f, '\t')) {
      if (first) l.name = f;
      else l.fields.push_back(f);
      first = false;
    }
    out.push_back(l);
  }
  return out;
}

bool ReadFile(const std::string& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadSealed(const std::string& path, Bytes& plain) {
  return ReadFile(path, plain) && assetmaker::Unseal(plain);
}

namespace {
int32_t I32(const Bytes& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}
}  // namespace

bool ReadPackage(const std::string& path, std::map<std::string, Bytes>& entries) {
  Bytes p;
  if (!ReadSealed(path, p) || p.size() < 12) return false;
  if (uint32_t(I32(p, 0)) != 1 || uint32_t(I32(p, 4)) != 0x822a3f09u) return false;
  const int count = I32(p, 8);
  for (int i = 0; i < count; ++i) {
    size_t rec = 12 + 40 * size_t(i);
    if (rec + 40 > p.size()) return false;
    int off = I32(p, rec), size = I32(p, rec + 4);
    if (off < 0 || size < 0 || size_t(off) + size_t(size) > p.size()) return false;
    std::string name(reinterpret_cast<const char*>(&p[rec + 8]), strnlen(reinterpret_cast<const char*>(&p[rec + 8]), 32));
    if (!entries.count(name)) entries[name] = Bytes(p.begin() + off, p.begin() + off + size);
  }
  return true;
}

namespace {
struct PngSource {
  const Bytes* data;
  size_t at;
};
void PngRead(png_structp png, png_bytep out, png_size_t len) {
  auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
  if (s->at + len > s->data->size()) png_error(png, "short");
  std::memcpy(out, s->data->data() + s->at, len);
  s->at += len;
}
void PngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
void PngFlush(png_structp) {}
}  // namespace

bool DecodePng(const Bytes& data, Picture& out) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8)) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngSource src{&data, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, PngRead);
  png_read_info(png, info);
  out.width = int(png_get_image_width(png, info));
  out.height = int(png_get_image_height(png, info));
  out.rgba8 = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA && png_get_bit_depth(png, info) == 8;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  out.channels = 4;
  out.pixels.assign(size_t(out.width) * out.height * 4, 0);
  std::vector<png_bytep> rows(out.height);
  for (int y = 0; y < out.height; ++y) rows[y] = &out.pixels[size_t(y) * out.width * 4];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool DecodeJpeg(const Bytes& data, Picture& out) {
  jpeg_decompress_struct ci;
  jpeg_error_mgr je;
  ci.err = jpeg_std_error(&je);
  jpeg_create_decompress(&ci);
  jpeg_mem_src(&ci, data.data(), data.size());
  if (jpeg_read_header(&ci, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&ci);
    return false;
  }
  ci.out_color_space = JCS_RGB;
  jpeg_start_decompress(&ci);
  out.width = int(ci.output_width);
  out.height = int(ci.output_height);
  out.channels = 4;
  out.pixels.assign(size_t(out.width) * out.height * 4, 255);
  std::vector<uint8_t> row(size_t(out.width) * 3);
  while (ci.output_scanline < ci.output_height) {
    int y = int(ci.output_scanline);
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&ci, &r, 1);
    for (int x = 0; x < out.width; ++x)
      for (int k = 0; k < 3; ++k) out.pixels[(size_t(y) * out.width + x) * 4 + k] = row[size_t(x) * 3 + k];
  }
  jpeg_finish_decompress(&ci);
  jpeg_destroy_decompress(&ci);
  return true;
}

bool EncodePng(const Picture& pic, Bytes& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, pic.width, pic.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < pic.height; ++y) png_write_row(png, const_cast<png_bytep>(&pic.pixels[size_t(y) * pic.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

namespace {
// "{{x,y},{w,h}}" or "{a,b}": the numbers in order.
std::vector<float> Numbers(const char* text) {
  std::vector<float> v;
  if (!text) return v;
  const char* p = text;
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      char* end = nullptr;
      v.push_back(std::strtof(p, &end));
      p = end;
    } else {
      ++p;
    }
  }
  return v;
}
const tinyxml2::XMLElement* DictValue(const tinyxml2::XMLElement* dict, const char* key) {
  for (auto* k = dict ? dict->FirstChildElement("key") : nullptr; k; k = k->NextSiblingElement("key"))
    if (k->GetText() && std::strcmp(k->GetText(), key) == 0) return k->NextSiblingElement();
  return nullptr;
}
}  // namespace

bool ParsePlist(const Bytes& xml, std::map<std::string, PlistFrame>& frames, int& texW, int& texH) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(reinterpret_cast<const char*>(xml.data()), xml.size()) != tinyxml2::XML_SUCCESS) return false;
  auto* root = doc.FirstChildElement("plist");
  auto* top = root ? root->FirstChildElement("dict") : nullptr;
  auto* fr = DictValue(top, "frames");
  auto* meta = DictValue(top, "metadata");
  if (!fr || !meta) return false;
  auto size = Numbers(DictValue(meta, "size") ? DictValue(meta, "size")->GetText() : nullptr);
  if (size.size() != 2) return false;
  texW = int(size[0]);
  texH = int(size[1]);
  for (auto* k = fr->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
    auto* d = k->NextSiblingElement("dict");
    if (!d || !k->GetText()) return false;
    PlistFrame f;
    auto r = Numbers(DictValue(d, "frame") ? DictValue(d, "frame")->GetText() : nullptr);
    auto o = Numbers(DictValue(d, "offset") ? DictValue(d, "offset")->GetText() : nullptr);
    auto s = Numbers(DictValue(d, "sourceSize") ? DictValue(d, "sourceSize")->GetText() : nullptr);
    if (r.size() != 4 || o.size() != 2 || s.size() != 2) return false;
    f.x = int(r[0]); f.y = int(r[1]); f.w = int(r[2]); f.h = int(r[3]);
    f.ox = o[0]; f.oy = o[1];
    f.sw = int(s[0]); f.sh = int(s[1]);
    auto* rot = DictValue(d, "rotated");
    f.rotated = rot && std::strcmp(rot->Name(), "true") == 0;
    frames[k->GetText()] = f;
  }
  return true;
}

}  // namespace madeassets
