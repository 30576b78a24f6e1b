/*
 * Builds the table cell by cell: a cell's left and top are the opposites of what its neighbours
 * hold, and its right and bottom are drawn from the generator. Going up in x and then y ensures
 * both neighbours are filled before they are read.
 */
#include "play/jigsaw/rules/EdgeMgr.h"

#include "play/jigsaw/rules/CRand.h"

namespace Jigsaw {

namespace {
uint8_t Opposite(uint8_t kind) { return kind == 1 ? 2 : (kind == 2 ? 1 : 0); }
}  // namespace

EdgeMgr::EdgeMgr(int32_t side, CRand& rand)
    : m_edges(side > 0 ? static_cast<size_t>(side) * side : 0), m_side(side > 0 ? side : 0)
{
    for (int x = 0; x < m_side; ++x) {
        for (int y = 0; y < m_side; ++y) {
            RandEgde(x, y, rand);
        }
    }
}

void EdgeMgr::RandEgde(int x, int y, CRand& rand)
{
    Edge* edge = At(x, y);
    if (!edge) {
        return;
    }
    const int n = m_side;
    edge->left = x == 0 ? 0 : Opposite(At(x - 1, y)->right);
    // The last column takes no draw here, nor the last row below, so side 3 uses 6 + 6 = 12 draws.
    edge->right = (x != 0 && x == n - 1) ? 0 : rand.NextKind();
    edge->top = y == 0 ? 0 : Opposite(At(x, y - 1)->bottom);
    edge->bottom = (y != 0 && y == n - 1) ? 0 : rand.NextKind();
}

Edge* EdgeMgr::At(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_side || y >= m_side) {
        return nullptr;
    }
    return &m_edges[static_cast<size_t>(y) * m_side + x];
}

const Edge* EdgeMgr::At(int x, int y) const { return const_cast<EdgeMgr*>(this)->At(x, y); }

}  // namespace Jigsaw
