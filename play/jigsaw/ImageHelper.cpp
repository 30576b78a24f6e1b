#include "play/jigsaw/ImageHelper.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/image/Image.h"

namespace {
bool IsRgba(const CImage* image) { return image && !image->isEmpty() && image->hasAlpha(); }
}  // namespace

ImageHelper::ImageHelper(CImage* image, int x, int y, int w, int h)
{
    if (!IsRgba(image)) {
        return;
    }
    m_width = image->getWidth();
    m_height = image->getHeight();
    m_pixels = image->getMutableData() + 3;
    m_x = x;
    m_y = y;
    m_w = w == 0 ? m_width - x : w;
    m_h = h == 0 ? m_height - y : h;
}

ImageHelper::ImageHelper(uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) {
        return;
    }
    m_width = width;
    m_height = height;
    m_pixels = rgba + 3;
    m_w = width;
    m_h = height;
}

ImageHelper ImageHelper::AlphaPlane(uint8_t* alpha, int width, int height)
{
    ImageHelper view(static_cast<uint8_t*>(nullptr), 0, 0);
    if (alpha && width > 0 && height > 0) {
        view.m_width = width;
        view.m_height = height;
        view.m_pixels = alpha;
        view.m_step = 1;
        view.m_w = width;
        view.m_h = height;
    }
    return view;
}

void ImageHelper::AlphaSet(int x0, int y0, int width, int height, uint8_t value)
{
    if (!m_pixels || x0 < 0 || y0 < 0 || x0 >= m_width) {
        return;
    }
    const int columns = std::min(width, m_width - x0);
    for (int r = y0; r < y0 + height && r < m_height; ++r) {
        uint8_t* p = m_pixels + (static_cast<size_t>(r) * m_width + x0) * m_step;
        if (m_step == 1) {
            std::fill(p, p + columns, value);
            continue;
        }
        for (int c = 0; c < columns; ++c, p += m_step) {
            *p = value;
        }
    }
}

namespace {
// One carving: image pixel (a + i, b + j) of a fully opaque pixel takes the alpha
// of mask pixel map(i, j); the turn is a template argument so the inner loop
// does not branch on it.
using Turn = ImageHelper::Turn;

template <Turn turn>
void CarveAs(uint8_t* pixels, int step, int width, int height, const CImage* mask, int a, int b, bool negative)
{
    const int mw = mask->getWidth();
    const int mh = mask->getHeight();
    const uint8_t* m = mask->getData();
    // i runs along the image row, j down the image column.
    const bool across = turn == Turn::Left || turn == Turn::Right;
    const int iCount = turn == Turn::Right ? std::min(mh, width - a) : (across ? mh : mw);
    const int jCount = across ? mw : mh;
    const int n = iCount;
    const int columns = std::min(iCount, width - a);
    const uint8_t flip = negative ? 255 : 0;
    for (int j = 0; j < jCount && b + j < height; ++j) {
        uint8_t* p = pixels + (static_cast<size_t>(b + j) * width + a) * step;
        for (int i = 0; i < columns; ++i, p += step) {
            if (*p != 255) {
                continue;
            }
            int mi = i;
            int mj = j;
            if (turn == Turn::Down) {
                mj = mh - 1 - j;
            } else if (turn == Turn::Left) {
                mi = j;
                mj = i;
            } else if (turn == Turn::Right) {
                mi = j;
                mj = n - 1 - i;
            }
            *p = static_cast<uint8_t>(m[(static_cast<size_t>(mj) * mw + mi) * 4 + 3] ^ flip);
        }
    }
}
}  // namespace

const std::vector<uint8_t>& ImageHelper::Turned(const CImage* mask, Turn turn)
{
    const int mw = mask->getWidth();
    const int mh = mask->getHeight();
    if (m_turnedMask != mask || m_turnedWidth != mw || m_turnedHeight != mh) {
        m_turnedMask = mask;
        m_turnedWidth = mw;
        m_turnedHeight = mh;
        for (std::vector<uint8_t>& t : m_turned) {
            t.clear();
        }
    }
    std::vector<uint8_t>& t = m_turned[static_cast<int>(turn)];
    if (!t.empty()) {
        return t;
    }
    const uint8_t* m = mask->getData();
    auto alpha = [&](int mi, int mj) { return m[(static_cast<size_t>(mj) * mw + mi) * 4 + 3]; };
    const bool across = turn == Turn::Left || turn == Turn::Right;
    const int iCount = across ? mh : mw;
    const int jCount = across ? mw : mh;
    t.resize(static_cast<size_t>(iCount) * jCount);
    for (int j = 0; j < jCount; ++j) {
        for (int i = 0; i < iCount; ++i) {
            uint8_t v = 0;
            switch (turn) {
            case Turn::Up: v = alpha(i, j); break;
            case Turn::Down: v = alpha(i, mh - 1 - j); break;
            case Turn::Left: v = alpha(j, i); break;
            case Turn::Right: v = alpha(j, iCount - 1 - i); break;
            }
            t[static_cast<size_t>(j) * iCount + i] = v;
        }
    }
    return t;
}

