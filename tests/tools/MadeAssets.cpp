/*
 * Turns the asset manifest into records the tests can query and points the engine's shared file
 * layer at the built asset tree. Manifest text passes through the tokenizer into records, which
 * the frame naming and the sheet loader then read. The fixture's setup has to run before sheets
 * are loaded, since loading goes through the root, search path and read hook it installs. Its
 * teardown resets the same singletons, because they outlive a single test.
 */
#include "tests/tools/MadeAssets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "framework/files/Help.h"

namespace tools_test {

std::string AssetsDir()
{
    std::string dir = BuildSettings::kAssetsDir;
    // With no configured directory the tree is looked for under the working directory, so the
    // result then depends on where the tests are started.
    if (dir.empty()) dir = (std::filesystem::current_path() / "assets").string();
    return dir;
}
std::string ResourcesDir() { return AssetsDir() + "/Resources"; }
std::string ManifestPath() { return std::string(BuildSettings::kSourceDir) + "/tools/assets/manifest.txt"; }

std::string ManifestLine::get(const std::string& key, const std::string& fallback) const
{
    auto it = look.find(key);
    return it == look.end() ? fallback : it->second;
}

namespace {

// Blank-separated tokens; a double-quoted run belongs to its token without the quotes.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> out;
    std::string tok;
    // "any" marks that a token has begun, which an empty tok can't show: a bare pair of quotes
    // still yields an empty token, while a run of blanks yields none. The input look="a b" becomes
    // the single token look=a b.
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size())
                tok += line[++i];
            else if (c == '"')
                quoted = false;
            else
                tok += c;
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any) out.push_back(tok);
            tok.clear();
            any = false;
        } else {
            tok += c;
            any = true;
        }
    }
    if (any) out.push_back(tok);
    return out;
}

}  // namespace

std::vector<ManifestLine> ReadManifest()
{
    std::vector<ManifestLine> out;
    std::ifstream in(ManifestPath());
    std::string text, sheet;
    while (std::getline(in, text)) {
        const size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        const auto tok = Tokens(text);
        if (tok.size() < 3) continue;
        ManifestLine l;
        l.name = tok[0];
        l.kind = tok[1];
        // "-" leaves the size at 0 x 0. "64x32" gives 64 and 32, as atoi stops at the x, and a
        // lone "64" means a square.
        if (tok[2] != "-") {
            l.width = std::atoi(tok[2].c_str());
            const size_t x = tok[2].find('x');
            l.height = x == std::string::npos ? l.width : std::atoi(tok[2].c_str() + x + 1);
        }
        for (size_t i = 3; i < tok.size(); ++i) {
            // The split is at the first '=', so a value may itself contain one. A repeated key
            // keeps its last value.
            const size_t eq = tok[i].find('=');
            if (eq != std::string::npos) l.look[tok[i].substr(0, eq)] = tok[i].substr(eq + 1);
        }
        // Membership comes from file order: a line belongs to the nearest sheet line above it, and
        // a sheet's own field stays empty.
        if (l.kind == "sheet")
            sheet = l.name;
        else
            l.sheet = sheet;
        out.push_back(l);
    }
    return out;
}

std::vector<std::string> FrameNames(const ManifestLine& l)
{
    std::vector<std::string> names;
    auto count = [&](const char* key, int fallback) { return std::atoi(l.get(key, std::to_string(fallback)).c_str()); };
    if (l.kind == "button") {
        for (int s = 1; s <= 3; ++s) names.push_back(l.name + std::to_string(s));
        if (l.get("plain") == "yes") names.push_back(l.name);
    } else if (l.kind == "switch") {
        for (int s = 1; s <= count("states", 2); ++s) names.push_back(l.name + std::to_string(s));
    } else if (l.kind == "seq") {
        for (int s = 1; s <= count("count", 2); ++s) names.push_back(l.name + "-" + std::to_string(s));
    } else if (l.kind == "bar") {
        names = {l.name + "1", l.name + "2"};
    } else if (l.kind == "thumbs") {
        for (int i = 0; i < count("count", 16); ++i) names.push_back(l.name + std::to_string(i));
    } else if (l.kind == "frame" || l.kind == "scenethumb") {
        names.push_back(l.name);
    }
    // The length test comes first because size() - 4 would wrap around for shorter names. A name
    // already ending in ".png" is left as it is.
    for (auto& n : names)
        if (n.size() < 4 || n.compare(n.size() - 4, 4, ".png") != 0) n += ".png";
    return names;
}

bool ReadRaw(const std::string& path, Bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    // False means the file could not be opened, and out is then untouched; an empty file gives
    // true and no bytes.
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void MadeAssetsTest::SetUp()
{
    ve::Director::getInstance()->reset();
    auto* files = ve::FileUtils::getInstance();
    files->reset();
    files->setAssetsRoot(AssetsDir());
    files->setSearchPaths({"Resources/"});
    Help::InstallResourceReadHook();
    ASSERT_TRUE(files->isDirectoryExist(ResourcesDir())) << "the build makes the asset tree in " << ResourcesDir();
}

void MadeAssetsTest::TearDown()
{
    ve::Director::getInstance()->reset();
    ve::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ve::FileUtils::getInstance()->reset();
}

bool MadeAssetsTest::LoadAllSheets()
{
    bool ok = true;
    auto* cache = ve::SpriteFrameCache::getInstance();
    for (const auto& l : ReadManifest()) {
        if (l.kind != "sheet") continue;
        const bool loaded = cache->addSpriteFramesWithFile(
            Help::GetPlistFileName(l.name + ".plist"), Help::GetCryptFileName(l.name + "." + l.get("format", "png")));
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every sheet that fails
        // to load.
        EXPECT_TRUE(loaded) << "the sheet " << l.name << " loads through the frame cache";
        ok = ok && loaded;
    }
    return ok;
}

}  // namespace tools_test
