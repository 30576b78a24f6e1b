#pragma once
// The director's statistics display: two short lines in the frame's
// lower-left corner, the last frame's time in milliseconds and the number of
// textured quads the frame drew, in a small block font of its own (no font
// file needed). Main thread only.

#include <cstdint>
#include <string>

namespace ve {

class Renderer;

class StatsDisplay {
public:
    /** Draws "<frameMs> ms" over "<quads> quads" into the renderer's frame
     *  buffer, in frame pixels, over a dark box. */
    static void draw(Renderer& renderer, double frameMs, uint64_t quads);
    /** The two lines as drawn. */
    static std::string frameLine(double frameMs);
    static std::string quadLine(uint64_t quads);
};

}  // namespace ve
