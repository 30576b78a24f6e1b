// CDailyPuzzle: the title screen's daily-puzzle tile. Once a week it downloads
// the week's seven daily pictures into "Daily" of the external writable folder
// (the archive holds the enciphered settings file "info.txt.cpt", the small
// pictures "s1.jpg" to "s7.jpg" and the full-size pictures) and shows the
// picture of the day; a spinning indicator shows while the download runs and
// stays, idle, after a failure, when a tap on it tries again. The settings file,
// which makes the week current, is the last file of the set moved into place, so
// a set cut short by a kill downloads again. Main thread only.
//
// Dates are local: day of year d (0 for 1 January) gives week d / 7 + 1 and
// day d % 7 + 1 of that week.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "framework/net/DownloadUnit.h"
#include "shell/CDailyTile.h"

namespace ve {
class Touch;
}

class CDailyPuzzle : public ve::Sprite, public CDailyTile {
public:
    // A new autoreleased tile (frame "m_daily.png") that has begun StartDownload.
    static CDailyPuzzle* Create(const TapCallback& onTap);
    explicit CDailyPuzzle(const TapCallback& onTap);
    // Leaves a running download going (its archive is still unpacked) without
    // calling back into this tile.
    ~CDailyPuzzle() override;

    // Shows this week's picture when "Daily/info.txt" names this year and week;
    // otherwise joins the download of this week's address, or starts it (the
    // first download of a run empties "Daily" first). Nothing while a download
    // is attached.
    void StartDownload();
    // Shows today's picture ("Daily/s<day>.jpg", its ".cpt" twin first); the
    // indicator goes. No picture when it does not load.
    void LoadPuzzle();
    // The download callbacks.
    void OnDownloadComplete(const std::string& url, const std::string& path);
    void OnDownloadFail(const std::string& url, Korvo::DownloadUnit::ErrorCode code);
    // The title screen passes every touch end: a tap on the idle indicator
    // retries, a tap on the tile with a picture calls the tap callback; true
    // when the tile used the touch.
    bool CheckClick(ve::Touch* touch) override;

    // A picture file (its ".cpt" twin first, then the plain name) or a sprite
    // frame (".png" appended) added to the tile at a position and local z; null
    // when it cannot be made.
    ve::Sprite* AddSprite(const std::string& name, const ve::Vec2& position, int z);
    // The sprite exists, is visible and the touch lies in its content rectangle.
    static bool IsIn(ve::Sprite* sprite, ve::Touch* touch);

    // Today's picture number 1 to 7, set when the picture was shown (0 before).
    int GetIndex() const override { return m_index; }
    ve::Node* GetTileNode() override { return this; }
    ve::Sprite* GetPicture() const { return m_picture; }
    ve::Sprite* GetIndicator() const { return m_indicator; }
    unsigned GetDownloadId() const { return m_downloadId; }

    // The request of a week: the daily server's base address +
    // "/vestro/daily/daily.php?week=<week>&" + PackageInfo::GetServerQuery().
    static std::string GetUrl(int week);
    // The daily server build setting, scheme and host (or the run's ServerAddress).
    static std::string GetServerBase();
    // Reads "year" and "week" of the first record of section "Info" of the
    // settings file (its ".cpt" twin); false for a null out pointer or a file
    // without that record.
    static bool GetYearAndWeekFromConfig(const std::string& path, int* year, int* week);
    // "Daily" of the external writable folder, and a file in it.
    static std::string GetDailyDir();
    static std::string GetDailyFile(const std::string& name);
    static int WeekOf(int dayOfYear) { return dayOfYear / 7 + 1; }
    static int DayOf(int dayOfYear) { return dayOfYear % 7 + 1; }

    // Tests only: a new run (the folder may be emptied again).
    static void StartNewRunForTesting();

private:
    // The local calendar year and day of year now.
    static void Today(int* year, int* dayOfYear);
    void ShowIndicator();
    void StopIndicator();

    ve::Sprite* m_indicator = nullptr;  // children of the tile
    unsigned m_downloadId = 0;
    ve::Sprite* m_picture = nullptr;
    TapCallback m_onTap;
    int m_index = 0;
};
