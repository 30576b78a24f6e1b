#include "play/jigsaw/JigsawHelper.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/CGStorageData.h"
#include "engine/base/Log.h"
#include "engine/io/Texture2D.h"
#include "framework/events/EventTypes.h"
#include "framework/fund/Singleton.h"
#include "framework/platform/CEnviroment.h"
#include "play/jigsaw/CMaskHelper.h"
#include "play/jigsaw/ImageHelper.h"
#include "play/jigsaw/JigsawSprite.h"
#include "play/jigsaw/rules/CRand.h"

namespace Jigsaw {

namespace {
// Column and row parity of the four copies, column parity first.
constexpr int kParity[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// Settings byte of the piece shape style.
constexpr int kStyleByte = 2;

// One axis of a piece's texture rectangle: the cell at lead (col x w - w / 2) with
// half a cell on each side, one pixel inside; cut at the picture's edges.
void RectAxis(int lead, int w, int picture, float& origin, float& size)
{
    origin = static_cast<float>(lead + 1);
    size = static_cast<float>(2 * w - 2);
    if (lead <= -2) {
        origin = 0;
        size = static_cast<float>(2 * w - 1 + lead);
    } else if (lead + 1 + 2 * w - 2 > picture) {
        size = static_cast<float>(picture - (lead + 1));
    }
}

// The first index in [from, to) whose byte is not zero; to when there is none.
int FirstSet(const uint8_t* row, int from, int to)
{
    int i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= to; i += 16) {
        const unsigned clear = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), zero)));
        if (clear != 0xFFFFu) {
            return i + __builtin_ctz(~clear);
        }
    }
#endif
    while (i < to && row[i] == 0) {
        ++i;
    }
    return i;
}

// The last index in (from, to] whose byte is not zero; from when there is none.
int LastSet(const uint8_t* row, int from, int to)
{
    int i = to;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i - 15 > from; i -= 16) {
        const unsigned clear = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - 15)), zero)));
        if (clear != 0xFFFFu) {
            return i - 15 + (31 - __builtin_clz(~clear & 0xFFFFu));
        }
    }
#endif
    while (i > from && row[i] == 0) {
        --i;
    }
    return i;
}

// The smallest rectangle of the w x h block at (x0, y0) of an alpha plane of width
// `stride` that holds every pixel with alpha; empty when there is none.
ve::Rect OpaqueBounds(const uint8_t* alpha, int stride, int x0, int y0, int w, int h)
{
    int left = w, right = -1, top = -1, bottom = -1;
    for (int r = 0; r < h; ++r) {
        const uint8_t* row = alpha + static_cast<size_t>(y0 + r) * stride + x0;
        const int a = FirstSet(row, 0, w);
        if (a == w) {
            continue;
        }
        const int b = LastSet(row, std::max(right, a), w - 1);
        left = std::min(left, a);
        right = std::max(right, b);
        if (top < 0) {
            top = r;
        }
        bottom = r;
    }
    if (top < 0) {
        return ve::Rect();
    }
    return ve::Rect(static_cast<float>(x0 + left), static_cast<float>(y0 + top), static_cast<float>(right - left + 1),
                    static_cast<float>(bottom - top + 1));
}

// The parity copy whose texture is taken as failed (tests only); -1 for none.
int g_failedParity = -1;
}  // namespace

void JigsawHelper::FailParityTextureForTesting(int e) { g_failedParity = e; }

JigsawHelper::JigsawHelper(int32_t side)
    : m_side(side), m_pieces(side > 0 ? static_cast<size_t>(side) * side : 0, nullptr),
      m_workScale2(CEnviroment::Instance()->IsHd() || side > 13), m_recreated(Korvo::kEventRendererRecreated)
{
    m_recreated.Join([this](unsigned, void*) {
        OnRendererRecreated();
        return false;  // every other listener needs the event too
    });
}

JigsawHelper::~JigsawHelper()
{
    m_recreated.Leave();
    ReleasePieces();
    ReleaseTextures();
}

