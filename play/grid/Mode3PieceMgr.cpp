/*
 * Keeps the rotation grid, where pieces stay put and only angles change. Shuffling, frame lines
 * and the solved test all work on a table of angles copied from the pieces, and SetAngle writes
 * each result back to record and sprite together.
 */
#include "play/grid/Mode3PieceMgr.h"

namespace Mode3 {

CPieceMgr::CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath, int w, int h, int rows,
                     int cols, Grid::Rules::RandomSource random)
    : TPieceMgr(frameNode, rows, cols, std::move(random))
{
    const bool cut = Cut(picturePath, zOrder, w, h, false, [](ve::Sprite* sprite, int) {
        Piece piece;
        piece.sprite = sprite;
        piece.frame = Grid::AddFrameLines(sprite);
        return piece;
    });
    if (cut) Random();
}

void CPieceMgr::Random()
{
    // An empty grid never has a turned piece, so the shuffle's repeat condition could not be met.
    if (m_pieces.empty()) return;
    Rules::Table angles = Angles();
    Rules::Shuffle(angles, m_random);
    for (int k = 0; k < GetCount(); ++k) SetAngle(At(k), angles[static_cast<size_t>(k)]);
    CheckFrame();
}

// A quarter turn from 270 comes back to 0, keeping the angle among the four values Load accepts.
// Frame lines wait for CheckFrame, because a turn also changes the neighbours' sides.
void CPieceMgr::Turn(int cell) { SetAngle(At(cell), Rules::Turned(At(cell).angle)); }

bool CPieceMgr::IsSolved() const { return Rules::IsUpright(Angles()); }

bool CPieceMgr::Win()
{
    CheckFrame();
    return IsSolved();
}

void CPieceMgr::CheckFrame()
{
    if (m_pieces.empty()) return;
    // One copy of the angles serves the whole pass, whereas SetFrame copies them again for its
    // single cell.
    const Rules::Table angles = Angles();
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            At(row * m_cols + col).frame->Set(Rules::Sides(angles, m_rows, m_cols, col, row));
}

void CPieceMgr::SetFrame(int col, int row)
{
    At(row * m_cols + col).frame->Set(Rules::Sides(Angles(), m_rows, m_cols, col, row));
}

bool CPieceMgr::Save(SaveItemData* table, int n) const
{
    if (n != GetCount()) return false;
    for (int k = 0; k < n; ++k) table[k] = At(k).angle;
    return true;
}

bool CPieceMgr::Load(const SaveItemData* table, int n)
{
    // The whole table is checked before the first SetAngle, so a bad value near its end cannot
    // leave the grid half changed.
    if (!Grid::Accept("rotation puzzle save", Rules::CheckTable(table, n, GetCount()))) return false;
    for (int k = 0; k < n; ++k) SetAngle(At(k), table[k]);
    return true;
}

Rules::Table CPieceMgr::Angles() const
{
    Rules::Table angles(m_pieces.size());
    for (size_t k = 0; k < angles.size(); ++k) angles[k] = m_pieces[k].angle;
    return angles;
}

void CPieceMgr::SetAngle(Piece& piece, int angle)
{
    piece.angle = angle;
    piece.sprite->setRotation(static_cast<float>(angle));
}

}  // namespace Mode3
