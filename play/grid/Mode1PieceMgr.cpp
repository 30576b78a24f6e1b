#include "play/grid/Mode1PieceMgr.h"

#include <cstdlib>

namespace Mode1 {

CPieceMgr::CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath,
                     int w, int h, int rows, int cols)
    : TNumberedPieceMgr(frameNode, rows, cols, false) {
    const bool cut = Cut(picturePath, zOrder, w, h, false, [](ve::Sprite* sprite, int number) {
        Piece piece;
        piece.number = number;
        piece.sprite = sprite;
        piece.frame = Grid::AddFrameLines(sprite);
        return piece;
    });
    if (cut) Random();
}

void CPieceMgr::Random() {
    const int n = GetCount();
    if (n < 2) return;
    do {
        for (int i = 0; i < n; ++i) {
            const int a = std::rand() % n;
            const int b = std::rand() % n;
            if (a != b) Exchange(a, b);
        }
        CheckFrame();
    } while (IsSolved());
}

bool CPieceMgr::Win() {
    CheckFrame();
    return IsSolved();
}

bool CPieceMgr::Load(const SaveItemData* table, int n) {
    if (!CheckTable(table, n, "switch puzzle save")) return false;
    Arrange(table, n);
    return true;
}

}  // namespace Mode1
