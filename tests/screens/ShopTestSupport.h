// Shared set-up of the shop, trash, more-apps and start-screen tests: the made
// asset tree as the game's assets, fresh external and writable folders, the
// server addresses pointed at a loopback test server, the sprite sheets the
// screens draw from, a director running a 960 x 640 or 640 x 960 frame shown
// one to one, the commands and platform message boxes the game sends, and a
// scene callback that records how a screen ended. Main (test) thread.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/CGOptions.h"
#include "data/CRemotePackageData.h"
#include "data/PackageData.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "framework/platform/ServerAddress.h"
#include "services/CPushAppList.h"
#include "shell/CBaseScene.h"
#include "shell/CSceneCallBack.h"
#include "tests/support/FramePump.h"
#include "tests/support/GameTest.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/RawFiles.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"

namespace shop_test {

inline const std::string kAppId = "com.vestro.puzzle";

// How a screen ended.
class RecordingCallBack : public CSceneCallBack {
public:
    void OnSceneEnd(ve::Scene*, int32_t sceneId, int32_t argument) override
    {
        ++ends;
        lastId = sceneId;
        lastArgument = argument;
    }
    int ends = 0;
    int lastId = -1;
    int lastArgument = -1;
};

// One platform message box: a command when the title is "@cmd@".
struct Sent {
    std::string text;
    std::string title;
};

inline std::string AssetsDir() { return BuildSettings::kAssetsDir; }
inline std::string ServerTreeDir() { return AssetsDir() + "/Server"; }
inline std::string ScreenshotDir() { return testsupport::ScreenshotFolder("shop"); }

// A server package descriptor as the server list gives it.
inline PackageInfo ServerEntry(const std::string& name, int version, int count, int hd = 0)
{
    PackageInfo info;
    info.name = name;
    info.version = version;
    info.count = count;
    info.hd = hd;
    info.location = "sdcard";
    return info;
}

class ShopFixture : public testsupport::GameTest {
protected:
    // The sheets the screens draw from (the splash loads them in the game).
    static constexpr const char* kSheets[] = {"ui_common", "ui_level", "ui_title", "ui_text_en"};

    void SetUp() override
    {
        GameTest::SetUp();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        files->setAssetsRoot(AssetsDir());
        files->setSearchPaths({"Resources/"});
        Help::InstallResourceReadHook();
        ASSERT_TRUE(files->isDirectoryExist(AssetsDir() + "/Resources")) << "the build makes the asset tree";
        testsupport::MakeDir(dir.file("external"));
        testsupport::MakeDir(dir.file("write"));
        files->setWritablePath(dir.file("write/"));
        CEnviroment::Instance()->Init(dir.file("external").c_str(), dir.file("write").c_str(), kAppId.c_str(),
                                      "player42", kAppId.c_str(), "en");
        for (const char* folder : {"Info", "More", "Images", "OwnPicture"}) testsupport::MakeDir(X() + folder);
        StartServer("");
        ve::platform::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            sent.push_back({text, title});
        });
        for (const char* sheet : kSheets) {
            ASSERT_TRUE(ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                Help::GetPlistFileName(std::string(sheet) + ".plist"),
                Help::GetCryptFileName(std::string(sheet) + ".png")))
                << sheet;
        }
        // The catalogues, emptied for this test's folders.
        CRemotePackageData::Instance().Reset();
        CLocalPackageData::Instance().Reset();
        CTrashPackageData::Instance()->Reset();
        CTrashPackageData::Instance()->Load();
        // The layout follows the options, as in the game (other fixtures may have
        // put their own query in place).
        Globaldef::SetLandscapeQuery([] { return CGOptions::Instance()->GetLandscapeMode(); });
        SetLandscape(true);
    }

    void TearDown() override
    {
        // The screens go before the catalogues they show.
        ve::Director::getInstance()->reset();
        SetLandscapeOption(true);
        // The catalogues as the game would load them, for the tests that follow.
        CRemotePackageData::Instance().Reset();
        CRemotePackageData::Instance().Load();
        CLocalPackageData::Instance().Reset();
        CLocalPackageData::Instance().Load();
        CTrashPackageData::Instance()->Reset();
        CTrashPackageData::Instance()->Load();
        GameTest::TearDown();
    }

    // A loopback server (serving the folder, when given, for paths it has no
    // file of its own for) that every server address of the game points at.
    // Without the tree a list request of the catalogue, whenever it is made,
    // finds nothing and changes nothing.
    void StartServer(const std::string& root)
    {
        server.reset();
        server = std::make_unique<testsupport::HttpTestServer>(root);
        ServerAddress::SetBase(server->baseUrl());
    }
    void ServeTree() { StartServer(ServerTreeDir()); }

    // The external writable folder (ends with "/").
    std::string X() const { return dir.file("write/"); }

    static void SetLandscapeOption(bool landscape)
    {
        if (CGOptions::Instance()->GetLandscapeMode() != landscape) CGOptions::Instance()->ToggleLandscapeMode();
    }
    // The option and a frame of the orientation's design size, shown one to one.
    void SetLandscape(bool landscape)
    {
        SetLandscapeOption(landscape);
        host = testsupport::RunSceneShownOneToOne(landscape ? 960 : 640, landscape ? 640 : 960);
    }
    // Shows the screen (owned by the director from then on) and runs a frame.
    void Show(ve::Scene* scene)
    {
        ve::Director::getInstance()->replaceScene(scene);
        Frames(2);
    }
    static void Frames(int n, float dt = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i) ve::Director::getInstance()->mainLoop(dt);
    }
    static bool PumpUntil(const std::function<bool()>& done, int frames = 1500)
    {
        return testsupport::PumpFrames(done, frames, 4);
    }
    // Writes the frame drawn last as build/screenshots/shop/<name>.png.
    static void Screenshot(const std::string& name)
    {
        Frames(1);
        const std::string path = ScreenshotDir() + name + ".png";
        ASSERT_TRUE(ve::Director::getInstance()->getRenderer()->savePNG(path)) << path;
    }

    // A touch fed to a scene as the touch dispatch would: down at `at`, moved
    // to `to`, lifted there. False when the scene refused it.
    static bool Drag(CBaseScene* scene, const ve::Vec2& at, const ve::Vec2& to)
    {
        ve::Touch touch(0);
        touch.setTouchInfo(at, at);
        if (!scene->onTouchBegan(&touch, nullptr)) return false;
        touch.moveTo(to, to);
        scene->onTouchMoved(&touch, nullptr);
        scene->onTouchEnded(&touch, nullptr);
        return true;
    }
    static bool Tap(CBaseScene* scene, const ve::Vec2& at) { return Drag(scene, at, at); }

    std::vector<std::string> Commands() const
    {
        std::vector<std::string> out;
        for (const Sent& s : sent)
            if (s.title == "@cmd@") out.push_back(s.text);
        return out;
    }
    bool SentCommand(const std::string& text) const
    {
        for (const std::string& c : Commands())
            if (c == text) return true;
        return false;
    }
    // "analytics_event" with its three values.
    static std::string Event(const std::string& category, const std::string& action, const std::string& label)
    {
        return "analytics_event\x01\x02" + category + "\x01\x03" + action + "\x01\x03" + label;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::HttpTestServer> server;
    std::vector<Sent> sent;
    RecordingCallBack callback;
    ve::Scene* host = nullptr;
};

}  // namespace shop_test
