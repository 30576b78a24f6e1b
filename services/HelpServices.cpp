// Help's calls that stand on the services (declared in framework/files/Help.h).
#include "framework/files/Help.h"

#include "services/CLAIdMgr.h"
#include "services/CShare.h"

void Help::Share(const std::string& /*text*/, const std::string& /*link*/)
{
    Korvo::CShare* share = Korvo::CShare::Instance();
    share->Share(share->IsEmpty());
}

void Help::SubmitScore(int32_t boardNumber, int32_t score)
{
    Help::SubmitScore(CLAIdMgr::Instance()->GetLeaderboardId(boardNumber), score);
}

void Help::EnableAchievement(int32_t index)
{
    Help::Cmd("enable_achievement", Help::CmdValueText(CLAIdMgr::Instance()->GetAchievementId(index)));
}
