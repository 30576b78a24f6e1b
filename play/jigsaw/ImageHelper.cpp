#include "play/jigsaw/ImageHelper.h"

#include <algorithm>
#include <vector>

#include "framework/image/Image.h"

namespace {
bool IsRgba(const CImage* image)
{
    return image && !image->isEmpty() && image->hasAlpha();
}
}  // namespace

ImageHelper::ImageHelper(CImage* image, int x, int y, int w, int h)
{
    if (!IsRgba(image)) {
        return;
    }
    m_width = image->getWidth();
    m_height = image->getHeight();
    m_pixels = image->getMutableData();
    m_x = x;
    m_y = y;
    m_w = w == 0 ? m_width - x : w;
    m_h = h == 0 ? m_height - y : h;
}

void ImageHelper::AlphaSet(int x0, int y0, int width, int height, uint8_t value)
{
    if (!m_pixels || x0 < 0 || y0 < 0 || x0 >= m_width) {
        return;
    }
    const int columns = std::min(width, m_width - x0);
    for (int r = y0; r < y0 + height && r < m_height; ++r) {
        uint8_t* p = m_pixels + (static_cast<size_t>(r) * m_width + x0) * 4 + 3;
        for (int c = 0; c < columns; ++c, p += 4) {
            *p = value;
        }
    }
}

void ImageHelper::Carve(const CImage* mask, int a, int b, Turn turn, bool negative)
{
    if (!m_pixels || a < 0 || b < 0 || !IsRgba(mask)) {
        return;
    }
    const int mw = mask->getWidth();
    const int mh = mask->getHeight();
    const uint8_t* m = mask->getData();
    // i runs along the image row, j down the image column.
    int iCount = mw;
    int jCount = mh;
    if (turn == Turn::Left) {
        iCount = mh;
        jCount = mw;
    } else if (turn == Turn::Right) {
        iCount = std::min(mh, m_width - a);
        jCount = mw;
    }
    const int n = iCount;
    const int columns = std::min(iCount, m_width - a);
    for (int j = 0; j < jCount; ++j) {
        const int row = b + j;
        if (row >= m_height) {
            break;
        }
        uint8_t* p = m_pixels + (static_cast<size_t>(row) * m_width + a) * 4 + 3;
        for (int i = 0; i < columns; ++i, p += 4) {
            if (*p != 255) {
                continue;
            }
            int mi = i;
            int mj = j;
            switch (turn) {
            case Turn::Up: break;
            case Turn::Down: mj = mh - 1 - j; break;
            case Turn::Left: mi = j; mj = i; break;
            case Turn::Right: mi = j; mj = n - 1 - i; break;
            }
            const uint8_t alpha = m[(static_cast<size_t>(mj) * mw + mi) * 4 + 3];
            *p = negative ? static_cast<uint8_t>(255 - alpha) : alpha;
        }
    }
}

void ImageHelper::AlphaMask2U(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Up, false); }
void ImageHelper::AlphaMaskNeg2U(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Up, true); }
void ImageHelper::AlphaMask2D(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Down, false); }
void ImageHelper::AlphaMaskNeg2D(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Down, true); }
void ImageHelper::AlphaMask2L(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Left, false); }
void ImageHelper::AlphaMaskNeg2L(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Left, true); }
void ImageHelper::AlphaMask2R(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Right, false); }
void ImageHelper::AlphaMaskNeg2R(const CImage* mask, int a, int b) { Carve(mask, a, b, Turn::Right, true); }

void ImageHelper::AlphaMerge(const CImage* mask, int a, int b)
{
    if (!m_pixels || a < 0 || b < 0 || !IsRgba(mask)) {
        return;
    }
    const int mw = mask->getWidth();
    const int mh = mask->getHeight();
    const uint8_t* m = mask->getData();
    const int columns = std::min(mw, m_width - a);
    for (int j = 0; j < mh && b + j < m_height; ++j) {
        uint8_t* p = m_pixels + (static_cast<size_t>(b + j) * m_width + a) * 4;
        const uint8_t* q = m + static_cast<size_t>(j) * mw * 4;
        for (int i = 0; i < columns; ++i, p += 4, q += 4) {
            if (p[3] == 0 && q[3] != 0) {
                p[0] = q[0];
                p[1] = q[1];
                p[2] = q[2];
                p[3] = q[3];
            }
        }
    }
}

void ImageHelper::CreateEdge(int depth)
{
    if (!m_pixels) {
        return;
    }
    const int W = m_width;
    const int H = m_height;
    auto at = [&](int c, int r) { return m_pixels + (static_cast<size_t>(r) * W + c) * 4; };
    auto shift = [&](int c, int r, int amount) {
        uint8_t* p = at(c, r);
        for (int k = 0; k < 3; ++k) {
            p[k] = static_cast<uint8_t>(std::clamp(p[k] + amount, 0, 255));
        }
    };
    // Alpha of the previous row, so the upper-left neighbour is read before the
    // scan has moved past it.
    std::vector<uint8_t> above(static_cast<size_t>(W), 0);
    for (int r = 0; r < H; ++r) {
        for (int c = W - 1; c >= 0; --c) {
            const uint8_t alpha = at(c, r)[3];
            const uint8_t upperLeft = (c > 0) ? above[c - 1] : 0;
            if (alpha != 0 && (c == 0 || upperLeft == 0)) {
                for (int k = 0; k < depth; ++k) {
                    if (c + k >= W || r + k >= H || at(c + k, r + k)[3] == 0) {
                        break;
                    }
                    shift(c + k, r + k, 20 * (k + 1));
                }
            } else if (c > 0 && upperLeft != 0 && alpha == 0) {
                for (int k = 1; k <= depth; ++k) {
                    if (c - k < 0 || r - k < 0 || at(c - k, r - k)[3] == 0) {
                        break;
                    }
                    shift(c - k, r - k, -20);
                }
            } else if (c > 0 && upperLeft != 0 && alpha != 0 && (c == W - 1 || r == H - 1)) {
                for (int k = 0; k < depth; ++k) {
                    if (c - k < 0 || r - k < 0 || at(c - k, r - k)[3] == 0) {
                        break;
                    }
                    shift(c - k, r - k, -20);
                }
            }
            above[c] = alpha;
        }
    }
}
