/*
 * Draws a short text in a dark box over a finished frame and times it by frames drawn, not by a
 * clock. The first show() makes the label and later ones reuse it with new text; each also refills
 * the counter. drawOver() takes one off that counter per call, and at zero the toast is no longer
 * drawn.
 */
#include "host/ToastOverlay.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

namespace vhost {

namespace {
// The desktop's own font (Debian's DejaVu package, a build dependency).
const char kToastFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSize = 26.0f;
constexpr float kPadding = 16.0f;
}  // namespace

ToastOverlay::~ToastOverlay()
{
    if (_label) _label->release();
}

void ToastOverlay::show(const std::string& text)
{
    if (!_label) {
        _label = ve::Label::createWithTTF(text, kToastFont, kFontSize, ve::Size(0, 0), ve::TextHAlignment::CENTER);
        // The counter is not started without a label, so visible() stays false and the next show()
        // tries to make one again.
        if (!_label) return;
        _label->retain();
    } else {
        _label->setString(text);
    }
    _framesLeft = kFrames;
}

void ToastOverlay::drawOver(ve::Renderer& renderer)
{
    if (_framesLeft <= 0 || !_label) return;
    // Counted down before the fade is worked out: 30 left gives alpha 1, 15 gives 0.5, and the
    // last call draws at 0.
    --_framesLeft;
    const ve::Size design = ve::Director::getInstance()->getView()->getDesignResolutionSize();
    _label->setMaxLineWidth(design.width * 0.8f);
    const ve::Size size = _label->getContentSize();
    // Puts the lower edge of the text at 15 % of the design height: with a height of 960 and text
    // 30 high, the centre is at 144 + 15 = 159.
    const ve::Vec2 centre(design.width / 2, design.height * 0.15f + size.height / 2);
    // Fades out over the last half second.
    const float alpha = std::min(1.0f, _framesLeft / 30.0f);
    const ve::Vec2 lo(centre.x - size.width / 2 - kPadding, centre.y - size.height / 2 - kPadding / 2);
    const ve::Vec2 hi(centre.x + size.width / 2 + kPadding, centre.y + size.height / 2 + kPadding / 2);
    renderer.drawRect(lo, hi, ve::Color4F(0.1f, 0.1f, 0.1f, 0.8f * alpha), 0, ve::Color4F(0, 0, 0, 0));
    _label->setPosition(centre);
    _label->setOpacity(static_cast<uint8_t>(255 * alpha));
    _label->visit(renderer, ve::AffineTransform::IDENTITY, 255);
}

}  // namespace vhost
