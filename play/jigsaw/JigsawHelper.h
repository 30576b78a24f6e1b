// Jigsaw::JigsawHelper: cuts the pieces of a classic jigsaw from the picture:
// four parity copies carved with the mask and bevelled, one texture each, one
// piece sprite per cell; at completion it merges the copies into the share picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/image/Image.h"
#include "play/jigsaw/EdgeMgr.h"

class ImageHelper;

namespace ve {
class Texture2D;
}

namespace Jigsaw {

class JigsawSprite;

// Neighbouring cells always have different (column, row) parities, so each
// piece's rectangle, which reaches half a cell beyond its sides, holds only its
// own pixels in its parity's copy. Main thread.
class JigsawHelper {
public:
    explicit JigsawHelper(int32_t side);
    ~JigsawHelper();
    JigsawHelper(const JigsawHelper&) = delete;
    JigsawHelper& operator=(const JigsawHelper&) = delete;

    // Loads the picture (exactly (600 / side) x side pixels square, doubled for an
    // HD package: doubleSize) and cuts it (Cut). The caller sets the CRand state to
    // the seed first. False when the picture does not load at that size or the cut fails.
    bool Create(const std::string& path, bool doubleSize);
    // Cuts the picture already held (GetPicture()) with the mask of settings byte 2.
    bool Cut(bool doubleSize);
    // Cuts with the given mask style (1 to 5, others 1).
    bool Cut(bool doubleSize, int32_t style);

    // The piece of column x and row y (row 0 at the bottom), null outside the board
    // or before the cut. The cutter keeps one reference to each piece.
    JigsawSprite* At(int32_t x, int32_t y) const;
    int32_t GetSide() const { return m_side; }
    // The picture as loaded, and its texture (made on first use).
    CImage& GetPicture() { return m_picture; }
    ve::Texture2D* GetTexture() { return m_picture.GetTexture(); }
    // Parity copy e (0 to 3: column parity first), for inspection.
    const CImage& GetParityImage(int e) const { return m_parity[e]; }
    // Whether the cut worked at twice the design size.
    bool IsWorkScale2() const { return m_workScale2; }
    // The work cell in pixels: (600 / side) x work scale.
    int32_t GetWorkCell() const;

    // From now on the cut takes parity copy e's texture (0 to 3) as failed, so
    // that copy's cells get no piece, as when a texture cannot be made; -1
    // ends it. For tests.
    static void FailParityTextureForTesting(int e);

    // Writes the share picture (the parity copies merged, with their piece outlines)
    // without alpha; the format follows the path's extension. False when it cannot.
    bool SaveToFile(const std::string& path);

private:
    // Carves the masks of one cell's sides at (col, row) x w of the view.
    void CarveCell(ImageHelper& view, int col, int row, int w, const Edge& edge);
    void ReleasePieces();
    void Merge();

    int32_t m_side;
    std::vector<JigsawSprite*> m_pieces;
    std::vector<CImage*> m_masks;
    CImage m_picture;
    CImage m_parity[4];
    std::unique_ptr<CImage> m_halfShare;
    bool m_merged = false;
    bool m_workScale2;
    bool m_doubleSize = false;
};

}  // namespace Jigsaw
