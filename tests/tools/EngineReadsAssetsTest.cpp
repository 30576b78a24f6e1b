// The engine's file layer finds the made assets by the game's names through
// the "Resources/" search path, and the ".cpt" read hook hands back plain bytes.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "tests/tools/MadeAssets.h"
#include "tools/assetmaker/Cipher.h"

namespace {

class EngineReadsAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* fu = ve::FileUtils::getInstance();
    fu->reset();
    fu->setAssetsRoot(madeassets::AssetsDir());
    fu->addSearchPath("Resources/");
    // The hook the game installs: names ending in ".cpt" are deciphered.
    fu->setReadHook([](const std::string& path, std::vector<unsigned char>& bytes) {
      if (path.size() < 5 || path.compare(path.size() - 4, 4, ".cpt") != 0) return true;
      return assetmaker::Unseal(bytes);
    });
  }
  void TearDown() override { ve::FileUtils::getInstance()->reset(); }
};

TEST_F(EngineReadsAssets, CptTwinsArriveAsPlainBytes) {
  auto* fu = ve::FileUtils::getInstance();
  const std::string list = fu->getStringFromFile("package.txt.cpt");
  EXPECT_EQ(list.rfind("Info {\nversion=", 0), 0u) << "the shipped list reads as its text form";
  EXPECT_NE(list.find("location=memory"), std::string::npos);
  const std::string en = fu->getStringFromFile("en.xml.cpt");
  EXPECT_NE(en.find("<key>font_name</key><string>font.ttf</string>"), std::string::npos);
  madeassets::Picture pic;
  EXPECT_TRUE(madeassets::DecodePng(fu->getDataFromFile("ui_common.png.cpt"), pic)) << "a sheet picture";
  EXPECT_TRUE(madeassets::DecodeJpeg(fu->getDataFromFile("Countryside/1.jpg.cpt"), pic)) << "a package picture";
  EXPECT_EQ(pic.width, 1200);
}

TEST_F(EngineReadsAssets, PlainFilesStayPlain) {
  auto* fu = ve::FileUtils::getInstance();
  std::vector<unsigned char> wav;
  ASSERT_TRUE(fu->getContents("click.wav", wav)) << "sounds are read plain";
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_TRUE(fu->isFileExist("x_mo.pkg")) << "packages are found by their plain names";
  EXPECT_FALSE(fu->isFileExist("package.txt")) << "the shipped list exists only as its twin";
}

}  // namespace
