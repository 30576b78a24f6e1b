/*
 * Checks the splash scene in two layers. The static parts come first: Decide, which turns a
 * countdown and the load counts into a bar value and an end flag, and ReadSheets, which turns a
 * resource list into sheet file names. The remaining tests create real splashes and follow them
 * through the asynchronous loader, the timer and the go-ahead event to the reported end. Loader
 * waits and game time are separate here: WaitForLoader waits for answers, while Run and Step move
 * the clock that drives the fade-in and the ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/CEventDispatcher.h"
#include "framework/events/CEventListener.h"
#include "framework/events/CTimerMgr.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/image/AsyncLoadMgr.h"
#include "shell/CCompanyScene.h"
#include "shell/CSceneCallBack.h"
#include "tests/shell/ShellFixture.h"
#include "ui/CProgressBar.h"

namespace {

using Sheet = CCompanyScene::Sheet;

// Stores the scene pointer beside the id and argument so that a test can check which scene ended.
// The pointer is not retained and is meant for comparison only.
struct EndRecorder : CSceneCallBack {
    void OnSceneEnd(ve::Scene* scene, int32_t id, int32_t argument) override { ends.push_back({scene, id, argument}); }
    struct End {
        ve::Scene* scene;
        int32_t id, argument;
    };
    std::vector<End> ends;
};

// Parses a list straight from memory, so the section rules can be tested without a file.
CIni ListOf(const std::string& text)
{
    CIni list;
    list.Load(text.data(), static_cast<int>(text.size()));
    return list;
}

// Gives the encrypted file names of a sheet: "ui_title" with "jpg" becomes "ui_title.plist.cpt"
// and "ui_title.jpg.cpt".
Sheet SheetOf(const std::string& name, const std::string& format)
{
    return {name + ".plist.cpt", name + "." + format + ".cpt"};
}

}  // namespace

TEST(CompanySceneTick, DecidesTheBarAndTheEnd)
{
    struct Case {
        int countdown, done, total;
        bool ready;
        int bar;
        bool finish;
        const char* why;
    };
    // In the first three ticks the bar is 100 * done / (total * (countdown - 1)), truncated. With
    // 3 of 6 loaded that is 300 / 18 = 16, then 300 / 12 = 25, then 300 / 6 = 50. From countdown 1
    // down it is the plain percentage, for example 400 / 8 = 50, and -1 goes with an end at that
    // stage. An early end still carries the scaled value, such as 600 / 18 = 33.
    const Case cases[] = {
        {4, 3, 6, false, 16, false, "first tick: 300 / 18 truncated"},
        {3, 3, 6, false, 25, false, "second tick: half of the progress"},
        {2, 3, 6, false, 50, false, "third tick: all of it"},
        {4, 6, 6, false, 33, false, "loaded but no go-ahead: waits in the first three ticks"},
        {4, 6, 6, true, 33, true, "loaded with the go-ahead: ends early"},
        {2, 5, 6, true, 83, false, "go-ahead but not loaded"},
        {1, 6, 6, false, -1, true, "fourth tick: ends once loaded, ready or not"},
        {1, 3, 6, false, 50, false, "fourth tick, not loaded: the real progress"},
        {0, 4, 8, true, 50, false, "later ticks go on the same way"},
        {4, 0, 0, false, 0, false, "no counted loads: a division by 0 gives 0"},
        {4, 0, 0, true, 0, true, "no counted loads count as complete"},
        {1, 0, 0, false, -1, true, "no counted loads end at the fourth tick"},
    };
    for (const Case& c : cases) {
        const CCompanyScene::Tick tick = CCompanyScene::Decide(c.countdown, c.done, c.total, c.ready);
        EXPECT_EQ(tick.bar, c.bar) << c.why;
        EXPECT_EQ(tick.finish, c.finish) << c.why;
    }
}

TEST(CompanySceneList, ReadsTheSheetsOfTheLanguage)
{
    // The text covers the format rules: a format after a comma belongs to the name before it, and
    // a missing or empty one means png. In "fr" the format stands on a line of its own, which
    // makes it a record without a name, so reading stops there and ui_after is never listed.
    const std::string text = "resource {\n name=ui_common\n name=ui_title, format=jpg\n name=ui_play, format=\n}\n"
                             "en {\n name=ui_text_en\n}\n"
                             "de {\n}\n"
                             "fr {\n name=ui_text_fr\n format=png\n name=ui_after\n}\n";
    CIni list = ListOf(text);
    // The sheets of the resource section are expected first for every language, followed by those
    // of the language section. The comparison covers the order too.
    const std::vector<Sheet> common = {SheetOf("ui_common", "png"), SheetOf("ui_title", "jpg"),
                                       SheetOf("ui_play", "png")};
    struct Case {
        const char* language;
        std::vector<Sheet> extra;
        const char* why;
    };
    const Case cases[] = {
        {"en", {SheetOf("ui_text_en", "png")}, "the language's own section"},
        {"it", {SheetOf("ui_text_en", "png")}, "a missing section falls back to en"},
        {"de", {}, "an empty section loads nothing and does not fall back"},
        {"fr", {SheetOf("ui_text_fr", "png")}, "a record without a name ends the section"},
    };
    for (const Case& c : cases) {
        std::vector<Sheet> expected = common;
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(CCompanyScene::ReadSheets(list, c.language), expected) << c.why;
    }
    CIni empty;
    EXPECT_TRUE(CCompanyScene::ReadSheets(empty, "en").empty()) << "a missing list loads nothing";
}

// The tests above call static functions and need no engine. Those below build scenes and use the
// loader, so they take the shared fixture.
class CompanySceneTest : public shell_test::ShellTest {};

TEST_F(CompanySceneTest, TheGoAheadIsConsumedOnce)
{
    int reachedOthers = 0;
    Korvo::CEventListener other(Korvo::kEventSplashMayEnd);
    // This listener joins before the splash exists, yet the splash gets the first event ahead of
    // it. It returns false so that it never consumes the event itself and only counts what gets
    // through.
    other.Join([&](unsigned int, void*) {
        ++reachedOthers;
        return false;
    });
    EndRecorder callback;
    CCompanyScene* splash = CCompanyScene::Create(&callback);
    // The splash is not run by the director here, so the test has to hold it itself until the
    // release below.
    splash->retain();
    EXPECT_FALSE(splash->IsReady());
    Korvo::CEventDispatcher* events = Korvo::CEventDispatcher::Instance();
    events->Dispatch(Korvo::kEventSplashMayEnd, 0, nullptr);
    EXPECT_TRUE(splash->IsReady());
    EXPECT_EQ(reachedOthers, 0) << "the splash consumes the first event 10";
    events->Dispatch(Korvo::kEventSplashMayEnd, 0, nullptr);
    EXPECT_EQ(reachedOthers, 1) << "the second goes on to others";
    // Dropped before its logo loaded, the splash keeps itself until the loader
    // answers. A second load of the same sheet answers after it: then the
    // splash has let itself go.
    splash->release();
    bool answered = false;
    CAsyncLoadMgr::Instance()->AddPlist(Help::GetPlistFileName("company.plist"), Help::GetCryptFileName("company.png"),
                                        [&](const std::string&, const std::string&) { answered = true; });
    EXPECT_TRUE(WaitForLoader([&] { return answered; })) << "the loader answers";
}

TEST_F(CompanySceneTest, MissingLogoTicksAtOnceAndEndsOnce)
{
    // The asset tree has a logo: point the search paths at the empty folder only.
    ve::FileUtils::getInstance()->setSearchPaths({dir.path()});
    Screen(true);
    EndRecorder callback;
    CCompanyScene* splash = CCompanyScene::Create(&callback);
    director->runWithScene(splash);
    // No game time passes while the loader answers: the ticks start without the
    // logo's 1 s fade-in.
    ASSERT_TRUE(WaitForLoader([&] { return CTimerMgr::Instance()->GetTimerCount(splash) != 0; }));
    ASSERT_EQ(CTimerMgr::Instance()->GetTimerCount(splash), 1u) << "the ticks start at once, without a fade-in";

    // Three ticks fit in 1.6 s and the fourth falls in the next 0.5 s, so a tick period has to lie
    // between 0.4 s and about 0.525 s. A changed period needs new times here.
    Run(1.6f);  // three ticks without the go-ahead
    EXPECT_TRUE(callback.ends.empty()) << "the first three ticks wait for event 10";
    Run(0.5f);
    ASSERT_EQ(callback.ends.size(), 1u) << "the fourth tick ends the splash";
    EXPECT_EQ(callback.ends[0].scene, splash);
    EXPECT_EQ(callback.ends[0].id, CSceneMgr::kMainMenu) << "on to the title screen";
    EXPECT_EQ(callback.ends[0].argument, 0);
    EXPECT_EQ(CTimerMgr::Instance()->GetTimerCount(splash), 0u) << "the timer goes with the end";

    // Calls the timer handler directly, as a tick already under way could. The scene must remember
    // that it has ended, since the removed timer alone would not stop this call.
    splash->onTime(CCompanyScene::kTimerId);
    EXPECT_EQ(callback.ends.size(), 1u) << "a late tick cannot end it again";
}

TEST_F(CompanySceneTest, TheLogoFadesInThenTheBarFollowsTheSheets)
{
    Screen(true);
    EndRecorder callback;
    CCompanyScene* splash = CCompanyScene::Create(&callback);
    director->runWithScene(splash);
    ASSERT_TRUE(WaitForLoader([&] { return splash->GetProgressBar() != nullptr; }))
        << "the bar comes with the logo sheet";
    EXPECT_EQ(CTimerMgr::Instance()->GetTimerCount(splash), 0u) << "no tick while the logo fades in";
    // Sent while the logo is still fading in and no timer runs. The splash has to remember the
    // go-ahead until its first tick.
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventSplashMayEnd, 0, nullptr);
    Run(0.5f);
    ASSERT_TRUE(Screenshot("company")) << "the splash is drawn";
    ASSERT_TRUE(WaitForLoader([] { return CAsyncLoadMgr::Instance()->IsCompleted(); })) << "the sheets of res.txt load";
    // Bounded at 600 frames, so a splash that never ends fails the check below instead of hanging
    // the run.
    for (int i = 0; i < 600 && callback.ends.empty(); ++i) Step();
    ASSERT_EQ(callback.ends.size(), 1u) << "the sheets of res.txt load and the splash ends";
    EXPECT_TRUE(CAsyncLoadMgr::Instance()->IsCompleted());
    // The first three ticks are decided at countdown 4, 3 and 2, so a value of 1 would mean that
    // the fourth tick had ended it.
    EXPECT_GE(splash->GetCountdown(), 2) << "with the go-ahead it ends within the first three ticks";
    // The bar is full at the end whichever tick ends the splash, although Decide gives only 33 for
    // a complete load at the first tick.
    EXPECT_EQ(splash->GetProgressBar()->GetVal(), 100);
    EXPECT_NE(ve::SpriteFrameCache::getInstance()->getSpriteFrameByName("main_Play1.png"), nullptr)
        << "the title's sheet has loaded";
}
