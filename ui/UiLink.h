// The few services of the layers below that the widgets call: frame lookup by
// name, numbered frame sequences and the click sound. One place, so that every
// widget looks frames up and plays the click by the same rules. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace ve {
class SpriteFrame;
}

namespace ui_link {

// The frame of that name from the sprite-frame cache, ".png" appended to a name
// that is not a picture file name; null when there is none.
ve::SpriteFrame* GetFrame(const std::string& name);
// The numbered sequence name-1, name-2, ... (up to the first missing one), or the
// single frame of the name itself, or empty; looked up once per name and kept for the
// run (load the sheets first).
std::vector<ve::SpriteFrame*> GetFrames(const std::string& name);
// Plays "click.wav" once through the game's audio player (which obeys the sound
// option).
void PlayClick();

}  // namespace ui_link
