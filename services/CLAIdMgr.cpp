/*
 * Fills two number-to-id maps from a settings file once, in the constructor, and from then on
 * answers lookups from memory without touching the file again.
 */
#include "services/CLAIdMgr.h"

#include "framework/files/Ini.h"

CLAIdMgr* CLAIdMgr::Instance()
{
    static CLAIdMgr table("la.txt");
    return &table;
}

CLAIdMgr::CLAIdMgr(const std::string& fileName)
{
    const CIni ini(fileName);
    Load(ini, "Leaderboard", m_leaderboards);
    Load(ini, "Achievement", m_achievements);
}

void CLAIdMgr::Load(const CIni& ini, const std::string& section, IdMap& map)
{
    const CSection* found = ini.GetSection(section);
    if (found == nullptr) {
        return;
    }
    // With "id=3,val=a" followed by "id=3,val=b", number 3 ends up as "b".
    found->ForEach([&map](const CRecord& record) { map[record.ToInt("id")] = record.ToString("val"); });
}

std::string CLAIdMgr::GetLeaderboardId(int32_t number) const
{
    // A lookup through find adds no entry for an unknown number, which operator[] would do.
    const auto it = m_leaderboards.find(number);
    return it != m_leaderboards.end() ? it->second : std::string();
}

std::string CLAIdMgr::GetAchievementId(int32_t number) const
{
    const auto it = m_achievements.find(number);
    return it != m_achievements.end() ? it->second : std::string();
}
