// ServiceHelp: the utility calls that stand on the services (the share request
// and the leaderboard id table), kept beside them because the framework's Help
// sits below this layer.
//
// Main thread only; commands go out synchronously.
#pragma once

#include <cstdint>
#include <string>

class ServiceHelp {
public:
    ServiceHelp() = delete;

    // Makes the process-wide share request send itself, with the home-page link
    // exactly when the request holds nothing. The two arguments are not applied
    // (callers set the request's fields first).
    static void Share(const std::string& text, const std::string& link);

    // "submit_score" with the platform id of the game's board number and the
    // score in decimal.
    static void SubmitScore(int32_t boardNumber, int32_t score);

    // "enable_achievement" with the platform id of the achievement; a number
    // without an id sends the command alone.
    static void EnableAchievement(int32_t index);
};
