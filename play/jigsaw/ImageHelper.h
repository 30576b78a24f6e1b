// ImageHelper: the pixel tool of the jigsaw cut: alpha carving with a mask
// picture in eight orientations, clearing, merging and the bevel.
#pragma once

#include <cstdint>
#include <vector>

class CImage;

// A view of a rectangle of an RGBA image's pixels (4 bytes a pixel, rows from
// the top). Constructed with (image, x, y, w, h); w = 0 means to the right edge,
// h = 0 to the bottom. The operations take positions in image pixels and act on
// whole-image views (the only kind the cut makes). A view of an image that is not
// RGBA, or empty, does nothing. The image must outlive the view. Main thread.
class ImageHelper {
public:
    // How a mask picture is laid on the image: upright, flipped top to bottom,
    // turned with its top to the left or to the right.
    enum class Turn { Up, Down, Left, Right };

    ImageHelper(CImage* image, int x = 0, int y = 0, int w = 0, int h = 0);
    // A whole-image view of a bare RGBA buffer of width x height pixels (the cut
    // carves the texels' buffer before the texture takes it); null or a size that is
    // not positive gives a view that does nothing. The buffer must outlive the view.
    ImageHelper(uint8_t* rgba, int width, int height);
    // A whole-image view of a bare alpha plane (one byte a pixel): AlphaSet and the
    // carvings act on it as on an image's alpha; AlphaMerge and CreateEdge, which
    // need colour, do nothing. The plane must outlive the view.
    static ImageHelper AlphaPlane(uint8_t* alpha, int width, int height);

    // Sets the alpha of the width x height block at (x0, y0), cut at the image's
    // edges. Nothing for a negative position.
    void AlphaSet(int x0, int y0, int width, int height, uint8_t value);

    // Carving with mask M at (a, b): an image pixel whose alpha is exactly 255 takes
    // the mask's alpha (Neg: 255 minus it) from the mask pixel the orientation maps
    // it to. Nothing for a negative position or a mask without alpha; the carving is
    // cut at the image's edges. U upright, D flipped top to bottom, L turned with its
    // top to the left, R turned with its top to the right.
    void AlphaMask2U(const CImage* mask, int a, int b);
    void AlphaMaskNeg2U(const CImage* mask, int a, int b);
    void AlphaMask2D(const CImage* mask, int a, int b);
    void AlphaMaskNeg2D(const CImage* mask, int a, int b);
    void AlphaMask2L(const CImage* mask, int a, int b);
    void AlphaMaskNeg2L(const CImage* mask, int a, int b);
    void AlphaMask2R(const CImage* mask, int a, int b);
    void AlphaMaskNeg2R(const CImage* mask, int a, int b);

    // Copies each pixel of M that is not transparent into a transparent image pixel
    // at (a + i, b + j). Nothing for a negative position or M without alpha.
    void AlphaMerge(const CImage* mask, int a, int b);

    // The bevel: a lit top-left rim (+20, +40, ... inward) and a shaded bottom-right
    // rim (-20) along every outline, depth pixels deep; only colour changes. alpha,
    // when given, is the image's alpha as a plane of its own (the same values, one
    // byte a pixel, width x height): the outlines are found in it, a quarter of the
    // bytes to read; null reads the pixels' own.
    void CreateEdge(int depth, const uint8_t* alpha = nullptr);
    // The same for rows first to last - 1 alone, for a caller that fills the buffer
    // as it goes: run over consecutive ranges from row 0, it gives what the whole
    // call gives. A row's bevel reads that row and the one above, and changes colour
    // up to depth rows above and depth - 1 below, so rows up to last - 1 + depth (or
    // the last row) must hold their pixels.
    void CreateEdge(int depth, const uint8_t* alpha, int first, int last);

private:
    void Carve(const CImage* mask, int a, int b, Turn turn, bool negative);
    // The mask's alpha laid out as each turn lays it on the image (rows of the
    // image, columns along them), made once for the mask the view carves with.
    const std::vector<uint8_t>& Turned(const CImage* mask, Turn turn);

    int m_width = 0;
    int m_height = 0;
    uint8_t* m_pixels = nullptr;  // at the first pixel's alpha
    int m_step = 4;               // bytes from one pixel to the next
    int m_x = 0;
    int m_y = 0;
    int m_w = 0;
    int m_h = 0;
    const CImage* m_turnedMask = nullptr;
    int m_turnedWidth = 0;
    int m_turnedHeight = 0;
    std::vector<uint8_t> m_turned[4];
};
