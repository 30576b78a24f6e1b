// CLAIdMgr: the game's leaderboard and achievement numbers mapped to the ids of
// the platform's game service, read from the settings file "la.txt" (sections
// "Leaderboard" and "Achievement", records "id=<number>,val=<platform id>").
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class CIni;

class CLAIdMgr {
public:
    using IdMap = std::map<int32_t, std::string>;

    // The table, read from "la.txt" on first use and kept until the process ends.
    static CLAIdMgr* Instance();

    // A table read from the settings file of that name (tests and tools; the
    // game uses Instance()). A missing file gives empty tables.
    explicit CLAIdMgr(const std::string& fileName);

    // Adds every record of the named section to `map`: key = the record's "id"
    // (0 when absent), value = its "val" ("" when absent); a later record of the
    // same id replaces the earlier value. A missing section adds nothing.
    static void Load(const CIni& ini, const std::string& section, IdMap& map);

    // The id stored for the number, or "" when it is not listed.
    std::string GetLeaderboardId(int32_t number) const;
    std::string GetAchievementId(int32_t number) const;

private:
    IdMap m_leaderboards;
    IdMap m_achievements;
};
