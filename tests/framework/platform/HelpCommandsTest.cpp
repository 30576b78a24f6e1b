#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
        ve::platform::setMessageBoxHandler(
            [this](const std::string& text, const std::string& title) { sent.emplace_back(text, title); });
    }
    void TearDown() override { ve::platform::setMessageBoxHandler(nullptr); }

    std::vector<std::pair<std::string, std::string>> sent;
};

const std::string kArg = "\x01\x02";
const std::string kJoin = "\x01\x03";

}  // namespace

TEST_F(CommandChannel, EveryCommandTextByteForByte)
{
    struct Case {
        void (*send)();
        std::string text;
    };
    const std::vector<Case> cases = {
        {[] { Help::OpenLeaderBoard(); }, "show_leaderboard"},
        {[] { Help::OpenAchievement(); }, "show_achievement"},
        {[] { Help::SubmitScore("board.7", -5); }, "submit_score" + kArg + "board.7" + kJoin + "-5"},
        {[] { Help::Toast("Saved", true); }, "toast" + kArg + "Saved"},
        {[] { Help::Toast("Saved", false); }, "toast" + kArg + "Saved"},
        {[] { Help::OpenStore("com.example.other"); }, "openstore" + kArg + "com.example.other"},
        {[] { Help::ExitApp("exit"); }, "exit" + kArg + "exit"},
        {[] { Help::ChgOrientation(); }, "change_oritation"},
        {[] { Help::ChooseImage("image/*"); }, "choose_image" + kArg + "image/*"},
        {[] { Help::Faq(); }, "faq"},
        {[] { Help::SaveImageToGallery("/sdcard/p/1.jpg"); }, "mediascan" + kArg + "/sdcard/p/1.jpg"},
        {[] { Help::GetAppList(); }, "applist"},
        {[] { Help::GetMusicList(); }, "get_musiclist"},
        {[] { Help::Review(); }, "review"},
        {[] { Help::GooglePlusOneButton(true); }, "g1button" + kArg + "1"},
        {[] { Help::GooglePlusOneButton(false); }, "g1button" + kArg + "0"},
        {[] { Help::Cmd("openurl", ""); }, "openurl"},
        {[] { Help::SysCmd("hide_ad", "banner"); }, "hide_ad" + kArg + "banner"},
        {[] { Help::SysCmd("analytics_event", std::string("Play"), "Start", 3); },
         "analytics_event" + kArg + "Play" + kJoin + "Start" + kJoin + "3"},
        {[] { Help::SysCmd("analytics_event", std::string("c"), "a", static_cast<uint32_t>(4000000000u)); },
         "analytics_event" + kArg + "c" + kJoin + "a" + kJoin + "4000000000"},
        {[] { Help::SysCmd("analytics_event", std::string(), std::string(), std::string()); },
         "analytics_event" + kArg + kJoin + kJoin},
        {[] { Help::SysCmd("analytics_event", std::string("c"), static_cast<const char*>(nullptr), std::string("l")); },
         "analytics_event" + kArg + "c" + kJoin + kJoin + "l"},
    };
    for (const Case& c : cases) {
        sent.clear();
        c.send();
        ASSERT_EQ(sent.size(), 1u) << "one message box per command: " << c.text;
        EXPECT_EQ(sent[0].first, c.text) << "command text";
        EXPECT_EQ(sent[0].second, "@cmd@") << "the title that makes it a command";
    }
}

TEST_F(CommandChannel, ValuesCannotShiftTheFields)
{
    Help::SysCmd("analytics_event", std::string("Shop\x01\x03" "Fake"), "Buy", std::string("pkg\x01"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "analytics_event" + kArg + "Shop\x03" "Fake" + kJoin + "Buy" + kJoin + "pkg")
        << "0x01 bytes are removed from each value, so the value stays one field";
    sent.clear();
    Help::OpenStore("\x01\x02" "evil");
    EXPECT_EQ(sent[0].first, "openstore" + kArg + "\x02" "evil");
}

TEST_F(CommandChannel, ExitWithoutTextEndsTheDirectorSilently)
{
    ve::Director* director = ve::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(ve::Scene::create());
    }
    Help::ExitApp("exit");
    EXPECT_NE(director->getRunningScene(), nullptr) << "with a text the platform side decides; the run goes on";
    Help::ExitApp("");
    EXPECT_EQ(sent.size(), 1u) << "an empty exit text sends no command";
    EXPECT_EQ(director->getRunningScene(), nullptr) << "and ends the director's run directly";
}
