/*
 * Builds, shuffles and restores the switch grid. Shuffling works on a plain table of numbers
 * first, and Arrange then moves the pieces to match it.
 */
#include "play/grid/Mode1PieceMgr.h"

namespace Mode1 {

CPieceMgr::CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath, int w, int h, int rows,
                     int cols, Grid::Rules::RandomSource random)
    : TNumberedPieceMgr(frameNode, rows, cols, false, std::move(random))
{
    const bool cut = Cut(picturePath, zOrder, w, h, false, [](ve::Sprite* sprite, int number) {
        Piece piece;
        piece.number = number;
        piece.sprite = sprite;
        piece.frame = Grid::AddFrameLines(sprite);
        return piece;
    });
    if (cut) Random();
}

void CPieceMgr::Random()
{
    // One piece can never lie away from home, so a shuffle that repeats until some piece does
    // would not end.
    if (GetCount() < 2) return;
    Rules::Table numbers = Numbers();
    Rules::Shuffle(numbers, m_random);
    Arrange(numbers);
    CheckFrame();
}

bool CPieceMgr::Win()
{
    CheckFrame();
    return IsSolved();
}

bool CPieceMgr::Load(const SaveItemData* table, int n)
{
    if (!Grid::Accept("switch puzzle save", Rules::CheckTable(table, n, GetCount()))) return false;
    Arrange(table, n);
    return true;
}

}  // namespace Mode1