void ImageHelper::Carve(const CImage* mask, int a, int b, Turn turn, bool negative)
{
    if (!m_pixels || a < 0 || b < 0 || !IsRgba(mask)) {
        return;
    }
    const int mw = mask->getWidth();
    const int mh = mask->getHeight();
    const bool across = turn == Turn::Left || turn == Turn::Right;
    // Cut at the right edge, a right turn counts its columns from the cut: the
    // plain walk below keeps that case as it is.
    if (turn != Turn::Right || mh <= m_width - a) {
        const std::vector<uint8_t>& t = Turned(mask, turn);
        const int iCount = across ? mh : mw;
        const int jCount = across ? mw : mh;
        const int columns = std::min(iCount, m_width - a);
        const uint8_t flip = negative ? 255 : 0;
        for (int j = 0; j < jCount && b + j < m_height; ++j) {
            uint8_t* __restrict p = m_pixels + (static_cast<size_t>(b + j) * m_width + a) * m_step;
            const uint8_t* __restrict q = t.data() + static_cast<size_t>(j) * iCount;
            if (m_step == 1) {
                int i = 0;
#if defined(__SSE2__)
                const __m128i full = _mm_set1_epi8(static_cast<char>(0xFF));
                const __m128i flips = _mm_set1_epi8(static_cast<char>(flip));
                for (; i + 16 <= columns; i += 16) {
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
                    const __m128i m = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i)), flips);
                    const __m128i opaque = _mm_cmpeq_epi8(v, full);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i),
                                     _mm_or_si128(_mm_and_si128(opaque, m), _mm_andnot_si128(opaque, v)));
                }
                if (i < columns && columns >= 16) {
                    // The last sixteen, overlapping: a pixel carved already is its
                    // mask's value, and carving it again leaves it so.
                    i = columns - 16;
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
                    const __m128i m = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i)), flips);
                    const __m128i opaque = _mm_cmpeq_epi8(v, full);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i),
                                     _mm_or_si128(_mm_and_si128(opaque, m), _mm_andnot_si128(opaque, v)));
                    i = columns;
                }
#endif
                for (; i < columns; ++i) {
                    const uint8_t v = p[i];
                    p[i] = v == 255 ? static_cast<uint8_t>(q[i] ^ flip) : v;
                }
                continue;
            }
            for (int i = 0; i < columns; ++i) {
                if (p[i * 4] == 255) {
                    p[i * 4] = static_cast<uint8_t>(q[i] ^ flip);
                }
            }
        }
        return;
    }
    switch (turn) {
    case Turn::Up: CarveAs<Turn::Up>(m_pixels, m_step, m_width, m_height, mask, a, b, negative); break;
    case Turn::Down: CarveAs<Turn::Down>(m_pixels, m_step, m_width, m_height, mask, a, b, negative); break;
    case Turn::Left: CarveAs<Turn::Left>(m_pixels, m_step, m_width, m_height, mask, a, b, negative); break;
    case Turn::Right: CarveAs<Turn::Right>(m_pixels, m_step, m_width, m_height, mask, a, b, negative); break;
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
    if (!m_pixels || m_step != 4 || a < 0 || b < 0 || !IsRgba(mask)) {
        return;
    }
    uint8_t* const pixels = m_pixels - 3;
    const int mw = mask->getWidth();
    const int mh = mask->getHeight();
    const uint8_t* m = mask->getData();
    const int columns = std::min(mw, m_width - a);
    for (int j = 0; j < mh && b + j < m_height; ++j) {
        uint8_t* p = pixels + (static_cast<size_t>(b + j) * m_width + a) * 4;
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

namespace {
// Whether any of eight RGBA pixels at a has alpha zero where the pixel at the same
// place from b does not, or the other way round.
inline bool Differ8(const uint8_t* a, const uint8_t* b)
{
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    auto clear = [&](const uint8_t* p) {
        return _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), alpha), zero);
    };
    const __m128i d0 = _mm_xor_si128(clear(a), clear(b));
    const __m128i d1 = _mm_xor_si128(clear(a + 16), clear(b + 16));
    return _mm_movemask_epi8(_mm_or_si128(d0, d1)) != 0;
#else
    for (int k = 0; k < 8; ++k) {
        if ((a[k * 4 + 3] == 0) != (b[k * 4 + 3] == 0)) {
            return true;
        }
    }
    return false;
#endif
}

