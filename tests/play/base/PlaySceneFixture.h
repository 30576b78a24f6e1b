// Shared fixture of the play-scene tests: the running 960 x 640 scene of the
// widget tests, the stand-in assets made by the build as the engine's assets
// (the play sheets in the frame cache), a temporary folder that is the
// environment's external and writable folder, the current choice on a shipped
// package, and a small play scene of a test-only mode that drives the base:
// its save payload is one byte per piece.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "data/PackageData.h"
#include "engine/base/Log.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/platform/Platform.h"
#include "framework/platform/CEnviroment.h"
#include "play/base/CPlaySceneBase.h"
#include "shell/CSceneCallBack.h"
#include "tests/support/RawFiles.h"
#include "tests/ui/UiFixture.h"

namespace play_scene_test {

// Records every scene end a scene reports.
class SceneEnds : public CSceneCallBack {
public:
    void OnSceneEnd(ve::Scene*, int32_t sceneId, int32_t argument) override { ends.emplace_back(sceneId, argument); }
    std::vector<std::pair<int, int>> ends;
};

// The test-only mode: a puzzle of side x side pieces, each a byte.
class TestPlayScene : public CPlaySceneBase {
public:
    TestPlayScene(CSceneCallBack* callback, bool boardLocked, int background)
        : CPlaySceneBase(callback, boardLocked, background), pieces(static_cast<size_t>(GetRows() * GetRows()), 1)
    {
        loaded = Load();
    }
    void Save() override
    {
        ++saveCalls;
        if (!IsWon()) WriteSave(pieces);
    }
    bool Load() override
    {
        SaveHeader header;
        std::vector<uint8_t> payload;
        if (!ReadSave(header, payload)) return false;
        if (payload.size() != pieces.size()) {
            ve::log("test save: payload of %zu bytes for %zu pieces", payload.size(), pieces.size());
            return false;
        }
        pieces = payload;
        RestoreClock(header);
        return true;
    }
    void OnDoubleClickBoard() override { ++doubleTaps; }
    bool CanShare() const override { return share; }
    bool CreateShareFile(const std::string& path) override
    {
        shareFiles.push_back(path);
        return share && testsupport::WriteRaw(path, std::string("picture"));
    }
    void ShowPuzzles(bool show) override { puzzlesShown.push_back(show); }

    std::vector<uint8_t> pieces;
    bool loaded = false;
    bool share = false;
    int saveCalls = 0;
    int doubleTaps = 0;
    std::vector<std::string> shareFiles;
    std::vector<bool> puzzlesShown;
};

class PlaySceneTest : public ui_test::UiScene {
protected:
    void SetUp() override
    {
        // The options install their own orientation query when first built;
        // build them first so the fixture's landscape query stays.
        CGOptions::Instance();
        ui_test::UiScene::SetUp();
        CGOptions::Instance()->SetFileName("options.dat");  // written into this test's folder
        ve::FileUtils* files = ve::FileUtils::getInstance();
        files->setAssetsRoot(BuildSettings::kAssetsDir);
        CEnviroment::Instance()->Init(dir.path().c_str(), dir.path().c_str(), "com.vestro.puzzle", "user1",
                                      "com.vestro.puzzle", "en");
        ASSERT_TRUE(files->isDirectoryExist(std::string(BuildSettings::kAssetsDir) + "/Resources"))
            << "the build makes the stand-in assets";
        for (const char* sheet : {"ui_common", "ui_play", "ui_text_en"}) {
            ASSERT_TRUE(ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                Help::GetPlistFileName(std::string(sheet) + ".plist"),
                Help::GetCryptFileName(std::string(sheet) + ".png")))
                << sheet;
        }
        ve::platform::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            if (title == "@cmd@") commands.push_back(text);
        });
        CGStorageData::Instance()->Reset();
        CGStorageData::Instance()->SetFileName(dir.file("save.dat").c_str());
        Choose(0, 6, 3);
    }
    void TearDown() override
    {
        ve::platform::setMessageBoxHandler(nullptr);
        CGStorageData::Instance()->SetFileName("");
        ui_test::UiScene::TearDown();
    }

    // The current choice: the shipped package "Countryside", mode, side, picture.
    static void Choose(int mode, int side, int picture, int paramEx = 0)
    {
        CLocalPackageData shipped;
        shipped.Load();
        const PackageInfo* package = shipped.Find("Countryside");
        ASSERT_NE(package, nullptr) << "the shipped list names the package";
        CLocalPackageData::Instance().Add(*package);  // registry entries lead to installed packages
        CGData& choice = CGData::Instance();
        choice.SetPackage(*package);
        choice.SetMode(mode);
        choice.SetPieceCount(side);
        choice.SetLevel(picture);
        choice.SetParamEx(paramEx);
    }

    // A test scene shown by the director (it has entered after one frame).
    TestPlayScene* Show(bool boardLocked = false, int background = 0)
    {
        auto* play = new TestPlayScene(&ends, boardLocked, background);
        play->autorelease();
        director->replaceScene(play);
        Step();
        return play;
    }

    // Whether a command beginning with `prefix` was sent.
    bool Sent(const std::string& prefix) const
    {
        for (const std::string& c : commands)
            if (c.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }

    SceneEnds ends;
    std::vector<std::string> commands;
};

}  // namespace play_scene_test
