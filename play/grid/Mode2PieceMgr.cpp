/*
 * Builds the slider grid and keeps its gap consistent through shuffling, loading and winning. The
 * gap is an ordinary record whose sprite is hidden, so every rearrangement goes through a number
 * table and Arrange, gap included. Random relies on the gap lying in the last cell, which the
 * constructor and Reset ensure.
 */
#include "play/grid/Mode2PieceMgr.h"

#include "ui/CLocalize.h"

namespace Mode2 {

CPieceMgr::CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath, int w, int h, int rows,
                     int cols, Grid::Rules::RandomSource random)
    : TNumberedPieceMgr(frameNode, rows, cols, true, std::move(random))
{
    const std::string font = CLocalize::Instance()->GetFontName();
    const bool cut = Cut(picturePath, zOrder, w, h, true, [&font](ve::Sprite* sprite, int number) {
        Piece piece;
        piece.number = number;
        piece.sprite = sprite;
        const ve::Size size = sprite->getTextureRect().size;
        piece.numberLabel = CTTFLabel::Create(std::to_string(number + 1), 48, ve::TextHAlignment::CENTER, font, 0);
        if (piece.numberLabel != nullptr) {
            piece.numberLabel->enableOutline(ve::Color4B(0, 0, 0, 255), 2);
            piece.numberLabel->setPosition(size.width / 2, size.height / 2);
            sprite->addChild(piece.numberLabel, 0);
            piece.numberLabel->setVisible(false);
        }
        piece.frame = Grid::AddFrameLines(sprite);
        return piece;
    });
    if (!cut) return;
    // Before the shuffle cell k still holds piece k, so the last cell is the gap.
    At(GetCount() - 1).sprite->setVisible(false);
    Random();
}

void CPieceMgr::Random()
{
    // With two cells only one lies outside the gap's, which leaves no pair of pieces to exchange.
    if (GetCount() >= 3) {
        Rules::Table numbers = Numbers();
        Rules::Shuffle(numbers, m_random);
        Arrange(numbers);
    }
    CheckFrame();
}

void CPieceMgr::Reset()
{
    // Play may have left the gap in any cell, so everything goes home before Random.
    Rules::Table numbers = Numbers();
    Rules::Home(numbers);
    Arrange(numbers);
    Random();
}

bool CPieceMgr::Win()
{
    CheckFrame();
    if (!IsSolved()) return false;
    for (Piece& piece : m_pieces)
        if (piece.numberLabel != nullptr) piece.numberLabel->setVisible(false);
    // All pieces are home here, so the back record is the gap's.
    if (!m_pieces.empty()) m_pieces.back().sprite->setVisible(true);
    return true;
}

bool CPieceMgr::Load(const SaveItemData* table, int n)
{
    // The check comes before Arrange, so a refused table leaves the current grid as it was.
    if (!Grid::Accept("slider puzzle save", Rules::CheckTable(table, n, GetCount(), m_rows, m_cols))) return false;
    Arrange(table, n);
    return true;
}

void CPieceMgr::Right(int start, int count)
{
    Rules::Table numbers = Numbers();
    Rules::Right(numbers, start, count);
    Arrange(numbers);
}

bool CPieceMgr::IsNeighbor(const Piece* a, const Piece* b) const
{
    return Rules::IsNeighbor(CellOf(a), CellOf(b), m_cols);
}

void CPieceMgr::ShowSeqNo(bool show)
{
    const int n = GetCount();
    if (n < 2) return;
    // The last cell is passed over by position, not by number: with 9 cells, 0 to 7 change.
    for (int k = 0; k + 1 < n; ++k)
        if (At(k).numberLabel != nullptr) At(k).numberLabel->setVisible(show);
}

}  // namespace Mode2