// Bit k set where byte a[k] is zero and b[k] is not, or the other way round.
inline unsigned Differ16(const uint8_t* a, const uint8_t* b)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i za = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)), zero);
    const __m128i zb = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), zero);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_xor_si128(za, zb)));
#else
    unsigned bits = 0;
    for (int k = 0; k < 16; ++k) {
        if ((a[k] == 0) != (b[k] == 0)) {
            bits |= 1u << k;
        }
    }
    return bits;
#endif
}
}  // namespace

void ImageHelper::CreateEdge(int depth, const uint8_t* plane) { CreateEdge(depth, plane, 0, m_height); }

void ImageHelper::CreateEdge(int depth, const uint8_t* plane, int first, int last)
{
    if (!m_pixels || m_step != 4) {
        return;
    }
    uint8_t* const pixels = m_pixels - 3;
    const int W = m_width;
    const int H = m_height;
    const ptrdiff_t diagonal = (static_cast<ptrdiff_t>(W) + 1) * 4;  // one pixel down and right
    // Walks from pixel p along the diagonal (step +1 or -1 pixels each way) for
    // up to `count` pixels inside the image, stopping at the first transparent one.
    auto walk = [&](uint8_t* p, int c, int r, int step, int count, int amount, int grow) {
        for (int k = 0; k < count; ++k, c += step, r += step, p += step * diagonal) {
            if (c < 0 || r < 0 || c >= W || r >= H || p[3] == 0) {
                break;
            }
            const int add = amount + grow * k;
            p[0] = static_cast<uint8_t>(std::clamp(p[0] + add, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(p[1] + add, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(p[2] + add, 0, 255));
        }
    };
    // The walks change colour only, so the upper-left neighbour's alpha is the
    // previous row's as it stands. The order of the walks matters (their sums are
    // clamped), so pixels are visited as ever: rows down, each from the right.
    auto alphaAt = [&](int c, int r) -> uint8_t { return pixels[(static_cast<size_t>(r) * W + c) * 4 + 3]; };
    auto visit = [&](int c, int r) {
        uint8_t* p = pixels + (static_cast<size_t>(r) * W + c) * 4;
        const uint8_t alpha = p[3];
        const uint8_t upperLeft = (c > 0 && r > 0) ? alphaAt(c - 1, r - 1) : 0;
        if (alpha != 0 && (c == 0 || upperLeft == 0)) {
            walk(p, c, r, 1, depth, 20, 20);  // highlight: +20, +40, ... inward
        } else if (c > 0 && upperLeft != 0 && alpha == 0) {
            walk(p - diagonal, c - 1, r - 1, -1, depth, -20, 0);  // shadow beside the outline
        } else if (c > 0 && upperLeft != 0 && (c == W - 1 || r == H - 1)) {
            walk(p, c, r, -1, depth, -20, 0);  // shadow at the picture's edge
        }
    };
    for (int r = std::max(first, 0); r < last && r < H; ++r) {
        if (r == 0 || r == H - 1 || W < 3) {
            for (int c = W - 1; c >= 0; --c) {
                visit(c, r);
            }
            continue;
        }
        // Inside the picture a pixel does anything only where its alpha and its
        // upper-left neighbour's differ in being zero: skip the runs where not.
        visit(W - 1, r);
        if (plane) {
            const uint8_t* row = plane + static_cast<size_t>(r) * W;
            const uint8_t* up = plane + static_cast<size_t>(r - 1) * W - 1;  // up[c]: (c - 1, r - 1)
            // Blocks of sixteen, their differing pixels visited from the right (the
            // visits change colour only, so a block's bits stay true meanwhile).
            int c = W - 2;
            for (; c >= 16; c -= 16) {
                unsigned bits = Differ16(row + c - 15, up + c - 15);
                while (bits != 0) {
                    const int top = 31 - __builtin_clz(bits);
                    visit(c - 15 + top, r);
                    bits &= ~(1u << top);
                }
            }
            for (; c >= 1; --c) {
                if ((row[c] == 0) != (up[c] == 0)) {
                    visit(c, r);
                }
            }
            visit(0, r);
            continue;
        }
        const uint8_t* row = pixels + static_cast<size_t>(r) * W * 4 + 3;
        const uint8_t* up = pixels + static_cast<size_t>(r - 1) * W * 4 + 3 - 4;  // up[c * 4]: (c - 1, r - 1)
        int c = W - 2;
        while (c >= 1) {
            if (c >= 8 && !Differ8(row + (c - 7) * 4 - 3, up + (c - 7) * 4 - 3)) {
                c -= 8;  // pixels c - 7 .. c do nothing
                continue;
            }
            if ((row[c * 4] == 0) != (up[c * 4] == 0)) {
                visit(c, r);
            }
            --c;
        }
        visit(0, r);
    }
}
