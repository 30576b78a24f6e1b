// Completion: the rules a finished puzzle applies, apart from the scene that
// shows them: the picture's records, the leaderboard board id and score, the
// gallery copy's name, the share text, and where "Next" leads.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class CPuzzleData;
class PackageInfo;

class Completion {
public:
    Completion() = delete;

    // Records of picture `picture` (from 1) in the slot of `side` of one mode's
    // table: an empty time (0) takes `seconds`; a longer stored time is
    // replaced and that is a new record (true). Moves replace an empty or
    // larger stored count and never make a record. The table's start picture
    // becomes picture + 1. A picture outside 1..256 changes nothing (false).
    static bool RecordFinish(CPuzzleData& table, int picture, int side, int seconds, int moves);

    // mode + "-" + side + ":" + paramEx, e.g. "0-6:1".
    static std::string BoardId(int mode, int side, int paramEx);
    // seconds x 1000, clamped to the 32-bit range.
    static int32_t Score(int seconds);

    // The gallery copy's name relative to the external writable folder:
    // "Images/" + package name + picture + ".jpg". The packages named by time
    // ("Daily", "Daily2", "OwnPicture") use day, hour, minute and second of
    // `now`, each two digits, then "_" and the picture. "" when the package
    // name could not be a file name.
    static std::string GalleryName(const std::string& packageName, int picture, const std::tm& now);

    // "Vestro puzzles, I have finished <side x side> pieces in <seconds>
    // seconds, <web page>, thanks."
    static std::string ShareText(int side, int seconds, const std::string& webPage);

    // Where "Next" leads from `picture`: the shop after a package's last
    // picture (own photos excepted) and for the daily puzzle; otherwise the
    // level screen of the next picture (limited to 1..256).
    struct Next {
        int sceneId;
        int picture;
    };
    static Next NextAfter(const PackageInfo& package, int picture);
};
