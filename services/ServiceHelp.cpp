/*
 * Translates the game's board and achievement numbers into platform ids through CLAIdMgr, and
 * triggers the stored share request.
 */
#include "services/ServiceHelp.h"

#include "framework/files/Help.h"
#include "services/CLAIdMgr.h"
#include "services/CShare.h"

void ServiceHelp::Share(const std::string& /*text*/, const std::string& /*link*/)
{
    Korvo::CShare* share = Korvo::CShare::Instance();
    // A request that still holds its initial text is not empty, so it goes out without the home
    // link.
    share->Share(share->IsEmpty());
}

void ServiceHelp::SubmitScore(int32_t boardNumber, int32_t score)
{
    Help::SubmitScore(CLAIdMgr::Instance()->GetLeaderboardId(boardNumber), score);
}

void ServiceHelp::EnableAchievement(int32_t index)
{
    Help::Cmd("enable_achievement", Help::CmdValueText(CLAIdMgr::Instance()->GetAchievementId(index)));
}
