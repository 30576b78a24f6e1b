// Jigsaw::JigsawHelper: cuts the pieces of a classic jigsaw from the picture:
// four parity copies carved with the mask and bevelled, one texture each, one
// piece sprite per cell; at completion it merges the copies into the share picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/CEventListener.h"
#include "framework/image/Image.h"
#include "play/jigsaw/rules/EdgeMgr.h"

class ImageHelper;

namespace ve {
class Texture2D;
}

namespace Jigsaw {

class JigsawSprite;

// Neighbouring cells always have different (column, row) parities, so each
// piece's rectangle, which reaches half a cell beyond its sides, holds only its
// own pixels in its parity's copy.
//
// The four copies are kept as their alpha alone: a copy is the work picture's
// colours with its alpha and the bevel over them, which is rebuilt from the two
// whenever the pixels are needed again (the share picture, the refill of the
// textures after a context loss, event 256). The textures hold the only full-size
// pixels. The picture must stay as cut while the pieces live. Main thread.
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
    // Parity copy e (0 to 3: column parity first) as cut, rebuilt (a new image of
    // the work size, RGBA); null before the cut or for another e. For inspection.
    std::unique_ptr<CImage> GetParityImage(int e) const;
    // The texture of parity copy e, which its pieces show; null before the cut.
    ve::Texture2D* GetParityTexture(int e) const { return e >= 0 && e < 4 ? m_textures[e] : nullptr; }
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
    void ReleaseTextures();
    // The picture the copies are made of: the picture, or its resampling to the work size.
    const CImage& Work() const { return m_work ? *m_work : m_picture; }
    // Writes parity copy e as cut into rgba (the work size, 4 bytes a pixel).
    void BuildParity(int e, uint8_t* rgba) const;
    // Parity copy e as cut, in a buffer of its own (the texture's pixels).
    std::vector<uint32_t> ParityPixels(int e) const;
    // The copies merged as the share picture takes them (RGBA); null without a cut.
    std::unique_ptr<CImage> Merge() const;
    void OnRendererRecreated();

    int32_t m_side;
    std::vector<JigsawSprite*> m_pieces;
    std::vector<CImage*> m_masks;
    CImage m_picture;
    std::unique_ptr<CImage> m_work;     // null when the picture is cut at its own size
    std::vector<uint8_t> m_alpha[4];    // each copy's alpha as carved
    ve::Texture2D* m_textures[4] = {};  // one reference each
    int m_depth = 0;                    // of the bevel
    std::unique_ptr<CImage> m_halfShare;
    bool m_workScale2;
    bool m_doubleSize = false;
    Korvo::CEventListener m_recreated;
};

}  // namespace Jigsaw