void JigsawHelper::ReleaseTextures()
{
    for (ve::Texture2D*& texture : m_textures) {
        if (texture) {
            texture->release();
            texture = nullptr;
        }
    }
}

namespace {
// Pixel i of the work picture's colours under alpha[i], as the 32-bit word whose
// bytes in memory are R, G, B, A. Walked by the vector's range constructor, it
// writes each fresh texel once: no zero fill, no second pass for the alpha.
class ComposedPixels {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = uint32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const uint32_t*;
    using reference = uint32_t;

    ComposedPixels(const uint8_t* rgba, const uint8_t* alpha, size_t i) : m_rgba(rgba), m_alpha(alpha), m_i(i) {}
    uint32_t operator*() const
    {
        uint32_t v;
        std::memcpy(&v, m_rgba + m_i * 4, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        return (v & 0x00FFFFFFu) | (static_cast<uint32_t>(m_alpha[m_i]) << 24);
#else
        unsigned char b[4];
        std::memcpy(b, &v, 4);
        b[3] = m_alpha[m_i];
        std::memcpy(&v, b, 4);
        return v;
#endif
    }
    ComposedPixels& operator++()
    {
        ++m_i;
        return *this;
    }
    ComposedPixels operator++(int)
    {
        ComposedPixels t = *this;
        ++m_i;
        return t;
    }
    ComposedPixels& operator--()
    {
        --m_i;
        return *this;
    }
    ComposedPixels operator--(int)
    {
        ComposedPixels t = *this;
        --m_i;
        return t;
    }
    ComposedPixels& operator+=(difference_type d)
    {
        m_i += d;
        return *this;
    }
    ComposedPixels& operator-=(difference_type d)
    {
        m_i -= d;
        return *this;
    }
    ComposedPixels operator-(difference_type d) const { return ComposedPixels(m_rgba, m_alpha, m_i - d); }
    ComposedPixels operator+(difference_type d) const { return ComposedPixels(m_rgba, m_alpha, m_i + d); }
    difference_type operator-(const ComposedPixels& o) const { return static_cast<difference_type>(m_i - o.m_i); }
    uint32_t operator[](difference_type d) const { return *(*this + d); }
    bool operator==(const ComposedPixels& o) const { return m_i == o.m_i; }
    bool operator!=(const ComposedPixels& o) const { return m_i != o.m_i; }
    bool operator<(const ComposedPixels& o) const { return m_i < o.m_i; }
    bool operator>(const ComposedPixels& o) const { return m_i > o.m_i; }
    bool operator<=(const ComposedPixels& o) const { return m_i <= o.m_i; }
    bool operator>=(const ComposedPixels& o) const { return m_i >= o.m_i; }

private:
    const uint8_t* m_rgba;
    const uint8_t* m_alpha;
    size_t m_i;
};
}  // namespace

void JigsawHelper::BuildParity(int e, uint8_t* rgba) const
{
    const CImage& work = Work();
    const size_t count = static_cast<size_t>(work.getWidth()) * work.getHeight();
    const ComposedPixels from(work.getData(), m_alpha[e].data(), 0);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t v = from[static_cast<std::ptrdiff_t>(i)];
        std::memcpy(rgba + i * 4, &v, 4);
    }
    ImageHelper(rgba, work.getWidth(), work.getHeight()).CreateEdge(m_depth, m_alpha[e].data());
}

std::vector<uint32_t> JigsawHelper::ParityPixels(int e) const
{
    const CImage& work = Work();
    const int W = work.getWidth();
    const int H = work.getHeight();
    const ComposedPixels from(work.getData(), m_alpha[e].data(), 0);
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(W) * H);
    // Rows are composed a band ahead of the bevel, which then finds them in the
    // cache: each fresh texel is written once and bevelled while still near.
    constexpr int kBand = 16;
    ImageHelper view(reinterpret_cast<uint8_t*>(pixels.data()), W, H);
    int ready = 0;
    for (int r = 0; r < H; ++r) {
        const int need = std::min(H, r + m_depth + 1);
        if (ready < need) {
            const int to = std::min(H, std::max(need, ready + kBand));
            pixels.insert(pixels.end(), from + static_cast<std::ptrdiff_t>(ready) * W,
                          from + static_cast<std::ptrdiff_t>(to) * W);
            ready = to;
        }
        view.CreateEdge(m_depth, m_alpha[e].data(), r, r + 1);
    }
    return pixels;
}

