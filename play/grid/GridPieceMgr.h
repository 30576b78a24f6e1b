// Grid::TPieceMgr: what the switch, slider and rotation puzzles share: the cut of
// the picture into rows x cols cells, the hit test, the frame lines' colour and the
// sprites' lifetime. Grid::TNumberedPieceMgr adds what the two puzzles whose pieces
// travel between cells share: the exchange of two cells, the frame sides between
// pieces that belong side by side, and the save table of piece numbers. The table
// rules themselves (checks, sides, shuffles) live in play/grid/rules/ over plain
// numbers; the managers keep their sprites following them.
//
// A cell is addressed by (col, row) and by k = row x cols + col. The piece array
// holds one record a cell: the record at k is the piece lying in cell k now.
// Main thread only.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "data/GData.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/image/Image.h"
#include "play/base/CNodeWithRect.h"
#include "play/grid/rules/GridRules.h"
#include "ui/Shapes.h"

namespace Grid {

static_assert(Rules::kLeft == CFrame::LEFT && Rules::kTop == CFrame::TOP && Rules::kRight == CFrame::RIGHT &&
                  Rules::kBottom == CFrame::BOTTOM,
              "the rules' side bits are the frame lines' own");

// Whether a table rule found no fault; a fault goes to the log in one line under
// `what` ("<what>: <fault>"). Every grid save check is logged here.
bool Accept(const char* what, const std::string& fault);

// The frame lines of a piece: a CFrame child at the sprite's centre, the size of the
// sprite's texture rectangle (so an HD piece's lines, drawn at its scale 0.5, lie on
// its edges), no side and opaque black at first.
CFrame* AddFrameLines(ve::Sprite* sprite);

// The fields of a piece that travels between cells (modes 1 and 2).
struct NumberedPiece {
    int number = 0;                // the home cell: where it lies in the solved picture
    ve::Sprite* sprite = nullptr;  // retained by the manager while it lives
    ve::Vec2 savedPosition;        // held while the piece is dragged (stays with the cell)
    int savedZOrder = 0;           // held while the piece is dragged (stays with the cell)
    CFrame* frame = nullptr;       // child of the sprite

    // What moves with the piece when two cells trade (not the saved position and z).
    void TradeWith(NumberedPiece& other)
    {
        std::swap(number, other.number);
        std::swap(sprite, other.sprite);
        std::swap(frame, other.frame);
    }
};

template <class PieceT>
class TPieceMgr {
public:
    using Piece = PieceT;

    TPieceMgr(const TPieceMgr&) = delete;
    TPieceMgr& operator=(const TPieceMgr&) = delete;

    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    // The number of pieces: rows x cols, or 0 when the picture did not load.
    int GetCount() const { return static_cast<int>(m_pieces.size()); }
    const std::vector<PieceT>& GetPieces() const { return m_pieces; }
    // The record of cell k (0 <= k < GetCount()).
    PieceT& At(int cell) { return m_pieces[static_cast<size_t>(cell)]; }
    const PieceT& At(int cell) const { return m_pieces[static_cast<size_t>(cell)]; }
    // The cell of a record of this manager.
    int CellOf(const PieceT* piece) const { return static_cast<int>(piece - m_pieces.data()); }

    // The piece whose sprite covers the point (frame node coordinates): the first in
    // cell order whose rectangle (texture rectangle times the sprite's scales, centred
    // at its position, edges included) holds it; null for none. A sprite's rotation
    // does not matter: cells are square.
    PieceT* GetPiece(const ve::Vec2& point)
    {
        for (PieceT& piece : m_pieces) {
            const ve::Size size = piece.sprite->getTextureRect().size;
            const float hw = size.width * piece.sprite->getScaleX() * 0.5f;
            const float hh = size.height * piece.sprite->getScaleY() * 0.5f;
            const ve::Vec2& c = piece.sprite->getPosition();
            if (point.x >= c.x - hw && point.x <= c.x + hw && point.y >= c.y - hh && point.y <= c.y + hh) return &piece;
        }
        return nullptr;
    }

    // Every piece's frame lines take the colour and are shown or hidden.
    void ShowFrame(bool show, const ve::Color4B& color)
    {
        for (PieceT& piece : m_pieces) {
            piece.frame->SetColor(color);
            piece.frame->setVisible(show);
        }
    }

protected:
    // frameNode: the play scene's frame node (not owned); the sprites go into its
    // engine node (when it has one), the used area centred in its rectangle. The
    // shuffles draw from `random` (the C library's rand() unless a test gives another).
    TPieceMgr(CNodeWithRect* frameNode, int rows, int cols, Rules::RandomSource random)
        : m_frame(frameNode), m_rows(rows), m_cols(cols),
          m_random(random ? std::move(random) : Rules::RandomSource(&std::rand))
    {
    }

    // Removes every sprite from the frame node, with cleanup.
    ~TPieceMgr() { Clear(); }

