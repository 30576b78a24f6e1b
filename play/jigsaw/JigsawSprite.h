// Jigsaw::JigsawSprite: one piece of the classic jigsaw, its cell, turn, border
// flag and group links, with the join rule and the hit tests of touch handling.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "play/jigsaw/rules/EdgeMgr.h"
#include "play/jigsaw/rules/JigsawBoard.h"

namespace Jigsaw {

class JigsawConnectInfo;

// A group is one top-level piece (its father) plus the members held in the
// father's container node; members are never fathers and carry own rotation 0,
// so the container's turn (the father's) is the whole group's. A member sits at
// (its column - father's, its row - father's) x cell size in the container
// (x 2 when the father's texture was cut at double size).
//
// Positions are in the coordinates of the node that holds the top-level pieces
// (the frame node); rows count from the bottom. Main thread only.
class JigsawSprite : public ve::Sprite {
public:
    // An engine-owned (autoreleased) piece showing rect of texture; null when the
    // sprite cannot be made. cellSize is in texture pixels of the cut (halved,
    // and the sprite scaled 0.5, when doubleScale is set).
    static JigsawSprite* CreateInstance(ve::Texture2D* texture, const ve::Rect& rect, const Edge* edge,
                                        int32_t cellSize, int32_t column, int32_t row, bool doubleScale, int32_t side);

    // Absolute rotation: own plus the father's, mod 360.
    int32_t GetRotation() const;
    // Own rotation := (r mod 360) rounded down to a quarter turn (negative values
    // come to 0, 90, 180 or 270 as well), shown on the node.
    void SetRotation(int32_t r);
    // A quarter turn clockwise (the whole group turns about the father's cell centre).
    void Rotate();

    // The cell centre in frame-node coordinates, for members too.
    ve::Vec2 GetRealPos() const;
    // This piece followed by the members in the container, in their order.
    int GetAllSprites(std::vector<JigsawSprite*>& out) const;
    int32_t PieceCount() const;
    bool IsEdge() const { return m_isEdge; }

    // Takes other's whole group in when the two groups fit (IsNeighbor); true then.
    bool Connect(JigsawSprite* other);
    // Takes one piece into this father's container at its exact cell offset.
    void ConnectOne(JigsawSprite* piece);
    bool IsNeighbor(const JigsawSprite* other) const;
    // Whether a and b lie close enough to their fitting place beside each other
    // (the board's join rule, with a's cell size).
    static bool IsNeighbor(const JigsawSprite* a, const JigsawSprite* b);
    // This piece as the board's rules see it: cell, cell centre in the frame,
    // absolute turn and border flag (no group links).
    PieceState State() const;

    // Whether a size-square box centred on point holds a cell centre of this group.
    bool IsIn(const ve::Vec2& point, const ve::Size& size) const;
    // Hit box cell x 1.2; near box cell x 1.2 + 40 (near is set from that one).
    bool IsIn(const ve::Vec2& point, bool& near) const;
    // Hit box cell x 1.2, at least 50 (for small cells).
    bool IsIn2(const ve::Vec2& point) const;

    void SaveConnectInfo(JigsawConnectInfo& info) const;

    // The rectangle of the texture (texture pixels, top-left origin, inside the
    // texture rectangle) that holds every texel of the piece that is not fully
    // transparent, found at the cut; an empty one when there is none. Drawing then
    // touches only the frame pixels that can show one of those texels: the same
    // pixels as the whole rectangle, far fewer visited. The texture rectangle,
    // anchor, content size and hit boxes do not change.
    void SetOpaqueRect(const ve::Rect& texels);
    void draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

    int32_t GetColumn() const { return m_column; }
    int32_t GetRow() const { return m_row; }
    void SetColumn(int32_t column) { m_column = column; }
    void SetRow(int32_t row) { m_row = row; }
    JigsawSprite* GetFather() const { return m_father; }
    void SetFather(JigsawSprite* father) { m_father = father; }
    int32_t GetCellSize() const { return m_cellSize; }
    bool IsDoubleScale() const { return m_doubleScale; }
    // The node that holds the members while this piece is a father.
    ve::Node* GetContainer() const { return m_container; }

protected:
    JigsawSprite() = default;
    ~JigsawSprite() override = default;

private:
    bool Init(ve::Texture2D* texture, const ve::Rect& rect, const Edge* edge, int32_t cellSize, int32_t column,
              int32_t row, bool doubleScale, int32_t side);
    // The offset of this member from its father's cell centre, turned with the
    // father (integer cell offsets, as the save and the neighbour test expect).
    ve::Vec2 TurnedOffset() const;

    ve::Node* m_container = nullptr;  // child of this sprite
    JigsawSprite* m_father = nullptr;
    int32_t m_cellSize = 0;
    int32_t m_column = 0;
    int32_t m_row = 0;
    int32_t m_rotation = 0;
    bool m_doubleScale = false;
    bool m_isEdge = false;
    // The opaque rectangle in content coordinates (y up), widened by the reach of
    // bilinear sampling; drawn whole while m_trimmed is false.
    ve::Rect m_opaque;
    bool m_trimmed = false;
};

// Rotations in whole quarter turns, 0 to 270, whatever value comes in.
int32_t NormaliseRotation(int64_t degrees);

}  // namespace Jigsaw
