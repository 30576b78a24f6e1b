// Jigsaw::JigsawBoard: the classic jigsaw's board as plain numbers: every
// piece's cell, position, turn and group links, with the rules that decide
// play: where a cell's home is, when two groups join (IsNeighbor), when a
// group snaps into its place, the progress and the win. The scene and its
// sprites follow these rules (they hand the board their pieces' states), so
// the rules are tested without a scene, a texture or an engine. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/jigsaw/rules/PlainGeometry.h"
#include "play/jigsaw/rules/RandomSource.h"

namespace Jigsaw {

// One piece as the rules see it.
struct PieceState {
    int32_t column = 0;
    int32_t row = 0;  // row 0 at the bottom
    // The cell centre in frame-node coordinates (for members too).
    PlainPoint position;
    // Absolute rotation: 0, 90, 180 or 270.
    int32_t rotation = 0;
    // The index of the group father, -1 for a piece that is its own group's father.
    int32_t father = -1;
    // A father's members in the order they joined (empty for a member).
    std::vector<int32_t> members;
    // The border flag (a father's is set as soon as any of its group is on the border).
    bool edge = false;
};

class JigsawBoard {
public:
    // How far (design units, not more than) a group may lie from its home to snap.
    static constexpr float kSnapDistance = 20.0f;

    // A side x side board whose frame (the pieces' node) measures frameWidth x
    // frameHeight; cellSize: the cell size the join tolerances are taken from
    // (the cut's, in design units). No pieces yet.
    JigsawBoard(int side, float frameWidth, float frameHeight, int32_t cellSize);

    int Side() const { return m_side; }
    int32_t CellSize() const { return m_cellSize; }

    // Adds a single piece (its own group) and returns its index.
    int32_t Add(const PieceState& piece);
    const std::vector<PieceState>& Pieces() const { return m_pieces; }
    const PieceState& Piece(int32_t index) const { return m_pieces[static_cast<size_t>(index)]; }
    // The pieces that are their group's father, in index order.
    std::vector<int32_t> Groups() const;
    // The father of index's group (index itself for a father).
    int32_t FatherOf(int32_t index) const;
    // A group's father followed by its members.
    std::vector<int32_t> GroupOf(int32_t index) const;

    // The home position (cell centre in the frame) of column x, row y: the
    // board's whole cells (600 / side each) centred in the frame.
    PlainPoint Home(int x, int y) const;
    static PlainPoint Home(int side, float frameWidth, float frameHeight, int x, int y);

    // The join rule for one pair of pieces: same turn, neighbouring cells,
    // and their centres (turned back to the upright board) a cell apart along
    // the shared side within 24 units, and within -24..23 across it. cellSize
    // is the cell size of a.
    static bool IsNeighbor(const PieceState& a, const PieceState& b, int32_t cellSize);
    // Whether any piece of a's group and any piece of b's group fit (false for one group).
    bool IsNeighbor(int32_t a, int32_t b) const;
    // Takes b's whole group into a's (a's father stays the father; b's father
    // and members become members, in that order) when the two fit; true then.
    bool Join(int32_t a, int32_t b);

    // The snap rule: with snapping on, a group of two or more pieces or a
    // border piece snaps when (with turns allowed) it is upright and its
    // father lies at most kSnapDistance from its home.
    static bool Snaps(bool snapOn, bool rotationAllowed, int pieceCount, bool edge, int32_t rotation,
                      const PlainPoint& home, const PlainPoint& position);

    // A new piece's turn when turns are allowed: one draw, a quarter turn times
    // (draw mod 4).
    static int32_t DealTurn(const RandomSource& random) { return (random() % 4) * 90; }

    // (side^2 - groups) x 100 / (side^2 - 1), 100 for a board of one cell.
    static int Progress(int side, int groups);
    // Solved: one group left.
    static bool IsWon(int groups) { return groups == 1; }

private:
    int m_side;
    float m_frameWidth;
    float m_frameHeight;
    int32_t m_cellSize;
    std::vector<PieceState> m_pieces;
};

}  // namespace Jigsaw
