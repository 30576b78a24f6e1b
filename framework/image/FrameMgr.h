// CFrameMgr: sprite frames by name from the engine's sprite-frame cache, and the
// numbered frame sequences of animations and menu items, kept for the whole run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/fund/Singleton.h"

namespace ve {
class SpriteFrame;
}  // namespace ve

// Every frame in a kept list is held with one reference. A sequence is looked up
// once, on its first request, and kept as it was then (an empty one too): load the
// sheets before asking for their sequences. Main thread only.
class CFrameMgr : public fund::Singleton<CFrameMgr> {
public:
    using FrameList = std::vector<ve::SpriteFrame*>;

    // The frames of a character for the four directions (named d, l, r and u).
    struct CharFrames {
        FrameList d;
        FrameList l;
        FrameList r;
        FrameList u;
    };

    // The frame of that name, or null. A name that is not a picture file name gets
    // ".png" appended first.
    ve::SpriteFrame* GetFrame(const std::string& name) const;

    // The frames name-1, name-2, ... up to the first missing number; when there is no
    // name-1, the single frame of the name itself, or none.
    const FrameList& GetFrames(const std::string& name);

    // The frames name_x_1.png, name_x_2.png, ... for each direction x of l, r, u and
    // d; an empty r takes the frames of l, an empty u those of r, an empty d those of r.
    const CharFrames& GetCharFrames(const std::string& name);

    // Appends name_direction_1.png, name_direction_2.png, ... up to the first missing
    // one (each retained) and returns the list's length.
    size_t LoadFrame(FrameList& list, const std::string& name, const std::string& direction) const;

    // Asks the sprite-frame cache to drop the frames nobody uses.
    void ClearUnused();

private:
    friend class fund::Singleton<CFrameMgr>;
    CFrameMgr() = default;
    ~CFrameMgr();

    static void Release(FrameList& list);
    // A copy of the list, each frame retained once more.
    static FrameList Share(const FrameList& list);

    std::map<std::string, FrameList> m_frames;
    std::map<std::string, CharFrames> m_charFrames;
};
