// The host against the framework's own native entries: the answers travel
// through the game's event dispatcher and reach its listeners in the frame
// after they were handed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/PackageInfo.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/ServerAddress.h"
#include "host/Host.h"
#include "screens/CDailyPuzzle.h"
#include "services/CPushAppList.h"
#include "tests/support/TempDir.h"

TEST(HostFramework, AnswersReachTheGameThroughItsDispatcher)
{
    // The director, the file utilities and the platform handlers are shared by the whole process,
    // so what an earlier test left in them has to go before the host starts.
    ve::Director::getInstance()->reset();
    ve::FileUtils::getInstance()->reset();
    ve::platform::resetHandlers();
    // Comes after the director's reset: queued events follow the frames, and the listener below is
    // reached only through them.
    Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();

    testsupport::TempDir dir;
    vhost::HostOptions options;
    options.dataDir = dir.path() + "data";
    options.assetsDir = dir.path();
    options.language = "fr";
    vhost::Host host(options, vhost::GameLifecycle::defaults(), vhost::NativeSide::framework());
    host.setLogSink([](const std::string&) {});
    ASSERT_TRUE(host.start());

    EXPECT_EQ(CEnviroment::Instance()->GetWriteDir(), dir.path() + "data/writable/")
        << "the environment entry filled the game's environment";
    EXPECT_EQ(CEnviroment::Instance()->GetLanguage(), "fr");
    std::vector<std::string> paths = ve::FileUtils::getInstance()->getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Resources/"), paths.end())
        << "the environment call adds Resources/ (inside the assets folder) to the search paths";
    EXPECT_EQ(ve::FileUtils::getInstance()->getAssetsRoot(), dir.path());

    std::vector<std::string> got;
    long long frame = 0;
    // The listener notes parameter, text and frame number. It holds frame by reference, so the
    // number is the one at delivery and not the one at joining.
    Korvo::CEventId id = Korvo::CEventDispatcher::Instance()->Join(6, [&](unsigned param, void* data) {
        got.push_back(std::to_string(param) + ":" + static_cast<const char*>(data) + "@" + std::to_string(frame));
        return true;
    });
    // This frame runs with the counter at 0 and takes along what the start had queued. The command
    // is sent between frames, so its answer is due in frame 1; frames 2 and 3 would show a second
    // delivery.
    host.frame();
    ve::platform::messageBox("applist", "@cmd@");
    for (frame = 1; frame <= 3; ++frame) host.frame();
    // The dispatcher outlives this test while the listener refers to its local variables, so it
    // must leave before they go.
    Korvo::CEventDispatcher::Instance()->Leave(id);

    EXPECT_EQ(got, (std::vector<std::string>{"1:@1"}))
        << "event 6 with parameter 1 and an empty list, delivered once, in the next frame";

    // The host has put its own handlers and search paths into the shared engine; later tests must
    // not meet them.
    ve::Director::getInstance()->reset();
    ve::FileUtils::getInstance()->reset();
    ve::platform::resetHandlers();
}

// --server reaches every server of the game through the one platform setting:
// the package list and archives, the daily pictures and the promoted apps.
TEST(HostFramework, ServerOptionPointsEveryServerOfTheGameAtOneAddress)
{
    ve::Director::getInstance()->reset();
    ve::FileUtils::getInstance()->reset();
    ve::platform::resetHandlers();
    testsupport::TempDir dir;
    vhost::HostOptions options;
    options.dataDir = dir.path() + "data";
    options.assetsDir = dir.path();
    options.server = "http://127.0.0.1:9";  // stored only: no request is made
    {
        // The host lives only in this block. The addresses are built after it has gone, so the
        // test also shows that the server setting outlasts the host that made it.
        vhost::Host host(options, vhost::GameLifecycle::defaults(), vhost::NativeSide::framework());
        host.setLogSink([](const std::string&) {});
        ASSERT_TRUE(host.start());
    }
    PackageInfo package;
    package.name = "Birds";
    // (The package list asks PackageInfo's server.)
    const std::string urls[] = {package.GetUrl(), CDailyPuzzle::GetUrl(3), Korvo::CPushAppList::GetRequestUrl(0)};
    // The addresses above are finished strings, so the process-wide setting can be taken back
    // before they are compared. Left in place, it would point later tests at this address.
    ServerAddress::SetBase("");
    for (const std::string& url : urls)
        EXPECT_EQ(url.rfind("http://127.0.0.1:9/", 0), 0u) << "the given address answers: " << url;
    EXPECT_EQ(PackageInfo::GetServerBase(), BuildSettings::kPackageServer) << "\"\" restores the build settings";
    EXPECT_EQ(CDailyPuzzle::GetServerBase(), BuildSettings::kDailyServer);
    ve::Director::getInstance()->reset();
    ve::FileUtils::getInstance()->reset();
    ve::platform::resetHandlers();
}
