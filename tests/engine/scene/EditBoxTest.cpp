/*
 * Drives a text entry box through taps, host text input and direct calls, and checks its text, its
 * focus and the notifications it sends. Taps enter through the view, typed text through the
 * platform layer or the static functions that act on whichever box has the focus. What comes back
 * is collected in two logs: the recorder holds the delegate's events in order, and the keyboard
 * vector holds each request to show or hide the keyboard. Director and platform handlers are
 * shared by the whole process, so both are reset after each test.
 */
#include "engine/scene/EditBox.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "tests/support/RunningScene.h"

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Flattens the delegate calls into one list of strings, so a single comparison checks their order,
// number and text. The return entry reads the text from the box at the moment of the call.
struct Recorder : ve::EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(ve::EditBox*) override { events.push_back("begin"); }
    void editBoxTextChanged(ve::EditBox*, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxEditingDidEnd(ve::EditBox*) override { events.push_back("end"); }
    void editBoxReturn(ve::EditBox* box) override { events.push_back("return " + box->getText()); }
};

// A running 200 x 200 scene holding one 120 x 30 box centred at (100, 100).
class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the box exists, so that no keyboard request is missed. The lambda captures
        // the fixture and must not be called after it is gone.
        ve::platform::setKeyboardVisibleHandler([this](bool visible) { keyboard.push_back(visible); });
        director = ve::Director::getInstance();
        view = director->getView();
        scene = testsupport::RunSceneShownOneToOne(200, 200);
        box = ve::EditBox::create(ve::Size(120, 30));
        box->setFontName(kFont);
        box->setDelegate(&recorder);
        box->setPosition(100, 100);
        scene->addChild(box);
        director->mainLoop(0);
    }
    void TearDown() override
    {
        // The delegate and the keyboard handler both point into this fixture, so the scene and the
        // handlers are let go here, while its members still exist.
        director->reset();
        ve::platform::resetHandlers();
    }
    void tap(float x, float y)
    {
        int id = 1;
        // The view counts y from the top, the scene from the bottom: tap(30, 30) is sent as (30,
        // 170).
        float wx = x, wy = 200 - y;
        view->handleTouchesBegin(1, &id, &wx, &wy);
        view->handleTouchesEnd(1, &id, &wx, &wy);
    }

    ve::Director* director = nullptr;
    ve::View* view = nullptr;
    ve::Scene* scene = nullptr;
    ve::EditBox* box = nullptr;
    Recorder recorder;
    std::vector<bool> keyboard;
};

TEST_F(EditBoxTest, TapFocusesAndTypedTextArrives)
{
    EXPECT_FALSE(ve::EditBox::insertTextForFocused("x")) << "no box has the focus yet";
    // The box covers x 40..160 and y 85..115, so this point misses it on both axes.
    tap(30, 30);
    EXPECT_FALSE(box->isFocused()) << "a tap beside the box does not focus it";
    tap(100, 100);
    ASSERT_TRUE(box->isFocused()) << "tapping the box focuses it";
    EXPECT_EQ(keyboard, std::vector<bool>{true}) << "and asks for the keyboard";

    EXPECT_TRUE(ve::EditBox::insertTextForFocused("ab"));
    ve::platform::textInput("\xC3\xA9");  // the host's typed text: an e with acute
    // The accented letter is two bytes in UTF-8. Removing one byte would leave a broken sequence
    // in front of the "c" typed next.
    ve::platform::textInput("\b");
    ve::platform::textInput("c");
    EXPECT_EQ(box->getText(), "abc") << "a delete takes the whole last character";
    EXPECT_TRUE(ve::EditBox::deleteBackwardForFocused());
    EXPECT_EQ(box->getText(), "ab");

    std::string finished;
    box->setOnFinished([&](ve::EditBox*, const std::string& text) { finished = text; });
    // One input can hold text and a line break: "d" is inserted and reported, the break ends the
    // entry, and "e" reaches neither the text nor the log.
    ve::platform::textInput("d\ne");
    EXPECT_EQ(box->getText(), "abd") << "a line break ends a single-line entry; the rest is dropped";
    EXPECT_EQ(finished, "abd") << "the finished callback gets the text";
    EXPECT_FALSE(box->isFocused());
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false})) << "the keyboard goes away";
    // Each edit gives one "changed" entry, deletions included. The line break adds none of its
    // own, only "end" and then "return"; the "x" refused at the start left no trace.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"begin", "changed ab", "changed ab\xC3\xA9", "changed ab", "changed abc",
                                        "changed ab", "changed abd", "end", "return abd"}));
    EXPECT_FALSE(ve::EditBox::finishFocused()) << "nothing is focused any more";
}

TEST_F(EditBoxTest, MaxLengthCountsCharacters)
{
    box->setMaxLength(3);
    box->setFocused(true);
    ve::EditBox::insertTextForFocused("\xC3\xA9\xC3\xA9");
    // Two characters are already in, so only "x" of the three still fits, which makes 3 characters
    // in 5 bytes.
    ve::EditBox::insertTextForFocused("xyz");
    EXPECT_EQ(box->getText(), "\xC3\xA9\xC3\xA9x") << "three characters, however many bytes";
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abc") << "set text is cut too";
    box->setMaxLength(0);
    box->insertText("de");
    EXPECT_EQ(box->getText(), "abcde") << "0 is no limit";
}

TEST_F(EditBoxTest, DisplayedTextAndFocusRules)
{
    box->setPlaceHolder("Search");
    EXPECT_EQ(box->getDisplayedText(), "Search") << "an empty box shows its placeholder";
    box->setText("pin");
    box->setInputFlag(ve::EditBoxInputFlag::PASSWORD);
    // Each bullet is three bytes, one bullet for each character of "pin". Only the display
    // changes: the return event further down still carries the real text.
    EXPECT_EQ(box->getDisplayedText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2") << "a password shows bullets";

    box->setFocusEnabled(false);
    tap(100, 100);
    EXPECT_FALSE(box->isFocused()) << "a box without focus ignores taps";
    box->setFocusEnabled(true);
    tap(100, 100);
    ASSERT_TRUE(box->isFocused());
    tap(20, 180);
    EXPECT_FALSE(box->isFocused()) << "a tap elsewhere ends the entry";
    EXPECT_EQ(recorder.events.back(), "return pin") << "and reports the return";

    box->setFocused(true);
    box->removeFromParent();
    // Asked through the static function instead of the box, because the scene has just given up
    // its reference to it.
    EXPECT_EQ(ve::EditBox::focused(), nullptr) << "a box leaving the scene gives the focus up";
}

}  // namespace
