/*
 * Fits the frame into the window at one scale, centred, and uses the same rectangle to turn window
 * points back into frame pixels.
 */
#include "host/Letterbox.h"

#include <algorithm>

namespace vhost {

Letterbox Letterbox::fit(int frameW, int frameH, int windowW, int windowH)
{
    Letterbox box;
    box.frameWidth = std::max(1, frameW);
    box.frameHeight = std::max(1, frameH);
    const float ww = static_cast<float>(std::max(1, windowW)), wh = static_cast<float>(std::max(1, windowH));
    // The tighter side sets the scale: 640 x 960 in a 1280 x 960 window gives min(2, 1) = 1, so x
    // = 320 and y = 0.
    const float scale = std::min(ww / box.frameWidth, wh / box.frameHeight);
    box.width = box.frameWidth * scale;
    box.height = box.frameHeight * scale;
    box.x = (ww - box.width) / 2;
    box.y = (wh - box.height) / 2;
    return box;
}

// Divides by width and height, so the box must come from fit; a default one has both at 0.
void Letterbox::toFrame(float windowX, float windowY, float& frameX, float& frameY) const
{
    const float u = std::clamp((windowX - x) / width, 0.0f, 1.0f);
    const float v = std::clamp((windowY - y) / height, 0.0f, 1.0f);
    frameX = u * frameWidth;
    frameY = v * frameHeight;
}

}  // namespace vhost
