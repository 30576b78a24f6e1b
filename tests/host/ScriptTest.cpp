/*
 * Feeds script text to the parser and checks the steps or the error that come back. One good
 * script covers the step kinds and their fields, and a table of bad lines covers the refusals. The
 * remaining cases cover a file that cannot be opened and the sum that turns milliseconds into
 * frames. The cases share no state: a fresh Script and error string go into each parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Script.h"

using vhost::Script;
using vhost::ScriptStep;

TEST(Script, ParsesEveryStep)
{
    // Thirteen lines, of which the comment and the blank one give no step. The spaces around drag
    // and the carriage return after the screenshot path are there to be trimmed.
    const std::string text = "# a comment, then a blank line\n"
                             "\n"
                             "tap 480 320\n"
                             "  drag 10.5 20 30 -40 250  \n"
                             "back\n"
                             "wait 100\n"
                             "screenshot out/shots/my shot.png\r\n"
                             "background\n"
                             "foreground\n"
                             "choose_image /tmp/p.jpg\n"
                             "page main 2000\n"
                             "solve 60000\n"
                             "wheel 320 480 -3\n";
    Script script;
    std::string error;
    ASSERT_TRUE(vhost::parseScript(text, script, error)) << error;
    // An assertion rather than an expectation, because the steps are indexed up to 10 below.
    ASSERT_EQ(script.steps.size(), 11u) << "comments and blank lines are no steps";

    const ScriptStep& tap = script.steps[0];
    EXPECT_EQ(tap.kind, ScriptStep::Kind::TAP);
    EXPECT_FLOAT_EQ(tap.x1, 480);
    EXPECT_FLOAT_EQ(tap.y1, 320);
    EXPECT_EQ(tap.line, 3) << "line numbers count the skipped lines too";

    const ScriptStep& drag = script.steps[1];
    EXPECT_EQ(drag.kind, ScriptStep::Kind::DRAG);
    // 10.5 shows that coordinates may have a fraction, and the -40 below that they may be
    // negative; wait and wheel amounts must be whole.
    EXPECT_FLOAT_EQ(drag.x1, 10.5f);
    EXPECT_FLOAT_EQ(drag.y2, -40);
    EXPECT_EQ(drag.ms, 250);

    EXPECT_EQ(script.steps[2].kind, ScriptStep::Kind::BACK);
    EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::WAIT);
    EXPECT_EQ(script.steps[3].ms, 100);
    EXPECT_EQ(script.steps[4].kind, ScriptStep::Kind::SCREENSHOT);
    // Only the ends are trimmed: the space inside "my shot.png" belongs to the path.
    EXPECT_EQ(script.steps[4].path, "out/shots/my shot.png") << "a path is the rest of the line, trimmed";
    EXPECT_EQ(script.steps[5].kind, ScriptStep::Kind::BACKGROUND);
    EXPECT_EQ(script.steps[6].kind, ScriptStep::Kind::FOREGROUND);
    EXPECT_EQ(script.steps[7].kind, ScriptStep::Kind::CHOOSE_IMAGE);
    EXPECT_EQ(script.steps[7].path, "/tmp/p.jpg");
    EXPECT_EQ(script.steps[8].kind, ScriptStep::Kind::PAGE);
    // A page step keeps the page's name in path and its longest wait in ms, so it needs no fields
    // of its own.
    EXPECT_EQ(script.steps[8].path, "main");
    EXPECT_EQ(script.steps[8].ms, 2000);
    EXPECT_EQ(script.steps[9].kind, ScriptStep::Kind::SOLVE);
    EXPECT_EQ(script.steps[9].ms, 60000);
    const ScriptStep& wheel = script.steps[10];
    EXPECT_EQ(wheel.kind, ScriptStep::Kind::WHEEL);
    EXPECT_FLOAT_EQ(wheel.x1, 320);
    EXPECT_FLOAT_EQ(wheel.y1, 480);
    EXPECT_EQ(wheel.notches, -3) << "negative notches zoom out";
}

TEST(Script, RejectsBadLinesNamingTheLine)
{
    // Each entry breaks one rule of its step, so an entry that gets accepted points at the check
    // that failed.
    const char* bad[] = {
        "tap 1",             // too few numbers
        "tap 1 2 3",         // too many
        "tap x 2",           // not a number
        "tap nan 2",         // not a finite number
        "drag 1 2 3 4",      // no duration
        "drag 1 2 3 4 -5",   // negative duration
        "wait",              // no duration
        "wait 1.5",          // milliseconds are whole
        "wait 99999999999",  // out of range
        "back now",          // no arguments taken
        "screenshot",        // no path
        "choose_image   ",   // blank path
        "page main",         // no longest wait
        "page 100",          // no page name
        "solve",             // no longest wait
        "wheel 1 2",         // no notches
        "wheel 1 2 1.5",     // notches are whole
        "wheel 1 2 21",      // beyond the widest zoom
        "jump 1 2",          // unknown step
    };
    for (const char* line : bad) {
        Script script;
        std::string error;
        EXPECT_FALSE(vhost::parseScript(std::string("wait 10\n") + line + "\n", script, error))
            << "\"" << line << "\" must be refused";
        EXPECT_NE(error.find("line 2"), std::string::npos) << "the error names the line: " << error;
    }
}

TEST(Script, MissingFileIsAnError)
{
    Script script;
    std::string error;
    EXPECT_FALSE(vhost::loadScript("/nonexistent/script.txt", script, error));
    EXPECT_FALSE(error.empty()) << "the error says the script cannot be read";
}

TEST(Script, FramesRoundUp)
{
    EXPECT_EQ(vhost::framesFor(0, 60), 0) << "no time, no frame";
    // 1 ms at 60 frames a second is 0.06 of a frame, which rounds up to 1.
    EXPECT_EQ(vhost::framesFor(1, 60), 1) << "a part of a frame is a whole frame";
    EXPECT_EQ(vhost::framesFor(1000, 60), 60);
    // 1001 * 60 / 1000 = 60.06, so the one extra millisecond costs a whole frame more.
    EXPECT_EQ(vhost::framesFor(1001, 60), 61);
}