    // Cuts the picture file into rows x cols sprites of (w / cols) x (h / rows) and
    // appends one record a cell, built by make(sprite, number). Rows count from the
    // bottom of the picture unless rowsFromTop. An HD package's pictures have twice
    // the size: its sprites are cut twice as large and drawn at half scale. False
    // (and no pieces) when the picture does not load.
    template <class Make>
    bool Cut(const std::string& picturePath, int zOrder, int w, int h, bool rowsFromTop, Make make)
    {
        if (m_rows < 1 || m_cols < 1 || !m_picture.Load(picturePath)) {
            ve::log("grid: picture %s did not load; the board stays empty", picturePath.c_str());
            return false;
        }
        const bool hd = CGData::Instance().GetPackage().hd != 0;
        const float k = hd ? 2.0f : 1.0f;
        const int cw = w / m_cols;
        const int ch = h / m_rows;
        const ve::Size& frameSize = m_frame->GetRect().size;
        const float x0 = (frameSize.width - static_cast<float>(m_cols * cw)) / 2;
        const float y0 = (frameSize.height - static_cast<float>(m_rows * ch)) / 2;
        ve::Node* node = m_frame->GetNode();
        m_pieces.reserve(static_cast<size_t>(m_rows) * m_cols);
        for (int i = 0; i < m_rows; ++i) {
            const int srcRow = rowsFromTop ? i : m_rows - 1 - i;
            const float y = rowsFromTop ? (m_rows - i - 0.5f) * ch + y0 : (i + 0.5f) * ch + y0;
            for (int j = 0; j < m_cols; ++j) {
                const ve::Rect source(k * j * cw, k * srcRow * ch, k * cw, k * ch);
                ve::Sprite* sprite = m_picture.CreateSprite(source);
                if (sprite == nullptr) {
                    ve::log("grid: picture %s has no texture; the board stays empty", picturePath.c_str());
                    Clear();
                    return false;
                }
                sprite->retain();
                if (hd) sprite->setScale(0.5f);
                sprite->setPosition((j + 0.5f) * cw + x0, y);
                m_pieces.push_back(make(sprite, i * m_cols + j));
                if (node != nullptr) node->addChild(sprite, zOrder);
            }
        }
        return true;
    }

    CNodeWithRect* m_frame;
    int m_rows;
    int m_cols;
    std::vector<PieceT> m_pieces;
    CImage m_picture;
    Rules::RandomSource m_random;  // the shuffles' draws

private:
    // No pieces any more: every sprite leaves the frame node and is released.
    void Clear()
    {
        for (PieceT& piece : m_pieces) {
            piece.sprite->removeFromParentAndCleanup(true);
            piece.sprite->release();
        }
        m_pieces.clear();
    }
};

// The switch and slider managers: pieces carry their home cell's number and move by
// exchanges. rowsFromTop tells which frame bit faces row - 1 (bottom when rows count
// from the bottom, top when they count from the top).
template <class PieceT>
class TNumberedPieceMgr : public TPieceMgr<PieceT> {
public:
    // The two cells trade their pieces at once: sprite positions, then the records'
    // number, sprite and frame lines (and what else the piece type trades).
    void Exchange(int a, int b)
    {
        PieceT& pa = this->At(a);
        PieceT& pb = this->At(b);
        const ve::Vec2 position = pa.sprite->getPosition();
        pa.sprite->setPosition(pb.sprite->getPosition());
        pb.sprite->setPosition(position);
        pa.TradeWith(pb);
    }

    // Every cell holds its own number (a manager without pieces counts as solved).
    bool IsSolved() const { return Rules::IsHome(Numbers()); }

    // SetFrame for every cell, rows in the outer loop (none without pieces).
    void CheckFrame()
    {
        if (this->m_pieces.empty()) return;
        const Rules::Table numbers = Numbers();
        for (int row = 0; row < this->m_rows; ++row)
            for (int col = 0; col < this->m_cols; ++col) SetSides(numbers, col, row);
    }

    // A side gets a line when the cell there lies on the board and does not hold the
    // piece that belongs next to this one; the outer edge never gets one.
    void SetFrame(int col, int row) { SetSides(Numbers(), col, row); }

    // table[k] = the number of the piece in cell k. False (nothing written) when n is
    // not the number of pieces.
    bool Save(SaveItemData* table, int n) const
    {
        if (n != this->GetCount()) return false;
        for (int k = 0; k < n; ++k) table[k] = this->At(k).number;
        return true;
    }

    // The numbered table of the grid now: the number of the piece in each cell.
    Rules::Table Numbers() const
    {
        Rules::Table numbers(this->m_pieces.size());
        for (size_t k = 0; k < numbers.size(); ++k) numbers[k] = this->m_pieces[k].number;
        return numbers;
    }

    // Arranges the pieces as a permutation of their numbers (a table whose check
    // passed, or one a rule made from Numbers()): cell by cell, the piece named there
    // is fetched by one exchange. Frame lines are left to CheckFrame.
    void Arrange(const SaveItemData* table, int n)
    {
        for (int k = 0; k < n; ++k) {
            if (this->At(k).number == table[k]) continue;
            for (int other = k + 1; other < n; ++other)
                if (this->At(other).number == table[k]) {
                    Exchange(k, other);
                    break;
                }
        }
    }
    void Arrange(const Rules::Table& table) { Arrange(table.data(), static_cast<int>(table.size())); }

protected:
    TNumberedPieceMgr(CNodeWithRect* frameNode, int rows, int cols, bool rowsFromTop, Rules::RandomSource random)
        : TPieceMgr<PieceT>(frameNode, rows, cols, std::move(random)), m_rowsFromTop(rowsFromTop)
    {
    }

private:
    void SetSides(const Rules::Table& numbers, int col, int row)
    {
        const int sides = Rules::NumberedSides(numbers, this->m_rows, this->m_cols, col, row, m_rowsFromTop);
        this->At(row * this->m_cols + col).frame->Set(sides);
    }

    bool m_rowsFromTop;
};

}  // namespace Grid
