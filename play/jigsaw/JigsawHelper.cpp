#include "play/jigsaw/JigsawHelper.h"

#include "data/CGStorageData.h"
#include "engine/base/Log.h"
#include "framework/platform/CEnviroment.h"
#include "play/jigsaw/CMaskHelper.h"
#include "play/jigsaw/ImageHelper.h"
#include "play/jigsaw/JigsawSprite.h"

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
// The parity copy whose texture is taken as failed (tests only); -1 for none.
int g_failedParity = -1;
}  // namespace

void JigsawHelper::FailParityTextureForTesting(int e) { g_failedParity = e; }

JigsawHelper::JigsawHelper(int32_t side)
    : m_side(side), m_pieces(side > 0 ? static_cast<size_t>(side) * side : 0, nullptr),
      m_workScale2(CEnviroment::Instance()->IsHd() || side > 13)
{
}

JigsawHelper::~JigsawHelper()
{
    ReleasePieces();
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

int32_t JigsawHelper::GetWorkCell() const
{
    return m_side > 0 ? (600 / m_side) * (m_workScale2 ? 2 : 1) : 0;
}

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

bool JigsawHelper::Cut(bool doubleSize)
{
    return Cut(doubleSize, CGStorageData::Instance()->GameData()[kStyleByte]);
}

void JigsawHelper::CarveCell(ImageHelper& view, int col, int row, int w, const Edge& edge)
{
    const int x = col * w;
    const int y = row * w;
    const int e = w / 2;
    const CImage* m = m_masks.empty() ? nullptr : m_masks[0];
    // Both pieces of a joint carve the same orientation in the same place, one
    // with the mask, the other with its complement.
    if (edge.left == 2) view.AlphaMaskNeg2R(m, x - e, y);
    else if (edge.left == 1) view.AlphaMask2L(m, x - e, y);
    if (edge.right == 2) view.AlphaMaskNeg2L(m, x + w - e, y);
    else if (edge.right == 1) view.AlphaMask2R(m, x + w - e, y);
    if (edge.top == 2) view.AlphaMaskNeg2D(m, x, y - e);
    else if (edge.top == 1) view.AlphaMask2U(m, x, y - e);
    if (edge.bottom == 2) view.AlphaMaskNeg2U(m, x, y + w - e);
    else if (edge.bottom == 1) view.AlphaMask2D(m, x, y + w - e);
}

bool JigsawHelper::Cut(bool doubleSize, int32_t style)
{
    const int n = m_side;
    if (n < 1) {
        return false;
    }
    ReleasePieces();
    m_merged = false;
    m_halfShare.reset();
    m_doubleSize = doubleSize;
    EdgeMgr edges(n);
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
            ve::log("jigsaw: mask %d style %d %s; pieces are cut without their shapes", cache->GetNumber(),
                    cache->GetStyle(),
                    !mask || mask->isEmpty() ? "is missing"
                    : !mask->hasAlpha()     ? "has no alpha"
                                            : ("is " + std::to_string(mask->getWidth()) + " pixels wide, not " +
                                           std::to_string(w)).c_str());
        }
    }

    if (m_workScale2 && !doubleSize) {
        if (!m_parity[0].Scale(&m_picture, 2 * c1, 2 * c1)) {
            return false;
        }
        for (int e = 1; e < 4; ++e) {
            if (!m_parity[e].Copy(&m_parity[0])) {
                return false;
            }
        }
    } else {
        for (CImage& image : m_parity) {
            if (!image.Copy(&m_picture)) {
                return false;
            }
        }
    }

    int depth;
    if (m_workScale2) {
        depth = n < 14 ? 4 : 3;
    } else {
        depth = (CEnviroment::Instance()->GetScale() < 2 || n >= 9) ? 2 : 3;
    }
    for (int e = 0; e < 4; ++e) {
        const int px = kParity[e][0];
        const int py = kParity[e][1];
        const int qx = kParity[3 - e][0];
        const int qy = kParity[3 - e][1];
        ImageHelper view(&m_parity[e]);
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
        view.CreateEdge(depth);
        ve::Texture2D* texture = e == g_failedParity ? nullptr : m_parity[e].GetTexture();
        if (!texture) {
            continue;
        }
        for (int col = px; col < n; col += 2) {
            for (int row = py; row < n; row += 2) {
                ve::Rect rect;
                RectAxis(col * w - w / 2, w, S, rect.origin.x, rect.size.width);
                RectAxis(row * w - w / 2, w, S, rect.origin.y, rect.size.height);
                JigsawSprite* piece = JigsawSprite::CreateInstance(texture, rect, edges.At(col, row), w, col,
                                                                   n - 1 - row, m_workScale2, n);
                if (piece) {
                    piece->retain();
                    m_pieces[static_cast<size_t>(n - 1 - row) * n + col] = piece;
                }
            }
        }
    }
    return true;
}

void JigsawHelper::Merge()
{
    const int n = m_side;
    const int W = m_parity[0].getWidth();
    const int H = m_parity[0].getHeight();
    const int h = (W / n + 1) / 2;
    enum { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    // The outer half cells that no piece of each copy owns.
    const int even[4] = {kRight | kBottom, kLeft | kBottom, kRight | kTop, kLeft | kTop};
    const int odd[4] = {0, kLeft | kRight, kTop | kBottom, kLeft | kRight | kTop | kBottom};
    for (int e = 0; e < 4; ++e) {
        const int strips = (n % 2 == 0) ? even[e] : odd[e];
        ImageHelper view(&m_parity[e]);
        if (strips & kLeft) view.AlphaSet(0, 0, h, H, 0);
        if (strips & kRight) view.AlphaSet(W - h, 0, h, H, 0);
        if (strips & kTop) view.AlphaSet(0, 0, W, h, 0);
        if (strips & kBottom) view.AlphaSet(0, H - h, W, h, 0);
    }
    ImageHelper target(&m_parity[0]);
    for (int e = 1; e < 4; ++e) {
        target.AlphaMerge(&m_parity[e], 0, 0);
    }
    m_merged = true;
}

bool JigsawHelper::SaveToFile(const std::string& path)
{
    if (m_parity[0].isEmpty()) {
        return false;
    }
    if (!m_merged) {
        Merge();
    }
    const CImage* source = &m_parity[0];
    if (!m_doubleSize && m_workScale2) {
        if (!m_halfShare) {
            m_halfShare = m_parity[0].Scale(m_parity[0].getWidth() / 2, m_parity[0].getHeight() / 2);
            if (!m_halfShare) {
                return false;
            }
        }
        source = m_halfShare.get();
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
