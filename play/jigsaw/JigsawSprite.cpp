/*
 * Builds puzzle pieces, joins them into groups and answers where each one lies. A group is kept
 * flat: one father, with the other pieces as children of its container node, so moving or turning
 * the father carries them all. Members' frame positions and turns are worked out from their cells
 * and the father's state, and the join test, the hit tests and saving all walk the list from
 * GetAllSprites.
 */
#include "play/jigsaw/JigsawSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

#include "play/jigsaw/JigsawConnectInfo.h"

namespace Jigsaw {

int32_t NormaliseRotation(int64_t degrees)
{
    int64_t r = degrees % 360;
    // The remainder keeps the sign of the input, so -90 stays -90 and becomes 270 here.
    if (r < 0) {
        r += 360;
    }
    // Integer division drops the part of a quarter turn: 100 gives 90, 359 gives 270.
    return static_cast<int32_t>(r / 90 * 90);
}

JigsawSprite* JigsawSprite::CreateInstance(ve::Texture2D* texture, const ve::Rect& rect, const Edge* edge,
                                           int32_t cellSize, int32_t column, int32_t row, bool doubleScale,
                                           int32_t side)
{
    JigsawSprite* piece = new JigsawSprite();
    if (!piece->Init(texture, rect, edge, cellSize, column, row, doubleScale, side)) {
        piece->release();
        return nullptr;
    }
    piece->autorelease();
    return piece;
}

bool JigsawSprite::Init(ve::Texture2D* texture, const ve::Rect& rect, const Edge* edge, int32_t cellSize,
                        int32_t column, int32_t row, bool doubleScale, int32_t side)
{
    m_cellSize = cellSize;
    m_column = column;
    m_row = row;
    m_doubleScale = doubleScale;
    // With a cut of 200 texture pixels per cell, m_cellSize becomes 100 and the sprite shows at
    // half size, so cell size and frame distances agree.
    if (doubleScale) {
        m_cellSize = cellSize / 2;
        setScale(0.5f);
    }
    m_isEdge = column == 0 || row == 0 || column == side - 1 || row == side - 1;
    if (!texture || !initWithTexture(texture, rect, false)) {
        return false;
    }
    // The rectangle reaches half a cell beyond every shaped side, so the cell
    // centre is off the middle on a flat side.
    Edge flat;
    const Edge& e = edge ? *edge : flat;
    // With both sides shaped the width is two cells and the centre is at 1/2. A flat left side
    // leaves 1.5 cells with the centre 0.5 from the left, hence 1/3; a flat right side gives 2/3.
    // Vertically the fraction counts from the bottom, so a flat top gives 2/3.
    float ax = e.left == 0 ? 1.0f / 3.0f : (e.right == 0 ? 2.0f / 3.0f : 0.5f);
    float ay = e.top == 0 ? 2.0f / 3.0f : (e.bottom == 0 ? 1.0f / 3.0f : 0.5f);
    setAnchorPoint(ve::Vec2(ax, ay));
    m_container = ve::Node::create();
    addChild(m_container);
    // The container's origin sits on the anchor, the cell centre, so members can be placed by
    // plain cell offsets and turn about that point.
    m_container->setPosition(rect.size.width * ax, rect.size.height * ay);
    return true;
}

void JigsawSprite::SetOpaqueRect(const ve::Rect& texels)
{
    const ve::Rect& rect = getTextureRect();
    // Set for an empty rectangle too: trimmed with an empty m_opaque is how draw knows to paint
    // nothing.
    m_trimmed = true;
    if (texels.size.width <= 0 || texels.size.height <= 0) {
        m_opaque = ve::Rect();
        return;
    }
    // A frame pixel outside these bounds samples (bilinearly, a texel either way of
    // its point) only transparent texels, which leave the frame as it is; two texels
    // of margin are more than that reach, whatever the rounding.
    constexpr float kReach = 2.0f;
    const float left = texels.getMinX() - rect.getMinX();
    // Texture y runs down and content y runs up, so the bottom gap is measured from the largest y.
    // For a rect spanning 0 to 150 and texels 20 to 130 it is 20, and 18 after the margin.
    const float bottom = rect.getMaxY() - texels.getMaxY();
    m_opaque =
        ve::Rect(left - kReach, bottom - kReach, texels.size.width + 2 * kReach, texels.size.height + 2 * kReach);
}

void JigsawSprite::draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity)
{
    // The trim is a frame box around the bounds, tight while the view keeps the
    // world's axes (it never turns them); any other view draws the whole rectangle.
    const ve::AffineTransform& toFrame = renderer.getDesignToFrame();
    if (!m_trimmed || toFrame.b != 0 || toFrame.c != 0 || toFrame.a == 0) {
        ve::Sprite::draw(renderer, nodeToWorld, parentOpacity);
        return;
    }
    if (m_opaque.size.width <= 0) {
        return;  // nothing but transparent texels
    }
    // The bounds turn with the piece: trim to the frame box around them (a quarter
    // turn keeps it tight); the quad and its sampling stay the whole rectangle's,
    // and a trim keeps each row's samples where the untrimmed row puts them.
    auto box = [&nodeToWorld](const ve::Rect& r, float& x0, float& y0, float& x1, float& y1) {
        const ve::Vec2 corners[4] = {nodeToWorld.apply(ve::Vec2(r.getMinX(), r.getMinY())),
                                     nodeToWorld.apply(ve::Vec2(r.getMaxX(), r.getMinY())),
                                     nodeToWorld.apply(ve::Vec2(r.getMaxX(), r.getMaxY())),
                                     nodeToWorld.apply(ve::Vec2(r.getMinX(), r.getMaxY()))};
        x0 = x1 = corners[0].x;
        y0 = y1 = corners[0].y;
        for (const ve::Vec2& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
    };
    float x0, y0, x1, y1;
    box(m_opaque, x0, y0, x1, y1);
    // The trim must be popped right after this one draw, or it would also cut what is drawn next.
    renderer.pushTrim(ve::Rect(x0, y0, x1 - x0, y1 - y0));
    ve::Sprite::draw(renderer, nodeToWorld, parentOpacity);
    renderer.popClip();
}

int32_t JigsawSprite::GetRotation() const
{
    // Both parts lie between 0 and 270, so the sum can reach 540: father 270 and own 180 give 90.
    int32_t r = m_rotation + (m_father ? m_father->GetRotation() : 0);
    return r % 360;
}

void JigsawSprite::SetRotation(int32_t r)
{
    // This sets the piece's own turn, while GetRotation returns the absolute one; for a member the
    // two differ by the father's turn.
    m_rotation = NormaliseRotation(r);
    setRotation(static_cast<float>(m_rotation));
}

void JigsawSprite::Rotate() { SetRotation(m_rotation + 90); }

ve::Vec2 JigsawSprite::TurnedOffset() const
{
    int dx = (m_column - m_father->m_column) * m_cellSize;
    int dy = (m_row - m_father->m_row) * m_cellSize;
    // Each pass is a clockwise quarter turn with y up. A member one cell of 100 to the right
    // starts at (100, 0) and lies at (0, -100) when the father stands at 90. Needs a father, so
    // GetRealPos checks for one first.
    for (int k = m_father->GetRotation() / 90; k > 0; --k) {
        int t = dx;
        dx = dy;
        dy = -t;
    }
    return ve::Vec2(static_cast<float>(dx), static_cast<float>(dy));
}

ve::Vec2 JigsawSprite::GetRealPos() const
{
    if (!m_father) {
        return getPosition();
    }
    // A member's node position is relative to the container and cannot be used as a frame
    // position.
    return m_father->getPosition() + TurnedOffset();
}

int JigsawSprite::GetAllSprites(std::vector<JigsawSprite*>& out) const
{
    out.clear();
    out.push_back(const_cast<JigsawSprite*>(this));
    // The cast holds as long as the container has nothing but pieces in it.
    for (ve::Node* child : m_container->getChildren()) {
        out.push_back(static_cast<JigsawSprite*>(child));
    }
    return static_cast<int>(out.size());
}

int32_t JigsawSprite::PieceCount() const { return static_cast<int32_t>(m_container->getChildrenCount()) + 1; }

void JigsawSprite::ConnectOne(JigsawSprite* piece)
{
    if (!piece || piece == this) {
        return;
    }
    // Leaving the old parent may drop the last reference, so the piece is held until the container
    // owns it.
    piece->retain();
    piece->stopAllActions();
    if (!m_isEdge && piece->m_isEdge) {
        m_isEdge = true;
    }
    if (piece->m_father) {
        // A member's turn comes from its father, so it is copied into the piece before the link
        // goes. In Connect the old father has been moved by then, but its absolute turn is
        // unchanged, so the copy is still right.
        piece->SetRotation(piece->m_father->GetRotation());
        piece->m_father = nullptr;
    }
    piece->removeFromParentAndCleanup(false);
    int32_t r = piece->GetRotation();
    m_container->addChild(piece);
    // The own turn becomes the difference to this father, which keeps the absolute turn: a piece
    // at 0 joining a father at 90 gets 270.
    piece->SetRotation(r - GetRotation());
    piece->m_father = this;
    // Offsets are in the father's unscaled space. At scale 0.5 a cell of 100 needs 200 units to
    // show as 100.
    float unit = static_cast<float>(m_cellSize) * (m_doubleScale ? 2.0f : 1.0f);
    piece->setPosition(static_cast<float>(piece->m_column - m_column) * unit,
                       static_cast<float>(piece->m_row - m_row) * unit);
    // The father's scale already applies to its children; a piece keeping its own 0.5 would show
    // at a quarter.
    piece->setScale(1.0f);
    piece->release();
}

bool JigsawSprite::Connect(JigsawSprite* other)
{
    if (!other || other == this || !IsNeighbor(other)) {
        return false;
    }
    std::vector<JigsawSprite*> pieces;
    // The list is taken before any joining, because ConnectOne empties other's container while the
    // loop runs.
    other->GetAllSprites(pieces);
    for (JigsawSprite* q : pieces) {
        ConnectOne(q);
    }
    return true;
}

bool JigsawSprite::IsNeighbor(const JigsawSprite* other) const
{
    if (!other) {
        return false;
    }
    std::vector<JigsawSprite*> mine;
    std::vector<JigsawSprite*> theirs;
    GetAllSprites(mine);
    other->GetAllSprites(theirs);
    for (const JigsawSprite* a : mine) {
        for (const JigsawSprite* b : theirs) {
            // One fitting pair is enough to join the whole groups.
            if (IsNeighbor(a, b)) {
                return true;
            }
        }
    }
    return false;
}

bool JigsawSprite::IsNeighbor(const JigsawSprite* a, const JigsawSprite* b)
{
    if (!a || !b) {
        return false;
    }
    return JigsawBoard::IsNeighbor(a->State(), b->State(), a->m_cellSize);
}

PieceState JigsawSprite::State() const
{
    PieceState s;
    s.column = m_column;
    s.row = m_row;
    const ve::Vec2 p = GetRealPos();
    s.position = PlainPoint(p.x, p.y);
    s.rotation = GetRotation();
    s.edge = m_isEdge;
    return s;
}

bool JigsawSprite::IsIn(const ve::Vec2& point, const ve::Size& size) const
{
    ve::Rect box(point.x - size.width / 2, point.y - size.height / 2, size.width, size.height);
    std::vector<JigsawSprite*> pieces;
    GetAllSprites(pieces);
    for (const JigsawSprite* p : pieces) {
        // The box is laid around the finger and tested against cell centres, so the turn of a
        // group needs no special handling.
        if (box.containsPoint(p->GetRealPos())) {
            return true;
        }
    }
    return false;
}

bool JigsawSprite::IsIn(const ve::Vec2& point, bool& near) const
{
    float s1 = static_cast<float>(m_cellSize * 1.2 + 40);
    float s2 = static_cast<float>(m_cellSize * 1.2);
    // near is overwritten on each call, also with false. For a cell of 100 the boxes are 160 and
    // 120 wide, so a finger 70 to the side is near but no hit.
    near = IsIn(point, ve::Size(s1, s1));
    return near && IsIn(point, ve::Size(s2, s2));
}

bool JigsawSprite::IsIn2(const ve::Vec2& point) const
{
    float s = static_cast<float>(m_cellSize * 1.2);
    if (s < 50) {
        s = 50;
    }
    return IsIn(point, ve::Size(s, s));
}

void JigsawSprite::SaveConnectInfo(JigsawConnectInfo& info) const
{
    info.Reset();
    info.SetFather(Globaldef::Point{m_column, m_row});
    std::vector<JigsawSprite*> pieces;
    GetAllSprites(pieces);
    // Index 0 is this piece, already stored as the father. Cells are enough, since a member's
    // offset follows from them.
    for (size_t i = 1; i < pieces.size(); ++i) {
        info.AddChild(Globaldef::Point{pieces[i]->m_column, pieces[i]->m_row});
    }
}

}  // namespace Jigsaw
