#include "play/grid/Mode2PieceMgr.h"

#include <cstdlib>
#include <vector>

#include "ui/CLocalize.h"

namespace Mode2 {

CPieceMgr::CPieceMgr(CNodeWithRect* frameNode, int zOrder, const std::string& picturePath,
                     int w, int h, int rows, int cols)
    : TNumberedPieceMgr(frameNode, rows, cols, true) {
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
    At(GetCount() - 1).sprite->setVisible(false);
    Random();
}

void CPieceMgr::Random() {
    const int n = GetCount();
    if (n >= 3) {
        do {
            for (int pass = 0; pass < 4; ++pass) {
                int total = 0;
                for (int i = 0; i <= n - 3; ++i) {
                    const int d = n - 2 - i;
                    const int r = std::rand();
                    // The last single exchange is made only to make the pass even.
                    if (d == 1 && total % 2 == 0) break;
                    const int c = r % d + 1;
                    Right(i, c);
                    total += c;
                }
            }
        } while (IsSolved());
    }
    CheckFrame();
}

void CPieceMgr::Reset() {
    const int n = GetCount();
    for (int k = 0; k + 1 < n; ++k) {
        if (At(k).number == k) continue;
        for (int other = k + 1; other < n; ++other)
            if (At(other).number == k) {
                Exchange(k, other);
                break;
            }
    }
    Random();
}

bool CPieceMgr::Win() {
    CheckFrame();
    if (!IsSolved()) return false;
    for (Piece& piece : m_pieces)
        if (piece.numberLabel != nullptr) piece.numberLabel->setVisible(false);
    if (!m_pieces.empty()) m_pieces.back().sprite->setVisible(true);
    return true;
}

bool CPieceMgr::Load(const SaveItemData* table, int n) {
    const char* what = "slider puzzle save";
    if (!CheckTable(table, n, what)) return false;
    if (!IsSolvable(table, m_rows, m_cols)) {
        ve::log("%s: the arrangement cannot be solved by sliding", what);
        return false;
    }
    Arrange(table, n);
    return true;
}

void CPieceMgr::Right(int start, int count) {
    for (int k = start; k < start + count; ++k) Exchange(k, k + 1);
}

bool CPieceMgr::IsNeighbor(const Piece* a, const Piece* b) const {
    const int ca = CellOf(a);
    const int cb = CellOf(b);
    const int d = cb - ca;
    if (d == m_cols || d == -m_cols) return true;
    if (d == -1) return ca % m_cols != 0;
    if (d == 1) return cb % m_cols != 0;
    return false;
}

void CPieceMgr::ShowSeqNo(bool show) {
    const int n = GetCount();
    if (n < 2) return;
    for (int k = 0; k + 1 < n; ++k)
        if (At(k).numberLabel != nullptr) At(k).numberLabel->setVisible(show);
}

bool CPieceMgr::IsSolvable(const SaveItemData* table, int rows, int cols) {
    const int n = rows * cols;
    // Parity of the permutation from its cycles: n - cycles transpositions.
    std::vector<bool> visited(static_cast<size_t>(n), false);
    int cycles = 0;
    int gapCell = -1;
    for (int k = 0; k < n; ++k) {
        if (table[k] == n - 1) gapCell = k;
        if (visited[static_cast<size_t>(k)]) continue;
        ++cycles;
        for (int j = k; !visited[static_cast<size_t>(j)]; j = table[j]) visited[static_cast<size_t>(j)] = true;
    }
    if (gapCell < 0) return false;
    const int distance = (cols - 1 - gapCell % cols) + (rows - 1 - gapCell / cols);
    return (n - cycles) % 2 == distance % 2;
}

}  // namespace Mode2
