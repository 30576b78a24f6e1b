// Jigsaw::CMaskHelper: reads and keeps the mask picture of a cut from the
// resource package "x_mo.pkg".
#pragma once

#include <cstdint>
#include <vector>

#include "framework/files/FilePackage.h"

class CImage;

namespace Jigsaw {

// One process-wide cache (Instance(), destroyed at exit). It holds the mask of
// one (number, style) pair; asking for another pair replaces it. Main thread.
class CMaskHelper {
public:
    static CMaskHelper* Instance();

    CMaskHelper(const CMaskHelper&) = delete;
    CMaskHelper& operator=(const CMaskHelper&) = delete;
    ~CMaskHelper();

    // The mask list for a cut of side pieces a side in the style (1 to 5; anything
    // else is 1); doubleSize is the picture package's HD flag. Entries
    // "masko<n>.png" (style 1) or "masko<n>_<style>.png"; a missing entry gives an
    // empty image. The images belong to the cache and stay valid until the next
    // Get with another pair.
    std::vector<CImage*> Get(int32_t side, int32_t style, bool doubleSize);

    // The mask number and style of the images held (0, 0 before the first Get).
    int32_t GetNumber() const { return m_number; }
    int32_t GetStyle() const { return m_style; }

    // Whether a fault of the held mask has been logged already; each mask is
    // reported once however often it is cut with.
    bool TakeReport();

private:
    CMaskHelper() = default;
    void Clear();

    int32_t m_number = 0;
    int32_t m_style = 0;
    std::vector<CImage*> m_masks;
    CFilePackage m_package;
    bool m_reported = false;
};

}  // namespace Jigsaw