std::unique_ptr<CImage> JigsawHelper::GetParityImage(int e) const
{
    if (e < 0 || e >= 4 || m_alpha[e].empty()) {
        return nullptr;
    }
    auto image = std::make_unique<CImage>();
    if (!image->Copy(&Work())) {
        return nullptr;
    }
    BuildParity(e, image->getMutableData());
    return image;
}

void JigsawHelper::OnRendererRecreated()
{
    // The textures are all that holds the copies' full pixels: fill them again.
    const CImage& work = Work();
    for (int e = 0; e < 4; ++e) {
        if (!m_textures[e] || m_alpha[e].empty()) {
            continue;
        }
        m_textures[e]->initWithStraightPixels(ParityPixels(e), work.getWidth(), work.getHeight());
    }
}

void JigsawHelper::ReleasePieces()
{
    for (JigsawSprite*& piece : m_pieces) {
        if (piece) {
            piece->release();
            piece = nullptr;
        }
    }
}

int32_t JigsawHelper::GetWorkCell() const { return m_side > 0 ? (600 / m_side) * (m_workScale2 ? 2 : 1) : 0; }

JigsawSprite* JigsawHelper::At(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_side || y >= m_side) {
        return nullptr;
    }
    return m_pieces[static_cast<size_t>(y) * m_side + x];
}

bool JigsawHelper::Create(const std::string& path, bool doubleSize)
{
    if (m_side < 1) {
        return false;
    }
    int c = (600 / m_side) * m_side * (doubleSize ? 2 : 1);
    if (!m_picture.Load(path, true, c, c, 0)) {
        return false;
    }
    return Cut(doubleSize);
}

bool JigsawHelper::Cut(bool doubleSize) { return Cut(doubleSize, CGStorageData::Instance()->GameData()[kStyleByte]); }

void JigsawHelper::CarveCell(ImageHelper& view, int col, int row, int w, const Edge& edge)
{
    const int x = col * w;
    const int y = row * w;
    const int e = w / 2;
    const CImage* m = m_masks.empty() ? nullptr : m_masks[0];
    // Both pieces of a joint carve the same orientation in the same place, one
    // with the mask, the other with its complement.
    if (edge.left == 2)
        view.AlphaMaskNeg2R(m, x - e, y);
    else if (edge.left == 1)
        view.AlphaMask2L(m, x - e, y);
    if (edge.right == 2)
        view.AlphaMaskNeg2L(m, x + w - e, y);
    else if (edge.right == 1)
        view.AlphaMask2R(m, x + w - e, y);
    if (edge.top == 2)
        view.AlphaMaskNeg2D(m, x, y - e);
    else if (edge.top == 1)
        view.AlphaMask2U(m, x, y - e);
    if (edge.bottom == 2)
        view.AlphaMaskNeg2U(m, x, y + w - e);
    else if (edge.bottom == 1)
        view.AlphaMask2D(m, x, y + w - e);
}

