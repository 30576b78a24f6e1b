// One-time tips: at most once a run, in at most two runs, counters in "tips.dat".
#include "ui/CTipsMgr.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

using ui_test::AddFrame;
using ui_test::UiScene;

namespace {

// Tests read the counters back from the temporary folder, so they check what was saved and not
// only what the manager remembers.
class Tips : public UiScene {
protected:
    void SetUp() override
    {
        UiScene::SetUp();
        for (const char* name :
             {"tips_lock.png", "tips_rearrange.png", "tips_type.png", "tips_more.png", "tips_chooseimage.png"})
            AddFrame(name, 120, 60);
    }
    std::string Counters() const { return dir.read("tips.dat"); }
    int32_t CounterInFile(int type) const
    {
        const std::string bytes = Counters();
        // Counter n takes bytes 4n to 4n + 3, so counter 2 needs a file of at least 12 bytes. A
        // missing or shorter file gives -1.
        if (bytes.size() < static_cast<size_t>(type) * 4 + 4) return -1;
        uint32_t v = 0;
        // The lowest byte comes first. The cast to unsigned char keeps a byte such as 0xFD from
        // spreading its sign over the higher bits.
        for (int b = 0; b < 4; ++b)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[type * 4 + b])) << (8 * b);
        return static_cast<int32_t>(v);
    }
    // The bubble the last Show put on the scene.
    ve::Node* Bubble() const
    {
        const auto& children = scene->getChildren();
        return children.empty() ? nullptr : children.back();
    }
};

}  // namespace

TEST_F(Tips, ShownOnceARunAndInTwoRuns)
{
    {
        // Each CTipsMgr stands for one run of the game: what was shown in this run lives in the
        // object, the counters live on in the file.
        CTipsMgr run1;
        EXPECT_TRUE(run1.Show(CTipsMgr::TIPS_TYPE, scene)) << "a fresh install shows the tip";
        ASSERT_NE(Bubble(), nullptr);
        EXPECT_EQ(Bubble()->getPosition(), ve::Vec2(300, 540)) << "at the tip's landscape place";
        EXPECT_EQ(Bubble()->getLocalZOrder(), 1001);
        EXPECT_FALSE(run1.Show(CTipsMgr::TIPS_TYPE, scene)) << "not twice in one run";
        EXPECT_EQ(scene->getChildrenCount(), 1u) << "one bubble";
        EXPECT_EQ(run1.GetCounter(CTipsMgr::TIPS_TYPE), 1) << "the counter rose once";
    }
    EXPECT_EQ(Counters().size(), 1024u) << "the counters file holds 256 counters";
    EXPECT_EQ(CounterInFile(CTipsMgr::TIPS_TYPE), 1);

    // The orientation query reads this setting at each call, so the change holds from here on. The
    // fixture's SetUp puts it back to true.
    ui_test::LandscapeSetting() = false;
    CTipsMgr run2;
    EXPECT_EQ(run2.GetCounter(CTipsMgr::TIPS_TYPE), 1) << "loaded from the file";
    EXPECT_TRUE(run2.Show(CTipsMgr::TIPS_TYPE, scene)) << "shown again in a second run";
    EXPECT_EQ(Bubble()->getPosition(), ve::Vec2(300, 860)) << "the portrait place in portrait";
    EXPECT_EQ(CounterInFile(CTipsMgr::TIPS_TYPE), 2);

    CTipsMgr run3;
    EXPECT_FALSE(run3.Show(CTipsMgr::TIPS_TYPE, scene)) << "never after the second showing";
}

TEST_F(Tips, BubbleClosesOnATouch)
{
    CTipsMgr tips;
    ASSERT_TRUE(tips.Show(CTipsMgr::TIPS_MORE, scene));
    // A frame has to run before the tap, as drawing numbers the nodes for the touch order.
    Step();
    Tap(10, 10);
    // The bubble does not vanish at once, so time must pass before the children are counted.
    Run(0.6f);
    Step();
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "any touch closes the bubble";
}

TEST_F(Tips, DismissRetiresWithoutShowing)
{
    CTipsMgr tips;
    tips.Dismiss(CTipsMgr::TIPS_LOCK);
    EXPECT_EQ(CounterInFile(CTipsMgr::TIPS_LOCK), 2);
    EXPECT_FALSE(tips.Show(CTipsMgr::TIPS_LOCK, scene)) << "a dismissed tip is never shown";

    // The file is zeroed behind the manager's back while it still holds 2 in memory. A write by
    // the second Dismiss would bring the 2 back.
    ASSERT_TRUE(dir.write("tips.dat", std::string(1024, '\0')));
    tips.Dismiss(CTipsMgr::TIPS_LOCK);
    EXPECT_EQ(CounterInFile(CTipsMgr::TIPS_LOCK), 0) << "dismissing a retired tip writes nothing";

    EXPECT_FALSE(tips.Show(7, scene)) << "a type outside the table is ignored";
    EXPECT_FALSE(tips.Show(-1, scene));
    // 300 lies beyond the 256 counters of the file as well as beyond the table of tips.
    tips.Dismiss(300);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Tips, ShortAndDamagedFiles)
{
    // Counter 0 at -3, counter 1 at 5, and two bytes of counter 2.
    std::string bytes("\xFD\xFF\xFF\xFF\x05\x00\x00\x00\x02\x00", 10);
    // The length of 10 is given to the string because its zero bytes would otherwise end it early.
    ASSERT_TRUE(dir.write("tips.dat", bytes));
    CTipsMgr tips;
    EXPECT_FALSE(tips.Load()) << "a short file is not a full read";
    EXPECT_EQ(tips.GetCounter(0), -3);
    EXPECT_EQ(tips.GetCounter(1), 5);
    EXPECT_EQ(tips.GetCounter(2), 2) << "the bytes it covers";
    EXPECT_EQ(tips.GetCounter(3), 0);
    // A tip shows while its counter is below 2, so -3 passes and rises to -2, and the 5 of counter
    // 1 does not.
    EXPECT_TRUE(tips.Show(0, scene)) << "a negative counter lets the tip show again";
    EXPECT_EQ(CounterInFile(0), -2);
    EXPECT_FALSE(tips.Show(1, scene));

    // The Show above wrote the file again, so it has to go before a new manager can start without
    // one.
    ve::FileUtils::getInstance()->removeFile(dir.file("tips.dat"));
    CTipsMgr fresh;
    EXPECT_EQ(fresh.GetCounter(1), 0) << "no file: every tip will show";
}
