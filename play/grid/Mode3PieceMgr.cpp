#include "play/grid/Mode3PieceMgr.h"

#include <cstdlib>

namespace Mode3 {

CPieceMgr::CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath,
                     int w, int h, int rows, int cols)
    : TPieceMgr(frameNode, rows, cols) {
    const bool cut = Cut(picturePath, zOrder, w, h, false, [](ve::Sprite* sprite, int) {
        Piece piece;
        piece.sprite = sprite;
        piece.frame = Grid::AddFrameLines(sprite);
        return piece;
    });
    if (cut) Random();
}

void CPieceMgr::Random() {
    if (m_pieces.empty()) return;
    do {
        for (Piece& piece : m_pieces) SetAngle(piece, (piece.angle + 90 * (std::rand() % 3) + 90) % 360);
        CheckFrame();
    } while (IsSolved());
}

void CPieceMgr::Turn(int cell) { SetAngle(At(cell), (At(cell).angle + 90) % 360); }

bool CPieceMgr::IsSolved() const {
    for (const Piece& piece : m_pieces)
        if (piece.angle != 0) return false;
    return true;
}

bool CPieceMgr::Win() {
    CheckFrame();
    return IsSolved();
}

void CPieceMgr::CheckFrame() {
    if (m_pieces.empty()) return;
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col) SetFrame(col, row);
}

void CPieceMgr::SetFrame(int col, int row) {
    Piece& piece = At(row * m_cols + col);
    int sides = CFrame::LEFT | CFrame::TOP | CFrame::RIGHT | CFrame::BOTTOM;
    if (piece.angle == 0) {
        auto upright = [this](int c, int r) { return At(r * m_cols + c).angle == 0; };
        if (col > 0 && upright(col - 1, row)) sides &= ~CFrame::LEFT;
        if (col < m_cols - 1 && upright(col + 1, row)) sides &= ~CFrame::RIGHT;
        if (row > 0 && upright(col, row - 1)) sides &= ~CFrame::BOTTOM;
        if (row < m_rows - 1 && upright(col, row + 1)) sides &= ~CFrame::TOP;
    }
    piece.frame->Set(sides);
}

bool CPieceMgr::Save(SaveItemData* table, int n) const {
    if (n != GetCount()) return false;
    for (int k = 0; k < n; ++k) table[k] = At(k).angle;
    return true;
}

bool CPieceMgr::Load(const SaveItemData* table, int n) {
    const char* what = "rotation puzzle save";
    if (!CheckCount(n, what)) return false;
    for (int k = 0; k < n; ++k)
        if (table[k] != 0 && table[k] != 90 && table[k] != 180 && table[k] != 270) {
            ve::log("%s: cell %d holds the angle %d", what, k, static_cast<int>(table[k]));
            return false;
        }
    for (int k = 0; k < n; ++k) SetAngle(At(k), table[k]);
    return true;
}

void CPieceMgr::SetAngle(Piece& piece, int angle) {
    piece.angle = angle;
    piece.sprite->setRotation(static_cast<float>(angle));
}

}  // namespace Mode3
