/*
 * Keeps the pieces in one vector and names them by index, which stays valid because nothing is
 * removed. Groups are one level deep: a member points straight at its father, and the father lists
 * its members. Join is what changes these links after Add, and it leaves positions alone, so
 * lining up the joined pieces is up to the caller.
 */
#include "play/jigsaw/rules/JigsawBoard.h"

#include <cmath>

namespace Jigsaw {

JigsawBoard::JigsawBoard(int side, float frameWidth, float frameHeight, int32_t cellSize)
    : m_side(side), m_frameWidth(frameWidth), m_frameHeight(frameHeight), m_cellSize(cellSize)
{
}

int32_t JigsawBoard::Add(const PieceState& piece)
{
    m_pieces.push_back(piece);
    // Links copied in from the caller could name indices of another board, so a new piece starts
    // as its own group.
    PieceState& p = m_pieces.back();
    p.father = -1;
    p.members.clear();
    return static_cast<int32_t>(m_pieces.size() - 1);
}

std::vector<int32_t> JigsawBoard::Groups() const
{
    std::vector<int32_t> out;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (m_pieces[i].father < 0) {
            out.push_back(static_cast<int32_t>(i));
        }
    }
    return out;
}

int32_t JigsawBoard::FatherOf(int32_t index) const
{
    const int32_t f = Piece(index).father;
    return f < 0 ? index : f;
}

std::vector<int32_t> JigsawBoard::GroupOf(int32_t index) const
{
    const int32_t f = FatherOf(index);
    std::vector<int32_t> out{f};
    const std::vector<int32_t>& members = Piece(f).members;
    out.insert(out.end(), members.begin(), members.end());
    return out;
}

PlainPoint JigsawBoard::Home(int side, float frameWidth, float frameHeight, int x, int y)
{
    // The same double arithmetic as the cut's cell centres, so home is exact.
    const double l = (600 / side) * side;
    // Side 7 has cells of 85, so l is 595 and a 600 frame leaves 2.5 on each side: column 0 has
    // its centre at 42.5 + 2.5 = 45.
    return PlainPoint(static_cast<float>((x + 0.5) * l / side + (frameWidth - l) * 0.5),
                      static_cast<float>((y + 0.5) * l / side + (frameHeight - l) * 0.5));
}

PlainPoint JigsawBoard::Home(int x, int y) const { return Home(m_side, m_frameWidth, m_frameHeight, x, y); }

bool JigsawBoard::IsNeighbor(const PieceState& a, const PieceState& b, int32_t cellSize)
{
    if (a.rotation != b.rotation) {
        return false;
    }
    const int w = cellSize;
    // The casts cut toward zero before the limits are tested, so an offset of 23.9 still counts as
    // 23 and -24.9 as -24.
    int dx = static_cast<int>(a.position.x - b.position.x);
    int dy = static_cast<int>(a.position.y - b.position.y);
    // Back to the upright board: the offset turned a quarter per turn still owed.
    for (int k = ((360 - a.rotation) % 360) / 90; k > 0; --k) {
        // Each pass maps (dx, dy) to (dy, -dx). At rotation 90 three passes are owed: (60, 0) goes
        // to (0, -60), (-60, 0) and then (0, 60), so a lies above b on the upright board.
        int t = dx;
        dx = dy;
        dy = -t;
    }
    if (a.column == b.column) {
        if (dx < -24 || dx > 23) {
            return false;
        }
        // For a cell of 60, a piece one row up must lie 36 to 84 above the other.
        if (a.row == b.row + 1) {
            return dy >= w - 24 && dy <= w + 24;
        }
        return a.row == b.row - 1 && dy >= -w - 24 && dy <= 24 - w;
    }
    if (a.row != b.row || dy < -24 || dy > 23) {
        return false;
    }
    if (a.column == b.column + 1) {
        return dx >= w - 24 && dx <= w + 24;
    }
    return a.column == b.column - 1 && dx >= -w - 24 && dx <= 24 - w;
}

bool JigsawBoard::IsNeighbor(int32_t a, int32_t b) const
{
    if (FatherOf(a) == FatherOf(b)) {
        return false;
    }
    for (int32_t p : GroupOf(a)) {
        for (int32_t q : GroupOf(b)) {
            if (IsNeighbor(Piece(p), Piece(q), m_cellSize)) {
                return true;
            }
        }
    }
    return false;
}

bool JigsawBoard::Join(int32_t a, int32_t b)
{
    if (!IsNeighbor(a, b)) {
        return false;
    }
    const int32_t into = FatherOf(a);
    // GroupOf returns a copy, which the loop needs because it clears the member list of b's old
    // father. Pointing every moved piece straight at the new father keeps groups one level deep.
    const std::vector<int32_t> moving = GroupOf(b);
    PieceState& father = m_pieces[static_cast<size_t>(into)];
    for (int32_t m : moving) {
        PieceState& p = m_pieces[static_cast<size_t>(m)];
        p.members.clear();
        p.father = into;
        father.members.push_back(m);
        father.edge = father.edge || p.edge;
    }
    return true;
}

bool JigsawBoard::Snaps(bool snapOn, bool rotationAllowed, int pieceCount, bool edge, int32_t rotation,
                        const PlainPoint& home, const PlainPoint& position)
{
    if (!snapOn) {
        return false;
    }
    // A single inner piece doesn't snap, even when it lies exactly at home.
    if (pieceCount == 1 && !edge) {
        return false;
    }
    if (rotationAllowed && rotation != 0) {
        return false;
    }
    const float dx = position.x - home.x;
    const float dy = position.y - home.y;
    // Written as "not farther", as the scene always tested it.
    return !(std::sqrt(dx * dx + dy * dy) > kSnapDistance);
}

int JigsawBoard::Progress(int side, int groups)
{
    const int count = side * side;
    if (count <= 1) {
        return 100;
    }
    // Whole-number division rounds down: on side 3, 9 groups give 0, 5 give 50, 2 give 87 and 1
    // gives 100.
    return (count - groups) * 100 / (count - 1);
}

}  // namespace Jigsaw
