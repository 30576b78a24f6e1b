#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ve {

class SpriteFrame;

/// A nine-slice picture for boxes of any size: the cap insets cut a frame into a
/// 3 x 3 grid; the corners keep their size, the edges stretch along one axis and the
/// centre along both, so that the whole fills the preferred size (the content size).
/// When the preferred size is smaller than the two caps, the caps shrink in proportion.
///
/// Cap insets: the centre rectangle in the frame's own pixels (origin top-left, y
/// down). A zero rectangle means the middle third of each side. Anchor point
/// (0.5, 0.5). Holds one reference to its frame. Main thread only.
class Scale9Sprite : public Node {
public:
    /// From a picture file (through the texture cache); null when it does not load.
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect());
    /// From a frame; null for null.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    /// From the frame of that name in the sprite-frame cache; null when there is none.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    /// Shows another frame, keeping the preferred size and insets.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    void setCapInsets(const Rect& capInsets)
    {
        if (capInsets != _capInsets) markChanged();
        _capInsets = capInsets;
    }
    const Rect& getCapInsets() const { return _capInsets; }
    /// The size the box is drawn at (the same as the content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    /// The frame's own size.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

protected:
    Scale9Sprite();
    ~Scale9Sprite() override;

private:
    SpriteFrame* _frame = nullptr;
    Rect _capInsets;
};

}  // namespace ve
