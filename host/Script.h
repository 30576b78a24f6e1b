#pragma once
// The headless host's scripts: one step per line, coordinates in design
// units, times in milliseconds. Blank lines and lines starting with "#" are
// skipped.
//
//   tap X Y                   a finger down and up again at one point
//   drag X1 Y1 X2 Y2 MS       a finger moved in a straight line over MS
//   back                      the back key
//   wheel X Y NOTCHES         mouse-wheel notches at a point, the window's
//                             zoom (up, or down when negative, -20 to 20)
//   wait MS                   frames go by
//   screenshot PATH           the frame buffer as a PNG
//   background                the app goes to the background
//   foreground                and comes back
//   choose_image PATH         the picture the next "choose_image" command gets
//   page NAME MS              frames go by until the game shows the screen of
//                             that analytics page, at most MS (then a failure)
//   solve MS                  drags the running classic jigsaw's loose pieces
//                             home, one after the other, until it is solved, at
//                             most MS (then a failure, as is no jigsaw running)
//
// Pure functions, any thread.

#include <string>
#include <vector>

namespace vhost {

struct ScriptStep {
    enum class Kind { TAP, DRAG, BACK, WAIT, SCREENSHOT, BACKGROUND, FOREGROUND, CHOOSE_IMAGE, PAGE, SOLVE, WHEEL };

    Kind kind = Kind::WAIT;
    /** TAP and WHEEL: (x1, y1); DRAG: from (x1, y1) to (x2, y2). Design units. */
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    /** WAIT and DRAG: the duration in milliseconds (0 or more); PAGE and SOLVE: the longest wait. */
    int ms = 0;
    /** WHEEL: the notches, up when positive. */
    int notches = 0;
    /** SCREENSHOT and CHOOSE_IMAGE: the rest of the line, trimmed (may hold blanks); PAGE: the page name. */
    std::string path;
    /** The line number (from 1), for messages. */
    int line = 0;
};

struct Script {
    std::vector<ScriptStep> steps;
};

/** Parses a script text. On the first bad line returns false with `error`
 *  naming the line and what is wrong; `out` is then unspecified. */
bool parseScript(const std::string& text, Script& out, std::string& error);

/** Reads and parses a script file; false with `error` set when the file
 *  cannot be read or a line is bad. */
bool loadScript(const std::string& path, Script& out, std::string& error);

/** The number of frames of `ms` milliseconds at `fps` frames a second,
 *  rounded up (0 for 0 ms). */
int framesFor(int ms, int fps);

}  // namespace vhost
