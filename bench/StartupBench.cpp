// The game's start-up: from the launch (the scene manager's start-up sequence and
// the splash) to the moment every sprite sheet of "res.txt" has loaded, headless,
// with the build's asset tree. Beside it: the time to read (and decipher) the same
// files, which bounds what the start-up can reach.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/CRemotePackageData.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"
#include "engine/platform/Platform.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/files/IniMgr.h"
#include "framework/image/AsyncLoadMgr.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/ServerAddress.h"
#include "services/CPushAppList.h"
#include "shell/CCompanyScene.h"
#include "shell/CSceneMgr.h"

namespace {

const char* const kAppId = "com.vestro.puzzle";

// A private folder for the game's files, the build's assets, and no network:
// the list downloads of the start-up go to a closed loopback port.
void Prepare()
{
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/vestro-startup-XXXXXX";
        folder = std::string(mkdtemp(pattern)) + "/";
    }
    ve::FileUtils* files = ve::FileUtils::getInstance();
    files->setAssetsRoot(BuildSettings::kAssetsDir);
    files->setWritablePath(folder);
    Help::InstallResourceReadHook();
    ve::platform::setMessageBoxHandler([](const std::string&, const std::string&) {});  // commands go nowhere
    CEnviroment::Instance()->Init(folder.c_str(), folder.c_str(), kAppId, "user1", kAppId, "en");
    ServerAddress::SetBase("http://127.0.0.1:9");
    ve::View* view = ve::Director::getInstance()->getView();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960);
    ve::Director::getInstance()->onFrameSizeChanged();
}

// Nothing cached from the previous run.
void Forget()
{
    ve::Director::getInstance()->reset();
    ve::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ve::TextureCache::getInstance()->removeAllTextures();
    Korvo::CIniMgr::Instance().DelPackage("config.pkg");
    Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
}

// The files the start-up reads: the logo sheet, the list, and its sheets.
std::vector<std::string> StartupFiles()
{
    std::vector<std::string> names = {"company.plist.cpt", "company.png.cpt", "config.pkg"};
    std::shared_ptr<CIni> list = Korvo::CIniMgr::Instance().Get("res.txt", "config.pkg");
    for (const CCompanyScene::Sheet& sheet : CCompanyScene::ReadSheets(*list, "en")) {
        names.push_back(sheet.plist);
        names.push_back(sheet.picture);
    }
    return names;
}

void BM_StartUp(benchmark::State& state)
{
    Prepare();
    const size_t sheets = StartupFiles().size() / 2 - 1;
    ve::Director* director = ve::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        Forget();
        const int before = CAsyncLoadMgr::Instance()->GetTotalCount();
        state.ResumeTiming();

        auto manager = std::make_unique<CSceneMgr>();
        manager->Run();
        // Frames as fast as they come until the list's sheets are counted and loaded.
        while (static_cast<size_t>(CAsyncLoadMgr::Instance()->GetTotalCount() - before) < sheets ||
               !CAsyncLoadMgr::Instance()->IsCompleted()) {
            director->mainLoop(1.0f / 60.0f);
        }

        state.PauseTiming();
        director->reset();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["sheets"] = static_cast<double>(sheets);
}

void BM_ReadStartupFiles(benchmark::State& state)
{
    Prepare();
    const std::vector<std::string> names = StartupFiles();
    ve::FileUtils* files = ve::FileUtils::getInstance();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& name : names) {
            std::vector<unsigned char> data;
            files->getContents(files->fullPathForFilename(name), data);  // deciphered by the read hook
            bytes += data.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_StartUp)->Name("Startup/LaunchToSheetsLoaded")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStartupFiles)->Name("Startup/ReadTheSameFiles")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
