#pragma once
// Where the game's frame sits in a window of another shape: scaled as large
// as fits with its aspect ratio kept, centred, with bars on the two sides
// that are left over. The same rectangle maps pointer positions back, so a
// tap lands on the design point that is drawn under it. Any thread.

namespace vhost {

struct Letterbox {
    float x = 0, y = 0;                   // the frame's top-left corner in window units
    float width = 0, height = 0;          // the frame's size in window units
    int frameWidth = 0, frameHeight = 0;  // the frame in its own pixels

    /** The frame frameW x frameH fitted into a window windowW x windowH
     *  (sizes below 1 count as 1). */
    static Letterbox fit(int frameW, int frameH, int windowW, int windowH);

    /** A window point -> frame pixels (y down, as the window's). Points in
     *  the bars are clamped to the frame's nearest edge, so a drag that
     *  leaves the picture keeps going along its border. */
    void toFrame(float windowX, float windowY, float& frameX, float& frameY) const;
};

}  // namespace vhost