bool JigsawHelper::Cut(bool doubleSize, int32_t style)
{
    const int n = m_side;
    if (n < 1) {
        return false;
    }
    ReleasePieces();
    ReleaseTextures();
    for (std::vector<uint8_t>& alpha : m_alpha) {
        std::vector<uint8_t>().swap(alpha);
    }
    m_halfShare.reset();
    m_doubleSize = doubleSize;
    EdgeMgr edges(n, *fund::Singleton<CRand>::Instance());
    m_workScale2 = doubleSize || CEnviroment::Instance()->IsHd() || n > 13;
    const int c = (600 / n) * n * (doubleSize ? 2 : 1);
    if (m_picture.isEmpty() || !m_picture.hasAlpha() || m_picture.getWidth() != c || m_picture.getHeight() != c) {
        return false;
    }
    const int c1 = doubleSize ? c / 2 : c;

    m_masks = CMaskHelper::Instance()->Get(n, style, doubleSize);
    const int scale = m_workScale2 ? 2 : 1;
    const int w = (c1 / n) * scale;
    const int S = c1 * scale;
    const CImage* mask = m_masks.empty() ? nullptr : m_masks[0];
    if (!mask || mask->isEmpty() || !mask->hasAlpha() || mask->getWidth() != w) {
        CMaskHelper* cache = CMaskHelper::Instance();
        if (cache->TakeReport()) {
            ve::log(
                "jigsaw: mask %d style %d %s; pieces are cut without their shapes", cache->GetNumber(),
                cache->GetStyle(),
                !mask || mask->isEmpty() ? "is missing"
                : !mask->hasAlpha()
                    ? "has no alpha"
                    : ("is " + std::to_string(mask->getWidth()) + " pixels wide, not " + std::to_string(w)).c_str());
        }
    }

    m_work.reset();
    if (m_workScale2 && !doubleSize) {
        m_work = m_picture.Scale(2 * c1, 2 * c1);
        if (!m_work) {
            return false;
        }
    }
    const CImage& work = Work();
    if (work.getWidth() != S || work.getHeight() != S || !work.hasAlpha()) {
        return false;
    }

    if (m_workScale2) {
        m_depth = n < 14 ? 4 : 3;
    } else {
        m_depth = (CEnviroment::Instance()->GetScale() < 2 || n >= 9) ? 2 : 3;
    }
    const size_t count = static_cast<size_t>(S) * S;
    // Every copy starts from the picture's alpha: taken once, straight into the
    // first copy's plane (no plane of its own to fault in and drop).
    m_alpha[0].resize(count);
    {
        const uint8_t* __restrict from = work.getData() + 3;
        uint8_t* __restrict to = m_alpha[0].data();
        for (size_t i = 0; i < count; ++i) {
            to[i] = from[i * 4];
        }
    }
    for (int e = 1; e < 4; ++e) {
        m_alpha[e] = m_alpha[0];
    }
    for (int e = 0; e < 4; ++e) {
        const int px = kParity[e][0];
        const int py = kParity[e][1];
        const int qx = kParity[3 - e][0];
        const int qy = kParity[3 - e][1];
        // The copy's alpha is carved on its own (a plane a quarter the size, which
        // the cache holds better), then laid on the picture's colours and bevelled
        // in the buffer that becomes the texels.
        std::vector<uint8_t>& alpha = m_alpha[e];
        ImageHelper view = ImageHelper::AlphaPlane(alpha.data(), S, S);
        for (int j = 0; j < n; j += 2) {
            for (int k = 0; k < n; k += 2) {
                if (j + px < n && k + py < n) {
                    CarveCell(view, j + px, k + py, w, *edges.At(j + px, k + py));
                }
                if (j + qx < n && k + qy < n) {
                    // The cells diagonal to this parity's pieces hold none of them.
                    view.AlphaSet((j + qx) * w, (k + qy) * w, w, w, 0);
                }
            }
        }
        std::vector<uint32_t> pixels = ParityPixels(e);
        // Each piece's opaque bounds, while the copy is at hand.
        std::vector<ve::Rect> rects;
        std::vector<ve::Rect> opaque;
        for (int col = px; col < n; col += 2) {
            for (int row = py; row < n; row += 2) {
                ve::Rect rect;
                RectAxis(col * w - w / 2, w, S, rect.origin.x, rect.size.width);
                RectAxis(row * w - w / 2, w, S, rect.origin.y, rect.size.height);
                rects.push_back(rect);
                opaque.push_back(OpaqueBounds(alpha.data(), S, static_cast<int>(rect.origin.x),
                                              static_cast<int>(rect.origin.y), static_cast<int>(rect.size.width),
                                              static_cast<int>(rect.size.height)));
            }
        }
        ve::Texture2D* texture = e == g_failedParity ? nullptr : ve::Texture2D::create();
        if (!texture || !texture->initWithStraightPixels(std::move(pixels), S, S)) {
            continue;
        }
        // The opening view of a large puzzle shrinks a texel below half a pixel:
        // sampling a half-size level there reads a quarter of the texels.
        texture->setHalfSizeLevel(true);
        texture->retain();
        m_textures[e] = texture;
        size_t i = 0;
        for (int col = px; col < n; col += 2) {
            for (int row = py; row < n; row += 2, ++i) {
                JigsawSprite* piece = JigsawSprite::CreateInstance(texture, rects[i], edges.At(col, row), w, col,
                                                                   n - 1 - row, m_workScale2, n);
                if (piece) {
                    piece->SetOpaqueRect(opaque[i]);
                    piece->retain();
                    m_pieces[static_cast<size_t>(n - 1 - row) * n + col] = piece;
                }
            }
        }
    }
    return true;
}

