// The stand-in asset tree made by the build, as the tool tests see it: where it
// is, what the manifest asks for, and a fixture that points the engine's file
// layer at it the way the game does (search path "Resources/", the ".cpt" read
// hook installed). Test helpers; main thread.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tools_test {

using Bytes = std::vector<unsigned char>;

std::string AssetsDir();     // <build>/assets
std::string ResourcesDir();  // <build>/assets/Resources
std::string ManifestPath();  // <source>/tools/assets/manifest.txt

// One asset line of the manifest: "name kind size key=value...".
struct ManifestLine {
    std::string name, kind, sheet;  // sheet: the sheet a frame line belongs to
    int width = 0, height = 0;
    std::map<std::string, std::string> look;
    std::string get(const std::string& key, const std::string& fallback = "") const;
};
// The manifest's asset lines in file order (empty when it cannot be read).
std::vector<ManifestLine> ReadManifest();

// The frame names a frame line stands for, by the rules in the manifest's
// head: button N1..N3 (and N with plain=yes), switch N1..Nk, seq N-1..N-k,
// bar N1 and N2, thumbs N0..N(count-1), frame and scenethumb N; ".png" added.
std::vector<std::string> FrameNames(const ManifestLine& line);

// The bytes of a file as it lies on disk (no lookup, no deciphering).
bool ReadRaw(const std::string& path, Bytes& out);

// Every test of the made tree: the engine's files resolve under the assets
// root through "Resources/" and ".cpt" names arrive deciphered, as in the game.
class MadeAssetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds every sheet of the manifest to the frame cache, as the splash does:
    // list N.plist.cpt with the picture N.png.cpt. False (with a failure) when one does not load.
    bool LoadAllSheets();
};

}  // namespace tools_test
