// CDailyPackage: the ring of seven kept daily puzzles. Each day's picture of
// the downloaded package "Daily" is copied into one of the seven picture slots
// of the built-in package "Daily2", and a small list remembers which date each
// slot holds.
//
// The list file, the save folder of "Daily2" followed by "//daily", is
// enciphered whole under the user-identifier key; its plain content is the
// slot filled last (int32, 1 to 7, 0 for none), the number of dates (int32)
// and the dates, slot 1 first, each a framed text of eight digits (year, month
// and day, "20240105"). Main thread only (no locks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/PackageInfo.h"
#include "framework/fund/Singleton.h"

class CDailyPackage {
public:
    static constexpr int kSlots = 7;

    // The game's one ring (built on first use, never freed).
    static CDailyPackage* Instance() { return fund::Singleton<CDailyPackage>::Instance(); }

    // The "Daily2" descriptor, the list path, slot 0 and no dates, then
    // Load(). The game uses Instance(); tests may make their own.
    CDailyPackage();

    // Reads the list (a missing or damaged file gives no dates and keeps the
    // slot); the dates are cut to the pictures present in "Daily2", the
    // descriptor's picture count to the dates, and a slot past the dates
    // becomes 0. Returns the number of dates read.
    int Load();
    // Writes slot, the dates' count and the dates (atomically); true when the
    // file was written.
    bool Save();

    // Makes sure today's daily picture, picture n of "Daily", is in the ring
    // and returns its slot (1 to 7), or 0 when copying the picture failed (then
    // nothing changed and the caller plays the picture of "Daily" itself).
    int AddTodayPuzzle(int n);
    // The same for a given date text (AddTodayPuzzle gives today's). Reusing a
    // slot deletes its in-progress saves and zeroes and saves its records.
    int AddPuzzleOfDate(int n, const std::string& date);

    // The "Daily2" descriptor; its picture count follows the list.
    PackageInfo& GetPackageInfo() { return package_; }
    const std::string& GetFileName() const { return path_; }
    int GetSlot() const { return slot_; }
    const std::vector<std::string>& GetDates() const { return dates_; }

    // The date text: the year, then month and day with two digits each.
    static std::string DateText(int year, int month, int day);
    // Today's date text from the local time.
    static std::string TodayText();

private:
    void SetPictureCount(int count);

    PackageInfo package_;
    std::string path_;
    int32_t slot_ = 0;
    std::vector<std::string> dates_;
};
