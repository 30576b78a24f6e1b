/*
 * Each request to the platform becomes a short text command passed to the engine's message box
 * under a fixed title, with an optional argument joined on. Free text goes through CmdValueText
 * first, so that it cannot bring in a separator of its own.
 */
#include "framework/files/Help.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/Platform.h"

const char* const Help::kCmdTitle = "@cmd@";

void Help::Cmd(const std::string& command) { ve::platform::messageBox(command, kCmdTitle); }

void Help::Cmd(const std::string& command, const std::string& argument)
{
    // An empty argument sends the bare command with no separator, so Toast("") sends just "toast".
    if (argument.empty()) {
        Cmd(command);
        return;
    }
    // The same byte pair, 0x01 0x02, separates the user identifiers in CEnviroment.
    ve::platform::messageBox(command + "\x01\x02" + argument, kCmdTitle);
}

void Help::SysCmd(const std::string& command) { Cmd(command); }

void Help::SysCmd(const std::string& command, const std::string& argument) { Cmd(command, argument); }

// Removing 0x01 alone is enough to break up the pair: "a\x01\x02b" becomes "a\x02b", which holds
// no separator.
std::string Help::CmdValueText(const std::string& text)
{
    std::string clean = text;
    clean.erase(std::remove(clean.begin(), clean.end(), '\x01'), clean.end());
    return clean;
}

void Help::OpenLeaderBoard() { Cmd("show_leaderboard"); }

void Help::OpenAchievement() { Cmd("show_achievement"); }

void Help::SubmitScore(const std::string& boardId, int score) { Cmd("submit_score", boardId, score); }

void Help::Toast(const std::string& text, bool /*flag*/) { Cmd("toast", CmdValueText(text)); }

void Help::OpenStore(const std::string& storeId) { Cmd("openstore", CmdValueText(storeId)); }

// Without a text the director is ended at once; with one, only the "exit" command goes out and the
// director keeps running here.
void Help::ExitApp(const std::string& text)
{
    if (text.empty()) {
        ve::Director::getInstance()->end();
        return;
    }
    Cmd("exit", CmdValueText(text));
}

void Help::ChgOrientation() { Cmd("change_oritation"); }

void Help::ChooseImage(const std::string& filter) { Cmd("choose_image", CmdValueText(filter)); }

void Help::Faq() { Cmd("faq"); }

void Help::SaveImageToGallery(const std::string& path) { Cmd("mediascan", CmdValueText(path)); }

void Help::GetAppList() { Cmd("applist"); }

void Help::GetMusicList() { Cmd("get_musiclist"); }

void Help::Review() { Cmd("review"); }

void Help::GooglePlusOneButton(bool show) { Cmd("g1button", show ? "1" : "0"); }

void Help::AuthenticateLocalUser() {}
