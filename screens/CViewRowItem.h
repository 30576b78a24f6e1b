// CViewRowItem: one row, 80 units high and the full design width, of a
// vertical text list: an icon chosen by the row's type and its label. The row
// is a filled rectangle, invisible until highlighted, and is hit by its y
// band alone. CFileViewRowItem and CMusicViewRowItem are its kinds.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "ui/Shapes.h"

namespace ve {
class Node;
}

class CViewRowItem : public CRect {
public:
    // Selects the icon; what it means belongs to the list that uses the row.
    enum TYPE : int32_t { kType0 = 0, kType1 = 1 };

    static constexpr int kHeight = 80;
    // The colours of a row at rest and under the finger.
    static const ve::Color4B kRestColour;
    static const ve::Color4B kHighlight;

    // The icon: the sprite frame icon0 for type 0, icon1 for type 1, its centre
    // 50 from the row's left edge. The label of `text` starts 10 to the right
    // of the icon: a TrueType label ("font.ttf", 28) with ttf, else a char-map
    // label ("char.png", cells 20 x 40 from the blank) with cells 14 wide.
    CViewRowItem(TYPE type, const std::string& text, const std::string& data, const std::string& icon0,
                 const std::string& icon1, bool ttf);

    // The text a tap on the row delivers.
    std::string GetData() const { return m_data; }
    TYPE GetType() const { return m_type; }
    // True when point.y lies in [y - 40, y + 40) of the row's position; x is not
    // looked at.
    bool IsIn(const ve::Vec2& point) const;

    // The icon (null when its frame is missing) and the label (null when its
    // font is missing).
    ve::Node* GetIcon() const { return m_icon; }
    ve::Node* GetLabel() const { return m_label; }

private:
    TYPE m_type;
    std::string m_data;
    ve::Node* m_icon = nullptr;
    ve::Node* m_label = nullptr;
};
