// CTipsMgr: five one-time hint bubbles, each shown at most once a run and in at most
// two runs, and retired for good once the player used the control it explains. One
// counter per tip type is kept in "tips.dat" in the writable folder: 256 signed
// 32-bit little-endian counters (1024 bytes, plain). Counter 0: never shown; 1: shown
// in one run; 2 or more: retired. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace ve {
class Node;
}

class CTipsMgr {
public:
    enum TYPE {
        TIPS_LOCK = 0,
        TIPS_REARRANGE = 1,
        TIPS_TYPE = 2,
        TIPS_MORE = 3,
        TIPS_CHOOSEIMAGE = 4,
    };
    static constexpr int kTypeCount = 5;
    static constexpr int kSlots = 256;
    static constexpr int kFileSize = kSlots * 4;

    // The process-wide manager, built on first use ("tips.dat", loaded).
    static CTipsMgr* Instance();

    // A manager with nothing shown yet, on "tips.dat" in the writable folder, loaded
    // (Instance() keeps one; each new one stands for a new run).
    CTipsMgr();
    CTipsMgr(const CTipsMgr&) = delete;
    CTipsMgr& operator=(const CTipsMgr&) = delete;

    // The counters file becomes the writable folder's file of that name.
    void SetFileName(const std::string& name);
    // Reads up to 1024 bytes over the counters (a short file sets only those it
    // covers); true only when all were read. A missing file changes nothing.
    bool Load();
    // Writes the 1024 bytes (atomically); false when that fails.
    bool Save();
    // Puts the tip's bubble on the node (a screen) at the tip's place for the current
    // orientation and counts the showing; false when it was shown this run, is
    // retired, or the type is not one of the five tips.
    bool Show(int type, ve::Node* node);
    // Retires a tip (nothing for a retired one or a type outside the five).
    void Dismiss(int type);

    int GetCounter(int type) const;
    bool IsShownThisRun(int type) const;
    const std::string& GetFilePath() const { return m_path; }

private:
    std::string m_path;
    uint8_t m_shown[kSlots] = {};
    int32_t m_counters[kSlots] = {};
};
