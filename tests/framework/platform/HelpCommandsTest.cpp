/*
 * Pins down the exact bytes of the commands that Help sends to the platform side. A command
 * travels as a message box whose title marks it as a command and whose text holds the name and its
 * values. The fixture swaps in a handler that records each box, so a test calls a sender and
 * compares what was recorded. Separators are control bytes, which is why the tests also cover
 * values that contain those bytes, and the one exit path that sends nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "framework/files/Help.h"

namespace {

// Captures every message box (text, title) the channel sends.
class CommandChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler keeps a pointer to this fixture, so it may stay installed only as long as
        // the fixture lives.
        ve::platform::setMessageBoxHandler(
            [this](const std::string& text, const std::string& title) { sent.emplace_back(text, title); });
    }
    // Runs even after a failed ASSERT, so the handler never outlives the object it points to.
    void TearDown() override { ve::platform::setMessageBoxHandler(nullptr); }

    // Boxes in order of arrival. GoogleTest builds a new fixture for each test, so the list starts
    // empty.
    std::vector<std::pair<std::string, std::string>> sent;
};

// Stands between the command name and its first value.
const std::string kArg = "\x01\x02";
// Stands between one value and the next.
const std::string kJoin = "\x01\x03";

}  // namespace

// One row per command the game sends (every command of the channel, through the
// named sender where Help has one, else through the basic sender in the argument
// form its sender uses), then every value-type instance of the multi-value senders.
TEST_F(CommandChannel, EveryCommandTextByteForByte)
{
    // The sender is a plain function pointer, so the lambdas in the table cannot capture anything;
    // what they send is written out in the row.
    struct Case {
        const char* row;
        void (*send)();
        std::string text;
    };
    // Example: SubmitScore("board.7", -5) gives the name, 01 02, "board.7", 01 03, "-5". A single
    // empty value drops the separator too, so "openurl" stands alone, but three empty values keep
    // 01 02 and both 01 03, so the field count stays at three. A null char pointer counts as an
    // empty field. 4294967295 and 4000000000 do not fit a signed 32-bit value and would show up as
    // negative numbers if formatted as one. Toast gives the same text for either flag.
    const std::vector<Case> cases = {
        {"show_leaderboard", [] { Help::OpenLeaderBoard(); }, "show_leaderboard"},
        {"show_achievement", [] { Help::OpenAchievement(); }, "show_achievement"},
        {"submit_score", [] { Help::SubmitScore("board.7", -5); }, "submit_score" + kArg + "board.7" + kJoin + "-5"},
        {"submit_score unsigned", [] { Help::Cmd("submit_score", std::string("b"), 4294967295u); },
         "submit_score" + kArg + "b" + kJoin + "4294967295"},
        {"enable_achievement", [] { Help::Cmd("enable_achievement", "ach.first"); },
         "enable_achievement" + kArg + "ach.first"},
        {"toast flag set", [] { Help::Toast("Saved", true); }, "toast" + kArg + "Saved"},
        {"toast flag clear", [] { Help::Toast("Saved", false); }, "toast" + kArg + "Saved"},
        {"openstore", [] { Help::OpenStore("com.example.other"); }, "openstore" + kArg + "com.example.other"},
        {"openurl", [] { Help::Cmd("openurl", BuildSettings::kPrivacyUrl); },
         "openurl" + kArg + BuildSettings::kPrivacyUrl},
        {"openurl empty", [] { Help::Cmd("openurl", ""); }, "openurl"},
        {"exit", [] { Help::ExitApp("exit"); }, "exit" + kArg + "exit"},
        {"change_oritation", [] { Help::ChgOrientation(); }, "change_oritation"},
        {"choose_image", [] { Help::ChooseImage("image/*"); }, "choose_image" + kArg + "image/*"},
        {"faq", [] { Help::Faq(); }, "faq"},
        {"mediascan", [] { Help::SaveImageToGallery("/sdcard/p/1.jpg"); }, "mediascan" + kArg + "/sdcard/p/1.jpg"},
        {"applist", [] { Help::GetAppList(); }, "applist"},
        {"get_musiclist", [] { Help::GetMusicList(); }, "get_musiclist"},
        {"share", [] { Help::Cmd("share", "Look http://h/a"); }, "share" + kArg + "Look http://h/a"},
        {"share with picture", [] { Help::Cmd("share", std::string("Look http://h/a"), std::string("/sd/s.jpg")); },
         "share" + kArg + "Look http://h/a" + kJoin + "/sd/s.jpg"},
        {"analytics_event", [] { Help::SysCmd("analytics_event", std::string("Play"), "Start", 3); },
         "analytics_event" + kArg + "Play" + kJoin + "Start" + kJoin + "3"},
        {"analytics_page", [] { Help::SysCmd("analytics_page", "TitleScene"); },
         "analytics_page" + kArg + "TitleScene"},
        {"hide_ad", [] { Help::SysCmd("hide_ad", "banner"); }, "hide_ad" + kArg + "banner"},
        {"mute_ads true", [] { Help::Cmd("mute_ads", "true"); }, "mute_ads" + kArg + "true"},
        {"mute_ads false", [] { Help::Cmd("mute_ads", "false"); }, "mute_ads" + kArg + "false"},
        {"review", [] { Help::Review(); }, "review"},
        {"g1button shown", [] { Help::GooglePlusOneButton(true); }, "g1button" + kArg + "1"},
        {"g1button hidden", [] { Help::GooglePlusOneButton(false); }, "g1button" + kArg + "0"},
        {"SysCmd without argument", [] { Help::SysCmd("review"); }, "review"},
        // The value-type instances of the three-value sender.
        {"text, chars, chars", [] { Help::SysCmd("analytics_event", std::string("c"), "a", "l"); },
         "analytics_event" + kArg + "c" + kJoin + "a" + kJoin + "l"},
        {"text, chars, int", [] { Help::SysCmd("analytics_event", std::string("c"), "a", -12); },
         "analytics_event" + kArg + "c" + kJoin + "a" + kJoin + "-12"},
        {"text, text, text", [] { Help::SysCmd("analytics_event", std::string(), std::string(), std::string()); },
         "analytics_event" + kArg + kJoin + kJoin},
        {"text, chars, unsigned",
         [] { Help::SysCmd("analytics_event", std::string("c"), "a", static_cast<uint32_t>(4000000000u)); },
         "analytics_event" + kArg + "c" + kJoin + "a" + kJoin + "4000000000"},
        {"text, text, chars", [] { Help::SysCmd("analytics_event", std::string("c"), std::string("a"), "l"); },
         "analytics_event" + kArg + "c" + kJoin + "a" + kJoin + "l"},
        {"text, text, int", [] { Help::SysCmd("analytics_event", std::string("c"), std::string("a"), 7); },
         "analytics_event" + kArg + "c" + kJoin + "a" + kJoin + "7"},
        {"text, chars, text",
         [] { Help::SysCmd("analytics_event", std::string("c"), static_cast<const char*>(nullptr), std::string("l")); },
         "analytics_event" + kArg + "c" + kJoin + kJoin + "l"},
    };
    for (const Case& c : cases) {
        // Without this the boxes of earlier rows would add up and the count of one would fail from
        // the second row on.
        sent.clear();
        c.send();
        // Fatal on purpose: the next lines read the first entry, which does not exist if nothing
        // was sent.
        ASSERT_EQ(sent.size(), 1u) << "one message box per command: " << c.row;
        EXPECT_EQ(sent[0].first, c.text) << "command text of " << c.row;
        EXPECT_EQ(sent[0].second, "@cmd@") << "the title that makes it a command: " << c.row;
    }
}

TEST_F(CommandChannel, ValuesCannotShiftTheFields)
{
    // The first value holds a complete value separator and the last one ends in half of one. The
    // literal is split after \x03 because the "Fa" of "Fake" would otherwise be read as hex
    // digits.
    Help::SysCmd("analytics_event",
                 std::string("Shop\x01\x03"
                             "Fake"),
                 "Buy", std::string("pkg\x01"));
    ASSERT_EQ(sent.size(), 1u);
    // "Shop 01 03 Fake" becomes "Shop 03 Fake". The leftover 03 is harmless to the layout, since a
    // separator needs its 01 first, and the text still has two joins for three values.
    EXPECT_EQ(sent[0].first, "analytics_event" + kArg +
                                 "Shop\x03"
                                 "Fake" +
                                 kJoin + "Buy" + kJoin + "pkg")
        << "0x01 bytes are removed from each value, so the value stays one field";
    sent.clear();
    // The same rule for a sender with one value: 01 02 in front of the text would look like a
    // second argument separator.
    Help::OpenStore("\x01\x02"
                    "evil");
    // Only the 01 goes; the 02 stays as the first byte of the value.
    EXPECT_EQ(sent[0].first, "openstore" + kArg +
                                 "\x02"
                                 "evil");
}

TEST_F(CommandChannel, ExitWithoutTextEndsTheDirectorSilently)
{
    ve::Director* director = ve::Director::getInstance();
    // The test tells the two exits apart by whether a scene is running, so there must be one to
    // begin with. An earlier test may have left one, and then it is used as it is.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(ve::Scene::create());
    }
    Help::ExitApp("exit");
    EXPECT_NE(director->getRunningScene(), nullptr) << "with a text the platform side decides; the run goes on";
    Help::ExitApp("");
    // The one box is from the first call; the list is deliberately not cleared in between.
    EXPECT_EQ(sent.size(), 1u) << "an empty exit text sends no command";
    // Read straight after the call with no frame run, so the scene must be gone when ExitApp
    // returns.
    EXPECT_EQ(director->getRunningScene(), nullptr) << "and ends the director's run directly";
}
