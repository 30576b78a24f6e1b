/*
 * Drives the picture browser over real temporary folders: what it lists, how a stroke becomes a
 * tap or a scroll, and what ends the scene. The current folder and the chosen file are kept in
 * CGData, which outlasts a scene, so a test prepares them before it creates one. Results are read
 * back from there, from the scene's row list and from the fixture's callback, which collects a
 * pair with the next scene's id first for each ending. Those pairs and the sent commands pile up,
 * so tests clear them before counting again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GData.h"
#include "framework/events/CEventDispatcher.h"
#include "screens/CFileScene.h"
#include "screens/CFileViewRowItem.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "tests/screens/PhotoSceneFixture.h"
#include "ui/CLabel.h"

using namespace photo_test;

namespace {

// Row 0 rests at y 540 and each further row 80 lower, which is where the tap positions in these
// tests come from: row 2 is at 380.
class browserScene : public PhotoSceneFixture {
protected:
    // The rows' data texts in list order.
    static std::vector<std::string> Rows(const CFileScene& scene)
    {
        std::vector<std::string> out;
        for (int i = 0; i < scene.GetList().Size(); ++i) out.push_back(scene.GetList().At(i)->GetData());
        return out;
    }
    // A folder of `count` picture files "p00.png", "p01.png", ...
    std::string Pictures(const std::string& name, int count)
    {
        // The files hold a single letter, which is enough because the browser lists by name. The
        // returned path ends in a slash, the form the current folder is kept in.
        Help::CreateDir(dir.file(name));
        for (int i = 0; i < count; ++i) {
            char file[32];
            // Two digits keep byte order equal to number order: p10 would otherwise sort before
            // p2. With ".." in row 0, picture p01 is in row 2.
            std::snprintf(file, sizeof file, "/p%02d.png", i);
            dir.write(name + file, "x");
        }
        return dir.file(name) + "/";
    }
};

}  // namespace

TEST_F(browserScene, ListsParentThenFoldersThenPictureFilesInByteOrder)
{
    // "pics" stands before the folders inside it, so each one is created in a folder that already
    // exists.
    for (const char* folder : {"pics", "pics/b", "pics/Z", "pics/.hidden", "pics/ab", "only_text"})
        Help::CreateDir(dir.file(folder));
    // Five of these names are listed: picture endings in either case, .zjg, and .cpt after a
    // picture ending. The text file, the hidden file, the .bmp and the name that goes on after
    // .cpt are left out.
    for (const char* file :
         {"z.JPG", "y.png.cpt", "x.zjg", "w.jpeg", "w.jpg", "notes.txt", ".h.png", "a.bmp", "v.jpg.cpt.bak"})
        dir.write(std::string("pics/") + file, "x");
    dir.write("only_text/readme.txt", "x");
    CGData::Instance().SetDir(dir.file("pics/"));

    CFileScene* scene = Show(CFileScene::Create(&callback));
    // Byte order puts capitals before small letters, so "Z" precedes "ab", and "w.jpeg" precedes
    // "w.jpg" because e comes before g. Folders are sorted apart from files.
    EXPECT_EQ(Rows(*scene),
              (std::vector<std::string>{"..", "Z", "ab", "b", "w.jpeg", "w.jpg", "x.zjg", "y.png.cpt", "z.JPG"}));
    const CViewRowList& list = scene->GetList();
    for (int i = 0; i < list.Size(); ++i) {
        // The first four rows are ".." and the three visible folders; the five files follow with
        // the other type.
        EXPECT_EQ(list.At(i)->GetType(), i < 4 ? CViewRowItem::kType0 : CViewRowItem::kType1) << i;
        EXPECT_FLOAT_EQ(list.At(i)->getPosition().y, 540 - 80 * i) << "rows stacked from the top row down";
        EXPECT_FLOAT_EQ(list.At(i)->getPosition().x, 480);
    }
    EXPECT_EQ(scene->GetPathLabel()->GetString(), dir.file("pics/"));
    EXPECT_TRUE(Sent(std::string("choose_image\x01\x02") + "image/*")) << "the chooser is asked at once";
    Screenshot("browser");

    // Names are entered relative to the folder shown, so the scene must leave "pics" before it can
    // enter "only_text". Enter returns the number of rows it then lists.
    scene->Enter("..");
    EXPECT_EQ(scene->Enter("only_text"), 1) << "a folder of no pictures lists only \"..\"";
    EXPECT_EQ(Rows(*scene), std::vector<std::string>{".."});
    EXPECT_EQ(CGData::Instance().GetDir(), dir.file("only_text/")) << "the current choice follows the folder";
    scene->Enter("/");
    ASSERT_GT(scene->GetList().Size(), 0);
    EXPECT_NE(scene->GetList().At(0)->GetData(), "..") << "no way up from \"/\"";
}

// A stroke is judged by its vertical travel, whatever its x. Up to 9 units it is still a tap on
// the row; at 10 it stops being one, even if the finger returns to where it began.
TEST_F(browserScene, TapDragAndScrollByTheYBandAlone)
{
    const std::string folder = Pictures("many", 20);  // with "..": 21 rows
    struct Case {
        const char* name;
        std::vector<ve::Vec2> stroke;  // begins on row 2 (y 380)
        bool tapped;
        // The expected offset in rows. Going from y 380 to 540 is 160 units, or two rows of 80; a
        // release at 600, above the top row, leaves the offset at 0.
        int scroll;
    } cases[] = {
        {"a tap far right", {{950, 380}}, true, 0},
        {"a tap on the bar's left end, after scrolling", {{5, 380}}, true, 0},
        {"9 units in all", {{480, 380}, {480, 385}, {480, 389}}, true, 0},
        {"10 units and back", {{480, 380}, {480, 390}, {480, 380}}, false, 0},
        {"released two rows higher", {{480, 380}, {480, 460}, {480, 540}}, false, 2},
        {"released above the first row", {{480, 380}, {480, 500}, {480, 600}}, false, 0},
    };
    for (const Case& c : cases) {
        // Endings from the previous case would otherwise be counted here. The folder is set again
        // so that each new scene starts from the same list.
        callback.ends.clear();
        CGData::Instance().SetDir(folder);
        CFileScene* scene = Show(CFileScene::Create(&callback));
        Stroke(c.stroke);
        EXPECT_EQ(scene->GetList().GetScrollOffset(), c.scroll) << c.name;
        EXPECT_EQ(scene->GetList().IsTouching(), false) << c.name;
        for (int i = 0; i < scene->GetList().Size(); ++i)
            ASSERT_EQ(scene->GetList().At(i)->GetColor().a, 0) << c.name << ": no row stays highlighted";
        if (c.tapped) {
            ASSERT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kChooseImage, 0}})) << c.name;
            // The stroke began on row 2, which holds p01.png because ".." takes row 0 and p00.png
            // row 1.
            EXPECT_EQ(CGData::Instance().GetFileName(), folder + "p01.png") << c.name;
            EXPECT_EQ(CGData::Instance().GetOrientation(), 0) << c.name;
        } else {
            EXPECT_TRUE(callback.ends.empty()) << c.name;
        }
    }
}

TEST_F(browserScene, ScrollStaysWithinItsBounds)
{
    struct Case {
        int files;
        // Seven rows fit between y 540 and y 60, so 20 rows can scroll by 13 and 5 rows not at
        // all.
        int largest;
    } cases[] = {{4, 0}, {19, 13}};  // 5 and 20 rows with ".."
    for (const Case& c : cases) {
        CGData::Instance().SetDir(Pictures("f" + std::to_string(c.files), c.files));
        CFileScene* scene = Show(CFileScene::Create(&callback));
        // Far more than the list has in either case, so the offset must stop at its limit. The
        // move back by 100 tests the lower limit in the same way.
        scene->Move(100);
        EXPECT_EQ(scene->GetList().GetScrollOffset(), c.largest) << c.files;
        if (c.largest > 0) {
            const CViewRowItem* last = scene->GetList().At(scene->GetList().Size() - 1);
            // Row 19 would rest at 540 - 80 * 19 = -980; scrolling by 13 rows raises it by 1040,
            // to 60.
            EXPECT_FLOAT_EQ(last->getPosition().y, 60) << "the last row in the lowest fully visible slot";
            // A touch on the bar above a scrolled-away row still hits that row:
            // row 12 (p11.png) rests at 620.
            Tap(480, 620);
            EXPECT_EQ(CGData::Instance().GetFileName(), dir.file("f19/p11.png"));
        }
        scene->Move(-100);
        EXPECT_EQ(scene->GetList().GetScrollOffset(), 0);
    }
}

TEST_F(browserScene, ChooserAnswerOpensTheCropScreenOrGoesBack)
{
    // The picture has to exist on disk, since an answer that names a missing file sends the user
    // back to the levels.
    const std::string photo = WritePhoto("photo.jpg", 40, 30, Quadrants);
    struct Case {
        const char* name;
        bool hasText;
        std::string path;
        unsigned int code;
        int next;
    } cases[] = {
        {"a photo turned by 6", true, photo, 6, CSceneMgr::kChooseImage},
        {"a photo turned by 3", true, photo, 3, CSceneMgr::kChooseImage},
        {"a file that is not there", true, dir.file("gone.jpg"), 8, CSceneMgr::kLevels},
        {"no text", false, "", 0, CSceneMgr::kLevels},
    };
    for (const Case& c : cases) {
        callback.ends.clear();
        // A marker: an answer that leads nowhere must leave the earlier choice as it was.
        CGData::Instance().SetFileName("before");
        CFileScene* scene = Show(CFileScene::Create(&callback));
        if (c.hasText) {
            Answer(Korvo::kEventImageChosen, c.code, c.path);
        } else {
            // The case without text passes a null pointer, which differs from passing an empty
            // path. The true result shows that the scene was listening.
            EXPECT_TRUE(Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventImageChosen, 0, nullptr));
        }
        EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{c.next, 0}})) << c.name;
        if (c.next == CSceneMgr::kChooseImage) {
            EXPECT_EQ(CGData::Instance().GetFileName(), c.path) << c.name;
            EXPECT_EQ(CGData::Instance().GetOrientation(), static_cast<int>(c.code)) << c.name;
        } else {
            EXPECT_EQ(CGData::Instance().GetFileName(), "before") << c.name;
        }
        // A valid photo, which would have ended the scene had it still been open.
        Answer(Korvo::kEventImageChosen, 6, photo);
        EXPECT_EQ(callback.ends.size(), 1u) << c.name << ": a scene ends once";
        (void)scene;
    }
}

TEST_F(browserScene, AlbumAsksAgainAndTheScreenReopensInTheLastFolder)
{
    // Created before the scene, which lists the folder when it opens. "deeper" lands in row 2
    // because the capital O of "OwnPicture" sorts before d.
    Help::CreateDir(dir.file("deeper"));
    CFileScene* scene = Show(CFileScene::Create(&callback));
    ASSERT_EQ(scene->GetList().At(2)->GetData(), "deeper") << "after \"..\" and \"OwnPicture\"";
    Tap(480, 380);  // row 2: a folder is entered
    EXPECT_EQ(scene->GetFolder().GetPath(), dir.file("deeper/"));
    EXPECT_TRUE(callback.ends.empty());

    // Opening the scene already sent this same command, so the list is cleared to show that the
    // button sends it again.
    commands.clear();
    Tap(760, 608);  // "Album"
    EXPECT_EQ(commands, std::vector<std::string>{std::string("choose_image\x01\x02") + "image/*"});

    director->getView()->handleKey(ve::KeyCode::BACK, true);
    director->getView()->handleKey(ve::KeyCode::BACK, false);
    Tap(930, 610);  // the close item, too late: the scene has already ended
    EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kLevels, 0}}))
        << "back to the level screen, once";

    // The first scene entered "deeper" and the new one is given no folder, so the path can only
    // come from the shared choice.
    CFileScene* again = Show(static_cast<CFileScene*>(CSceneRegistry::Find(CSceneMgr::kFile)(&callback, 0)));
    EXPECT_EQ(again->GetFolder().GetPath(), dir.file("deeper/")) << "id 11 builds the browser in the last folder";
}