std::unique_ptr<CImage> JigsawHelper::Merge() const
{
    const int n = m_side;
    std::unique_ptr<CImage> target = GetParityImage(0);
    if (!target) {
        return nullptr;
    }
    const int W = target->getWidth();
    const int H = target->getHeight();
    const int h = (W / n + 1) / 2;
    enum { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    // The outer half cells that no piece of each copy owns.
    const int even[4] = {kRight | kBottom, kLeft | kBottom, kRight | kTop, kLeft | kTop};
    const int odd[4] = {0, kLeft | kRight, kTop | kBottom, kLeft | kRight | kTop | kBottom};
    auto strip = [&](CImage& image, int e) {
        const int strips = (n % 2 == 0) ? even[e] : odd[e];
        ImageHelper view(&image);
        if (strips & kLeft) view.AlphaSet(0, 0, h, H, 0);
        if (strips & kRight) view.AlphaSet(W - h, 0, h, H, 0);
        if (strips & kTop) view.AlphaSet(0, 0, W, h, 0);
        if (strips & kBottom) view.AlphaSet(0, H - h, W, h, 0);
    };
    strip(*target, 0);
    ImageHelper merged(target.get());
    for (int e = 1; e < 4; ++e) {
        std::unique_ptr<CImage> copy = GetParityImage(e);
        if (!copy) {
            return nullptr;
        }
        strip(*copy, e);
        merged.AlphaMerge(copy.get(), 0, 0);
    }
    return target;
}

bool JigsawHelper::SaveToFile(const std::string& path)
{
    std::unique_ptr<CImage> merged;
    const CImage* source = nullptr;
    if (!m_doubleSize && m_workScale2) {
        if (!m_halfShare) {
            merged = Merge();
            if (!merged) {
                return false;
            }
            m_halfShare = merged->Scale(merged->getWidth() / 2, merged->getHeight() / 2);
            if (!m_halfShare) {
                return false;
            }
        }
        source = m_halfShare.get();
    } else {
        merged = Merge();
        if (!merged) {
            return false;
        }
        source = merged.get();
    }
    // Colour only: a transparent pixel must not leave a hole in a PNG.
    const int pixels = source->getWidth() * source->getHeight();
    std::vector<unsigned char> rgb(static_cast<size_t>(pixels) * 3);
    const unsigned char* from = source->getData();
    for (int i = 0; i < pixels; ++i) {
        rgb[i * 3] = from[i * 4];
        rgb[i * 3 + 1] = from[i * 4 + 1];
        rgb[i * 3 + 2] = from[i * 4 + 2];
    }
    ve::Image out;
    return out.initWithPixels(std::move(rgb), source->getWidth(), source->getHeight(), ve::PixelFormat::RGB888) &&
           out.saveToFile(path);
}

}  // namespace Jigsaw
