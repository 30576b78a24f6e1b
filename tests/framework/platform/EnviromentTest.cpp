/*
 * Checks how start-up values, screen reports and messages from the platform side reach the game.
 * Direct calls and the native entry functions write to the same CEnviroment singleton, so values
 * outlive a test and a test first sets what it is going to check. Messages take a queued path and
 * arrive when CCallOnEveryFrame is updated, while the renderer event is dispatched inside the call
 * that raises it. Handlers that capture a test's locals by reference have to be gone before those
 * locals are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventListener.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/NativeEntries.h"

namespace {
// Only the two bytes together separate identifiers; a lone 0x01 is ordinary text, as the last
// splitting case shows.
const std::string kSep = "\x01\x02";
}

TEST(Enviroment, UserIdentifierSplitting)
{
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    // Each part loses its surrounding ASCII whitespace, and a part left blank becomes the word
    // "empty" unless it is the last one, which is dropped. So "a", two separators and " b " give
    // "a", "empty", "b", while " id1 " and one separator give just "id1". The bytes C2 A0 (a UTF-8
    // no-break space) are not trimmed. The literal with 0x01 is written in two pieces because a
    // "b" directly after \x01 would be read as another hex digit.
    const std::vector<Case> cases = {
        {"", {}},
        {" id1 " + kSep, {"id1"}},
        {kSep + "id2", {"empty", "id2"}},
        {"a" + kSep + kSep + " b ", {"a", "empty", "b"}},
        {"\t\r\nx y\n" + kSep + "z", {"x y", "z"}},
        {"  " + kSep + "z", {"empty", "z"}},
        {"solo", {"solo"}},
        {"\xC2\xA0id\xC2\xA0", {"\xC2\xA0id\xC2\xA0"}},
        {"a\x01"
         "b",
         {"a\x01"
          "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CEnviroment::SplitUserIds(c.text), c.ids) << "identifier text \"" << c.text << "\"";
    }
}

TEST(Enviroment, InitStoresFoldersWithTheSlashRule)
{
    CEnviroment* env = CEnviroment::Instance();
    ve::FileUtils::getInstance()->reset();  // search paths as a fresh start has them
    // Counted after the reset, because the check below is relative: Init must add exactly one path
    // to whatever the reset leaves.
    const std::size_t pathsBefore = ve::FileUtils::getInstance()->getSearchPaths().size();
    // The order is external folder, write folder, package name, identifier text, app id, language.
    // "/sdcard" lacks its final slash and "/data/x/" has one, so both sides of the slash rule are
    // covered.
    env->Init("/sdcard", "/data/x/", "com.example.game", (" id1 " + kSep + "id2").c_str(), "com.example.app", "de");
    EXPECT_EQ(env->GetExternalStorageDir(), "/sdcard/");
    EXPECT_EQ(env->GetWriteDir(), "/data/x/") << "a folder already ending in / is kept";
    EXPECT_EQ(env->GetPackageName(), "com.example.game");
    EXPECT_EQ(env->GetAppID(), "com.example.app");
    EXPECT_EQ(env->GetLanguage(), "de");
    EXPECT_EQ(env->GetUserID(), "id1");
    EXPECT_EQ(env->GetUserIDs(), (std::vector<std::string>{"id1", "id2"}));
    EXPECT_EQ(env->GetResourcePath(), "Resources/");
    // Built from the stored external folder, the package name and a closing slash, so it relies on
    // the slash already added to "/sdcard".
    EXPECT_EQ(env->GetSelfStorageDir(), "/sdcard/com.example.game/");
    EXPECT_EQ(env->GetWritableFile("save.dat"), "/data/x/save.dat");
    const auto paths = ve::FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), pathsBefore + 1);
    // Looks for the folder name inside the entry, so the test holds whether or not the stored path
    // has a prefix.
    EXPECT_NE(paths.back().find("Resources/"), std::string::npos) << "the resource path is appended last";
    EXPECT_FALSE(ve::FileUtils::getInstance()->isPopupNotify());

    // A second Init replaces the identifiers of the first instead of adding to them: the list goes
    // from two entries to none.
    env->Init("", "", "p", "", "p", "en");
    EXPECT_EQ(env->GetExternalStorageDir(), "") << "an empty folder stays empty";
    EXPECT_TRUE(env->GetUserIDs().empty());
    EXPECT_EQ(env->GetUserID(), BuildSettings::kDefaultUserId) << "no identifier: the build's default";
}

TEST(Enviroment, BannerHeightIsReportedPlusTwo)
{
    std::vector<std::string> lines;
    // The handler writes to a local vector through a reference, so it is removed below before any
    // ASSERT can leave the test early.
    ve::platform::setLogHandler([&](const std::string& line) { lines.push_back(line); });
    CEnviroment* env = CEnviroment::Instance();
    nativeSetScreenSize(1280, 720, 0);
    EXPECT_EQ(env->GetSmartBannerHeight(), 2) << "no banner reported";
    nativeSetScreenSize(1280, 720, 100);
    ve::platform::setLogHandler(nullptr);
    EXPECT_EQ(env->GetSmartBannerHeight(), 102);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("CEnviroment::SetSmartBannerHeight h=100"), std::string::npos) << lines.back();
    EXPECT_EQ(env->IsHd(), 1);
}

TEST(NativeEntries, EnvironmentNeedsAllFiveStrings)
{
    // The fourth string is the identifier text. There is no separate app id here, unlike in Init.
    nativeSetEnviroment("/ext", "/w", "pkg.one", "u1", "fr");
    EXPECT_EQ(CEnviroment::Instance()->GetAppID(), "pkg.one") << "the package name doubles as the app id";
    // One null among the five rejects the whole call, so the valid "/other" and "it" must not be
    // stored either.
    nativeSetEnviroment("/other", "/w2", "pkg.two", nullptr, "it");
    EXPECT_EQ(CEnviroment::Instance()->GetExternalStorageDir(), "/ext/") << "a missing string changes nothing";
    EXPECT_EQ(CEnviroment::Instance()->GetLanguage(), "fr");
}

TEST(NativeEntries, NullMessageIsDroppedEmptyOneDeliveredNextFrame)
{
    std::vector<std::string> texts;
    Korvo::CEventListener l(1201);
    l.Join([&](unsigned param, void* data) {
        // The text is joined as a C string, so a null delivered here would be undefined behaviour;
        // the entry has to drop it before it is queued.
        texts.push_back(std::to_string(param) + "[" + static_cast<const char*>(data) + "]");
        return true;
    });
    nativeOnMessage(1201, 1, nullptr);
    nativeOnMessage(1201, 2, "");
    nativeOnMessage(1201, 3, "/pics/a.jpg");
    EXPECT_TRUE(texts.empty()) << "messages wait for the next frame";
    // One update delivers everything queued, in the order it was sent.
    Korvo::CCallOnEveryFrame::Instance()->update(0.016f);
    EXPECT_EQ(texts, (std::vector<std::string>{"2[]", "3[/pics/a.jpg]"}))
        << "the null text is dropped; the empty text arrives as an empty string";
}

TEST(NativeEntries, ScreenSizeGoesToTheInstalledHandler)
{
    // Static because a lambda without captures can reach no ordinary local variable.
    static int seen[2];
    NativeEntries::SetScreenSizeHandler([](int w, int h) {
        seen[0] = w;
        seen[1] = h;
    });
    nativeSetScreenSize(2220, 1080, 50);
    // Leaves no handler installed, so a test that depends on one must install it itself.
    NativeEntries::SetScreenSizeHandler(nullptr);
    EXPECT_EQ(seen[0], 2220);
    EXPECT_EQ(seen[1], 1080);
    // 50 + 2: the banner height is stored even though the handler installed above ignores it.
    EXPECT_EQ(CEnviroment::Instance()->GetSmartBannerHeight(), 52);
}

TEST(Enviroment, RendererRecreationIsDispatchedAsEvent256BeforeTheEnginesOwnWork)
{
    std::vector<std::string> order;
    Korvo::CEventListener listener(256);
    listener.Join([&order](unsigned int param, void* data) {
        order.push_back("event 256 param " + std::to_string(param) + (data ? " data" : " null"));
        return false;
    });
    // The returned number is the handle for removal; the lambda refers to the local vector and
    // must not stay registered after the test.
    const int engineListener = ve::platform::addRendererRecreatedListener([&order] { order.push_back("engine"); });
    ve::platform::onRendererRecreated();
    ve::platform::removeRendererRecreatedListener(engineListener);
    ASSERT_EQ(order.size(), 2u) << "the library installs the hook when it is loaded";
    EXPECT_EQ(order[0], "event 256 param 0 null") << "dispatched at once, synchronously";
    EXPECT_EQ(order[1], "engine");
}
