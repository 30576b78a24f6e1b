// CIconWithLabel: one row of the more-apps screen: an app's icon with a
// two-line caption 10 units right of it, and the datum the row stands for (the
// app's store id). Placing the row places its icon's upper-left corner.
//
// Main thread only.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class CTTFLabel;

namespace ve {
class Sprite;
}

class CIconWithLabel : public ve::Node {
public:
    // An autoreleased row. With an icon the row is added to the parent, the
    // icon to the row and the caption (size 28) to the icon; without one
    // nothing is added anywhere.
    static CIconWithLabel* Create(ve::Node* parent, ve::Sprite* icon, const std::string& caption,
                                  const std::string& datum);

    // Puts the icon's upper-left corner 10 units right of the point; the row
    // node itself stays. Nothing without an icon.
    void setPosition(const ve::Vec2& point) override;
    using ve::Node::setPosition;

    const std::string& GetDatum() const { return m_datum; }
    ve::Sprite* GetIcon() const { return m_icon; }
    CTTFLabel* GetLabel() const { return m_label; }

private:
    CIconWithLabel(ve::Node* parent, ve::Sprite* icon, const std::string& caption, const std::string& datum);

    std::string m_datum;
    ve::Sprite* m_icon = nullptr;  // a child
    CTTFLabel* m_label = nullptr;  // a child of the icon
};
