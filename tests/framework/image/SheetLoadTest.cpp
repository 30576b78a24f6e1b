/*
 * Checks that sprite sheets load in the background and that their frames can then be found by
 * name. A sheet is a picture plus a property list; CAsyncLoadMgr takes both paths, and the load
 * completes while Pump runs the director's main loop, leaving the frames in SpriteFrameCache.
 * CFrameMgr builds its sequences from that cache and holds references to the frames. The managers,
 * the director and the cache are shared by the whole process, so the tests compare counts with
 * their starting values, tag the names of sequence frames and reset the director around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "framework/image/AsyncLoadMgr.h"
#include "framework/image/FrameMgr.h"
#include "tests/framework/image/ImageFixtures.h"

using namespace image_test;

namespace {

// A property list naming frames of 4 x 4 pixels side by side.
std::string SheetPlist(const std::vector<std::string>& frames)
{
    std::string entries;
    // The rectangle depends on the position in the list: the second frame gets {{4,0},{4,4}}.
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string rect = "{{" + std::to_string(i * 4) + ",0},{4,4}}";
        entries += "<key>" + frames[i] + "</key><dict><key>frame</key><string>" + rect +
                   "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                   "<key>sourceSize</key><string>{4,4}</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           entries + "</dict></dict></plist>\n";
}

// Adds sheet writing, frame pumping and direct cache filling to the image fixture. The director is
// reset before a test as well as after it, so frames left by other tests in the process are not
// found.
class SheetLoadTest : public ImageFixture {
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        ve::Director::getInstance()->reset();
        static int run = 0;
        // The counter outlives the fixture object, so repeated runs get r1_, r2_ and so on. The
        // tag has to be set here, before a test body calls N.
        tag_ = "r" + std::to_string(++run) + "_";
    }
    // The frame manager keeps the sequences it built for the whole process: each
    // run of a test names its frames apart.
    static std::string N(const std::string& name) { return tag_ + name; }
    static inline std::string tag_;
    void TearDown() override
    {
        ve::Director::getInstance()->reset();
        ImageFixture::TearDown();
    }

    // Writes a sheet: its picture (unless the picture is to be missing) and its list.
    void WriteSheet(const std::string& name, const std::vector<std::string>& frames, bool withPicture = true)
    {
        if (withPicture) {
            // The picture is 4 pixels wide per frame, which matches the rectangles in the list. A
            // failed ASSERT leaves just this helper, not the calling test, and it requires the
            // helper to return void.
            ASSERT_TRUE(Write(m_dir.file(name + ".png"), Encode(int(frames.size()) * 4, 4, 4, Distinct)));
        }
        ASSERT_TRUE(m_dir.write(name + ".plist", SheetPlist(frames)));
    }

    // Runs frames until done() holds (the loader thread needs a moment); bounded.
    static bool Pump(const std::function<bool()>& done)
    {
        // The condition is asked several times per round, so it must be free of side effects. It
        // is asked again after the frame to skip the sleep once it holds. With 1 ms or more per
        // round, giving up takes at least about five seconds.
        for (int i = 0; i < 5000 && !done(); ++i) {
            ve::Director::getInstance()->mainLoop(1.0f / 60);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Gives the cache's own pointer, or null for an unknown name, and takes no reference.
    static ve::SpriteFrame* Frame(const std::string& name)
    {
        return ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    // Puts a 2 x 2 frame under each name straight into the frame cache.
    static void AddFrames(const std::vector<std::string>& names)
    {
        ve::Texture2D* texture = ve::Texture2D::create();
        const Bytes px = Pixels(2, 2, 4, Distinct);
        ASSERT_TRUE(texture->initWithData(px.data(), px.size(), ve::PixelFormat::RGBA8888, 2, 2));
        for (const std::string& name : names) {
            ve::SpriteFrameCache::getInstance()->addSpriteFrame(
                ve::SpriteFrame::createWithTexture(texture, ve::Rect(0, 0, 2, 2)), name);
        }
        // The exact reference counts tested below depend on this: a frame then starts at 1, held
        // by the cache.
        ve::Director::getInstance()->mainLoop(0);  // drains the autorelease pool: the cache holds them alone
    }
};

TEST_F(SheetLoadTest, CountsFinishAlsoForAMissingSheet)
{
    CAsyncLoadMgr* loads = CAsyncLoadMgr::Instance();
    // Both counts run on through the process, so the checks are made relative to these values.
    const int total = loads->GetTotalCount();
    const int complete = loads->GetCompleteCount();
    EXPECT_TRUE(loads->IsCompleted()) << "nothing is waiting at the start";
    WriteSheet("ui", {"sl_ok.png", "sl_cancel.png"});
    WriteSheet("icons", {"sl_star.png"});
    WriteSheet("gone", {"sl_gone.png"}, false);
    ASSERT_TRUE(Write(m_dir.file("back.png"), Encode(8, 8, 3, Distinct)));

    EXPECT_EQ(loads->AddPlist(m_dir.file("ui.plist"), m_dir.file("ui.png")), total + 1) << "the new total";
    // The sheet without a picture is queued between good ones, so the loads after it show that a
    // failure does not stop the queue.
    loads->AddPlist(m_dir.file("gone.plist"), m_dir.file("gone.png"));
    loads->AddPlist(m_dir.file("icons.plist"), m_dir.file("icons.png"));
    EXPECT_EQ(loads->AddImage(m_dir.file("back.png")), total + 4);
    EXPECT_FALSE(loads->IsCompleted()) << "the loads finish in later frames";
    // No frame has run since the loads were added, so none of them can have been reported as
    // finished.
    EXPECT_EQ(loads->GetCompleteCount(), complete);

    ASSERT_TRUE(Pump([&] { return loads->IsCompleted(); })) << "the missing sheet does not hold the count back";
    EXPECT_EQ(loads->GetTotalCount(), total + 4);
    // A failed load counts as complete too; otherwise IsCompleted would stay false after a missing
    // file.
    EXPECT_EQ(loads->GetCompleteCount(), complete + 4) << "every counted load finished";
    ASSERT_NE(Frame("sl_ok.png"), nullptr) << "the sheet's frames are in the frame cache";
    EXPECT_NE(Frame("sl_cancel.png"), nullptr);
    EXPECT_NE(Frame("sl_star.png"), nullptr);
    EXPECT_EQ(Frame("sl_ok.png")->getRect().origin.x, 0.0f);
    EXPECT_EQ(Frame("sl_cancel.png")->getRect().origin.x, 4.0f);
    EXPECT_EQ(Frame("sl_gone.png"), nullptr) << "a sheet whose picture failed adds no frames";
}

TEST_F(SheetLoadTest, UncountedLoadsCallBack)
{
    CAsyncLoadMgr* loads = CAsyncLoadMgr::Instance();
    const int total = loads->GetTotalCount();
    WriteSheet("cb", {"sl_cb.png"});
    std::vector<std::string> sheets;
    ve::Texture2D* texture = nullptr;
    // Becomes true only when the callback runs with a null texture, which tells an answered
    // failure from a callback that never came.
    bool missingAnswered = false;
    bool frameThere = false;
    // The callbacks write to locals by reference, so the test must stay in Pump until all three
    // have answered.
    loads->AddPlist(m_dir.file("cb.plist"), m_dir.file("cb.png"),
                    [&](const std::string& plist, const std::string& pic) {
                        sheets = {plist, pic};
                        // Looked up inside the callback, because a check after Pump could not tell
                        // whether the frames came before or after the call.
                        frameThere = Frame("sl_cb.png") != nullptr;
                    });
    loads->AddImage(m_dir.file("cb.png"), [&](ve::Texture2D* t) { texture = t; });
    loads->AddImage(m_dir.file("nothing.png"), [&](ve::Texture2D* t) { missingAnswered = t == nullptr; });
    EXPECT_EQ(loads->GetTotalCount(), total) << "loads with a callback are not counted";
    ASSERT_TRUE(Pump([&] { return !sheets.empty() && texture && missingAnswered; }));
    EXPECT_EQ(sheets, (std::vector<std::string>{m_dir.file("cb.plist"), m_dir.file("cb.png")}));
    EXPECT_TRUE(frameThere) << "the callback runs once the frames are added";
    EXPECT_EQ(texture->getPixelsWide(), 4);
}

TEST_F(SheetLoadTest, FrameSequencesByName)
{
    AddFrames({N("fs_b-1.png"), N("fs_b-2.png"), N("fs_b-4.png"), N("fs_x.png"), N("fs_pic.jpg")});
    CFrameMgr* frames = CFrameMgr::Instance();

    // The gap at 3 ends the sequence, so fs_b-4 is left out. The result is a reference that is
    // read again after other names have been looked up, so building more sequences must not move
    // this one.
    const CFrameMgr::FrameList& b = frames->GetFrames(N("fs_b"));
    ASSERT_EQ(b.size(), 2u) << "numbers run up to the first missing one";
    EXPECT_EQ(b[0], Frame(N("fs_b-1.png")));
    EXPECT_EQ(b[1], Frame(N("fs_b-2.png")));
    EXPECT_EQ(b[0]->getReferenceCount(), 2u) << "the kept sequence holds its frames";
    EXPECT_EQ(&frames->GetFrames(N("fs_b")), &b) << "a sequence is built once";

    ASSERT_EQ(frames->GetFrames(N("fs_x")).size(), 1u) << "without numbered frames, the name's own frame";
    EXPECT_EQ(frames->GetFrames(N("fs_x"))[0], Frame(N("fs_x.png")));
    EXPECT_EQ(frames->GetFrame(N("fs_x")), Frame(N("fs_x.png"))) << "'.png' is added to a frame name";
    EXPECT_EQ(frames->GetFrame(N("fs_x.png")), Frame(N("fs_x.png")));
    EXPECT_EQ(frames->GetFrame(N("fs_pic.jpg")), Frame(N("fs_pic.jpg"))) << "a picture file name is looked up as it is";
    EXPECT_EQ(frames->GetFrame(N("fs_none")), nullptr);

    // The lookup comes before the frames exist, and the empty result is kept: adding them
    // afterwards does not cause a second search.
    EXPECT_TRUE(frames->GetFrames(N("fs_late")).empty());
    AddFrames({N("fs_late-1.png"), N("fs_late.png")});
    EXPECT_TRUE(frames->GetFrames(N("fs_late")).empty()) << "a sequence asked for before its sheet stays empty";

    // Survives the frame cache being emptied: the sequence holds its frames.
    ve::SpriteFrame* kept = b[0];
    // The reset empties the frame cache and drops its reference, taking the count from 2 to 1.
    // What remains belongs to the sequence, which still returns the same frame.
    ve::Director::getInstance()->reset();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(frames->GetFrames(N("fs_b"))[0], kept);
}

TEST_F(SheetLoadTest, CharacterFramesFillMissingDirections)
{
    AddFrames(
        {N("cf_hero_l_1.png"), N("cf_hero_l_2.png"), N("cf_cat_l_1.png"), N("cf_cat_u_1.png"), N("cf_cat_u_2.png")});
    CFrameMgr* frames = CFrameMgr::Instance();

    // Filling must go in order, r from l before u and d from r. With l as the only direction
    // present, u and d would otherwise copy an r that is still empty.
    const CFrameMgr::CharFrames& hero = frames->GetCharFrames(N("cf_hero"));
    // This list holds plain pointers without retaining them, so it adds nothing to the count of 5
    // below: one for the cache and four for the directions.
    const CFrameMgr::FrameList twoLeft = {Frame(N("cf_hero_l_1.png")), Frame(N("cf_hero_l_2.png"))};
    EXPECT_EQ(hero.l, twoLeft);
    EXPECT_EQ(hero.r, twoLeft) << "an empty r takes l";
    EXPECT_EQ(hero.u, twoLeft) << "an empty u takes r";
    EXPECT_EQ(hero.d, twoLeft) << "an empty d takes r";
    EXPECT_EQ(twoLeft[0]->getReferenceCount(), 5u) << "the cache and each of the four lists hold the frame";

    // Here l has one frame and u two. r takes the single frame from l, d takes it from r, and u
    // stays untouched.
    const CFrameMgr::CharFrames& cat = frames->GetCharFrames(N("cf_cat"));
    EXPECT_EQ(cat.u.size(), 2u) << "a direction with frames of its own keeps them";
    EXPECT_EQ(cat.r.size(), 1u);
    EXPECT_EQ(cat.d, cat.r);

    CFrameMgr::FrameList list;
    // The list is not cleared between calls: two u frames first, then one l frame makes three.
    EXPECT_EQ(frames->LoadFrame(list, N("cf_cat"), "u"), 2u);
    EXPECT_EQ(frames->LoadFrame(list, N("cf_cat"), "l"), 3u) << "appends and returns the length";
    // LoadFrame leaves a reference on each frame it appends, and the caller has to give it back.
    for (ve::SpriteFrame* f : list) f->release();
}

}  // namespace
