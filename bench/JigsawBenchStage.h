// What the benchmarks of a running 40 x 40 jigsaw share: a callback that ends
// nothing, a temporary folder of the run's own, the scene opened on picture 1 of
// the shipped package, and a 10 x 10 group joined so that a game has something
// to save or drag.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "framework/files/SaveWriter.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawSprite.h"
#include "shell/CSceneCallBack.h"
#include "tests/play/jigsaw/JigsawStage.h"

namespace bench_stage {

constexpr int kSide = 40;

class NoEnd : public CSceneCallBack {
public:
    void OnSceneEnd(ve::Scene*, int32_t, int32_t) override {}
};

// The engine's files on the made assets, as the game sees them; false without them.
inline bool UseAssets()
{
    auto* files = ve::FileUtils::getInstance();
    files->setAssetsRoot(BuildSettings::kAssetsDir);
    files->setSearchPaths({"Resources/"});
    Help::InstallResourceReadHook();
    return files->isFileExist("x_mo.pkg");
}

// A new temporary folder of this run's own ("vestro-<what>-..."), ending in "/";
// every one is removed at exit, once the save writer has written what it holds.
inline std::string RunFolder(const std::string& what)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("vestro-" + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    static std::vector<std::string> made;
    if (made.empty())
        std::atexit([] {
            SaveWriter::Drain();
            for (const std::string& f : made) std::filesystem::remove_all(f);
        });
    made.push_back(pattern);
    return pattern + "/";
}

// A running 40 x 40 scene in `folder` after `frames` frames of 1/60 s; null without
// the made assets or when it did not cut every piece.
// A new play scene of the current choice, built as the level screen's Start
// builds it and handed to the director (shown at the next frame).
inline Jigsaw::CPlayScene* ShowScene(NoEnd& callback)
{
    ve::Director* director = ve::Director::getInstance();
    auto* scene = new Jigsaw::CPlayScene(&callback);
    scene->autorelease();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    return scene;
}

inline Jigsaw::CPlayScene* OpenScene(NoEnd& callback, const std::string& folder, int frames = 60)
{
    if (!UseAssets() || folder.empty()) return nullptr;
    ve::FileUtils::getInstance()->createDirectory(folder);
    jigsaw_test::StageLandscape(folder, "bench");
    jigsaw_test::ChooseCountryside(kSide, 0);
    Jigsaw::CPlayScene* scene = ShowScene(callback);
    ve::Director* director = ve::Director::getInstance();
    for (int i = 0; i < frames; ++i) director->mainLoop(1.0f / 60);
    return scene->GetPieces().size() == kSide * kSide ? scene : nullptr;
}

// Joins the 10 x 10 block at the lower-left corner into one group; its father.
inline Jigsaw::JigsawSprite* JoinBlock(Jigsaw::CPlayScene* scene)
{
    Jigsaw::JigsawSprite* father = scene->GetCutter().At(0, 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            Jigsaw::JigsawSprite* p = scene->GetCutter().At(x, y);
            if (p != father) {
                p->setPosition(father->getPosition() + ve::Vec2(15.0f * x, 15.0f * y));
                scene->Connect(p, false);
            }
        }
    return father;
}

}  // namespace bench_stage
