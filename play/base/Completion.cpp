/*
 * Applies the rules of a finished puzzle as static functions without state of their own; only
 * RecordFinish changes anything, namely the table passed in. The others turn their arguments into
 * an id, a score, a file name, a text or a destination.
 */
#include "play/base/Completion.h"

#include <cstdio>
#include <limits>

#include "data/CGPuzzlesData.h"
#include "data/PackageInfo.h"
#include "play/base/PlayOptions.h"
#include "shell/CSceneMgr.h"

bool Completion::RecordFinish(CPuzzleData& table, int picture, int side, int seconds, int moves)
{
    if (picture < 1 || picture > CPuzzleData::kPictures) return false;
    const int p = picture - 1;
    const int slot = PlayOptions::SlotOfSide(side);
    bool newRecord = false;
    // The references point into the table, so assigning to them updates the stored record. Zero
    // marks an empty slot: a first finish fills it but returns false, since no earlier time was
    // beaten.
    int32_t& best = table.Seconds(p, slot);
    if (best == 0) {
        best = seconds;
    } else if (best > seconds) {
        best = seconds;
        newRecord = true;
    }
    int32_t& fewest = table.Moves(p, slot);
    if (fewest == 0 || fewest > moves) fewest = moves;
    table.StartPicture() = picture + 1;
    return newRecord;
}

std::string Completion::BoardId(int mode, int side, int paramEx)
{
    return std::to_string(mode) + "-" + std::to_string(side) + ":" + std::to_string(paramEx);
}

int32_t Completion::Score(int seconds)
{
    // Multiplying in 64 bits keeps the product exact until it is clamped: 2147484 seconds would
    // give 2147484000, just above the 32-bit maximum of 2147483647.
    const int64_t score = static_cast<int64_t>(seconds) * 1000;
    if (score > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (score < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(score);
}

std::string Completion::GalleryName(const std::string& packageName, int picture, const std::tm& now)
{
    std::string name;
    if (packageName == "Daily" || packageName == "Daily2" || packageName == "OwnPicture") {
        // On the 5th at 14:03:09, picture 7 becomes "Images/05140309_7.jpg".
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d_", now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
        name = stamp;
    } else if (PackageInfo::IsSafeName(packageName)) {
        name = packageName;
    } else {
        return "";
    }
    return "Images/" + name + std::to_string(picture) + ".jpg";
}

std::string Completion::ShareText(int side, int seconds, const std::string& webPage)
{
    return "Vestro puzzles, I have finished " + std::to_string(side * side) + " pieces in " + std::to_string(seconds) +
           " seconds, " + webPage + ", thanks.";
}

Completion::Next Completion::NextAfter(const PackageInfo& package, int picture)
{
    if ((picture >= package.TotalCount() && !package.IsGallery()) || package.IsDaily())
        return {CSceneMgr::kShop, picture};
    int next = picture + 1;
    if (next < 1) next = 1;
    // A gallery package passes the last-picture test above, so picture 256 gets here and stays at
    // 256.
    if (next > CPuzzleData::kPictures) next = CPuzzleData::kPictures;
    return {CSceneMgr::kLevels, next};
}
