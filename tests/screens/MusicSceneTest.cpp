/*
 * Drives the music screen from its request for the track list to the stored choice. Open() builds
 * the screen through the scene registry and pushes it over a running one; the screen sends
 * get_musiclist and has no rows until Answer() delivers a text put together by Tracks(). After
 * that TapRow() can hit a row, and the checks look at the pop reported to the callback, the url in
 * CGOptions and the current track in CAudio. The command log gathers over several screens, so the
 * looping tests clear it before each Open().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CGOptions.h"
#include "engine/core/Director.h"
#include "screens/CMusicScene.h"
#include "services/CAudio.h"
#include "services/CMusicMgr.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "tests/screens/PhotoSceneFixture.h"
#include "ui/CTTFLabel.h"

using namespace photo_test;

namespace {

class musicScene : public PhotoSceneFixture {
protected:
    // Id 13 as the scene manager builds it, pushed over a running screen.
    CMusicScene* Open()
    {
        Show(ve::Scene::create());
        SceneFactory factory = CSceneRegistry::Find(CSceneMgr::kMusic);
        EXPECT_NE(factory, nullptr) << "id 13 is registered";
        auto* scene = static_cast<CMusicScene*>(factory(&callback, 0));
        director->pushScene(scene);
        // The step has to come before the return, as the tests expect the list request to be out
        // by the time they get the screen.
        Step();
        return scene;
    }
    // The device list's answer of `count` tracks, "Song i" by "Artist i" at a path.
    static std::string Tracks(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += CMusicMgr::kRecordSeparator;
            text += "Song " + std::to_string(i) + CMusicMgr::kFieldSeparator + "Artist " + std::to_string(i) +
                    CMusicMgr::kFieldSeparator + "/music/song" + std::to_string(i) + ".mp3";
        }
        return text;
    }
    static std::string LabelText(const CViewRowItem* row)
    {
        return static_cast<const CTTFLabel*>(row->GetLabel())->getString();
    }
    // Taps row i of the list at rest (scroll offset 0).
    void TapRow(const CMusicScene& scene, int i) { Tap(480, scene.GetList().RestPosition(i).y); }
};

}  // namespace

// An accepted answer gives three fixed rows plus one per track. The answer's parameter must equal
// the number of records: 3 announced with 2 delivered is refused as a whole, without even the
// fixed rows.
TEST_F(musicScene, RowsComeFromTheAcceptedAnswer)
{
    struct Case {
        int count, records;  // the answer's parameter and its records
        int rows, largestOffset;
    } cases[] = {
        {0, 0, 3, 0},
        {1, 1, 4, 0},
        {40, 40, 43, 36},  // 43 rows - 8 visible + 1
        {3, 2, 0, 0},      // the count does not match: the loading label stays
    };
    for (const Case& c : cases) {
        commands.clear();
        CMusicScene* scene = Open();
        EXPECT_EQ(commands, std::vector<std::string>{"get_musiclist"});
        ASSERT_NE(scene->GetLoadingLabel(), nullptr);
        EXPECT_TRUE(scene->GetLoadingLabel()->isVisible());
        EXPECT_EQ(scene->GetList().Size(), 0) << "not even the fixed rows before the answer";
        if (c.count == 0) Screenshot("music_loading");

        Answer(Korvo::kEventMusicList, static_cast<unsigned>(c.count), Tracks(c.records));
        const CViewRowList& list = scene->GetList();
        ASSERT_EQ(list.Size(), c.rows) << c.count;
        EXPECT_EQ(scene->GetLoadingLabel()->isVisible(), c.rows == 0) << c.count;
        // 100 is far beyond any of these lists, so the offset stops at its largest value. That is
        // 0 while the rows fit the screen.
        scene->Move(100);
        EXPECT_EQ(list.GetScrollOffset(), c.largestOffset) << c.count;
        // Scrolls back to 0, because the row position checked below only holds for a list at rest.
        scene->Move(-100);
        if (c.rows == 0) continue;
        const std::vector<std::string> fixed = {"Shuffle", "Random", "Default - Korvo"};
        const std::vector<std::string> data = {"@shuffle@", "@random@", ""};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(LabelText(list.At(i)), fixed[static_cast<size_t>(i)]);
            EXPECT_EQ(list.At(i)->GetData(), data[static_cast<size_t>(i)]);
            EXPECT_EQ(list.At(i)->GetType(), i < 2 ? CViewRowItem::kType1 : CViewRowItem::kType0);
        }
        // Row 0 rests at 600 and row 1 at 520, which makes 80 units a row.
        EXPECT_FLOAT_EQ(list.At(1)->getPosition().y, 520) << "rows from y 600 down";
        if (c.count == 0) continue;
        EXPECT_EQ(LabelText(list.At(3)), "Song 0 - Artist 0");
        EXPECT_EQ(list.At(3)->GetData(), "/music/song0.mp3");
        EXPECT_EQ(list.At(list.Size() - 1)->GetType(), CViewRowItem::kType0);
        EXPECT_EQ(list.At(list.Size() - 1)->GetData(), "/music/song" + std::to_string(c.count - 1) + ".mp3");
        if (c.count == 1) Screenshot("music");
    }
}

// The cases build on each other, as the stored url carries over from one round to the next: the
// second finds its own choice already stored. Row 4 is the second track, song1, after the three
// fixed rows.
TEST_F(musicScene, TapStoresTheChoiceRestartsTheMusicAndPops)
{
    struct Case {
        int row;
        std::string stored;
    } cases[] = {
        {4, "/music/song1.mp3"},
        {4, "/music/song1.mp3"},  // the current choice again: nothing changes, the screen still closes
        {2, ""},                  // "Default - Korvo"
        {0, "@shuffle@"},
    };
    for (const Case& c : cases) {
        callback.ends.clear();
        commands.clear();
        CMusicScene* scene = Open();
        Answer(Korvo::kEventMusicList, 2, Tracks(2));
        // A marker track. If it is still current after the tap, the music was left alone.
        CAudio::Instance()->PlayMusic("not restarted", false);
        // Has to be worked out before the tap, which overwrites the stored url.
        const bool changes = CGOptions::Instance()->GetMusicUrl() != c.stored;
        TapRow(*scene, c.row);

        EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kPopMusic, 0}})) << c.row << ": popped";
        EXPECT_EQ(CGOptions::Instance()->GetMusicUrl(), c.stored);
        // Only a url that names a file can be compared with the current track, so the shuffle and
        // default rows are checked by their stored value alone.
        if (changes && c.row == 4) {
            EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), c.stored) << "restarted with it";
        } else if (!changes) {
            EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), "not restarted");
        }
        EXPECT_TRUE(Sent(std::string("analytics_event\x01\x02main\x01\x03music\x01\x03") + std::to_string(c.row)));
        // A separate options object loads the file, so the check does not lean on the singleton's
        // memory.
        CGOptions reread;
        reread.SetFileName("options.dat");
        ASSERT_TRUE(reread.Load()) << "written to options.dat";
        EXPECT_EQ(reread.GetMusicUrl(), c.stored) << "the next run plays it too";
    }
}

TEST_F(musicScene, CloseAndBackKeyPopTheScreenOnce)
{
    Open();
    // The tap already closes the screen. The back key pressed and released after it must not
    // report a second pop, which would take away the screen below too.
    Tap(930, 610);
    director->getView()->handleKey(ve::KeyCode::BACK, true);
    director->getView()->handleKey(ve::KeyCode::BACK, false);
    EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kPopMusic, 0}}))
        << "id 16 pops the screen, once";
}
