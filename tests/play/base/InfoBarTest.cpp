/*
 * Checks the texts and counters of the play scene's information bar, first with its pictures and
 * font present, then with both taken away.
 */
#include <gtest/gtest.h>

#include "play/base/CInfoBar.h"
#include "tests/play/base/PlaySceneFixture.h"
#include "ui/CTTFLabel.h"

namespace {

class InfoBar : public play_scene_test::PlaySceneTest {};

TEST_F(InfoBar, ShowsTimeMovesAndProgress)
{
    CInfoBar* bar = CInfoBar::Create();
    scene->addChild(bar);
    EXPECT_EQ(bar->GetTimeString(), " 0:00:00");
    ASSERT_NE(bar->GetStepsLabel(), nullptr);
    EXPECT_EQ(bar->GetStepsLabel()->getString(), "0");
    const struct {
        int seconds;
        const char* text;
    } times[] = {{65, " 0:01:05"}, {3725, " 1:02:05"}, {36000, "10:00:00"}};
    // 3725 is 1 * 3600 + 2 * 60 + 5; hours below 10 get a leading space, so the text keeps its
    // width.
    for (const auto& t : times) {
        bar->SetTime(t.seconds);
        EXPECT_EQ(bar->GetTimeString(), t.text);
    }
    bar->SetSteps(42);
    EXPECT_EQ(bar->GetSteps(), 42);
    EXPECT_EQ(bar->GetStepsLabel()->getString(), "42");
    for (int p : {-5, 0, 55, 100, 101}) {
        bar->SetProgress(p);
        EXPECT_EQ(bar->GetProgress(), std::min(std::max(p, 0), 100)) << p;
    }
}

TEST_F(InfoBar, WithoutFrameOrFontTheBarStillCounts)
{
    // Both must be gone before Create, which then leaves out the time label; the setters still
    // have to work without it.
    ve::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ve::FileUtils::getInstance()->setSearchPaths({dir.path()});
    CInfoBar* bar = CInfoBar::Create();
    EXPECT_EQ(bar->GetTimeLabel(), nullptr);
    bar->SetTime(5);
    bar->SetSteps(3);
    EXPECT_EQ(bar->GetTimeString(), "");
    EXPECT_EQ(bar->GetSteps(), 3);
}

}  // namespace
