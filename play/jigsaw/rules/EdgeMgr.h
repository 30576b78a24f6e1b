// Jigsaw::Edge and Jigsaw::EdgeMgr: the cut kind of each side of each piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Jigsaw {

class CRand;

// Side kinds: 0 flat (on the picture border), 1 or 2. Two pieces sharing a side
// hold opposite kinds on it, so one carves the mask and the other its complement.
struct Edge {
    uint8_t left = 0;
    uint8_t top = 0;
    uint8_t right = 0;
    uint8_t bottom = 0;
};

// The sides of every cell of a side x side cut, drawn from the given CRand (the
// game's one) in a fixed order, so the table is a function of its state.
class EdgeMgr {
public:
    // Draws every cell from rand: column x outer, picture row y (0 at the top)
    // inner. rand is only used while the constructor runs.
    EdgeMgr(int32_t side, CRand& rand);

    // Fills the cell at column x, picture row y from its left and upper
    // neighbours and two draws from rand (right, then bottom). The name is kept
    // as spelled.
    void RandEgde(int x, int y, CRand& rand);

    // The edge of column x, picture row y; null outside the table.
    Edge* At(int x, int y);
    const Edge* At(int x, int y) const;
    int32_t GetSide() const { return m_side; }

private:
    std::vector<Edge> m_edges;
    int32_t m_side;
};

}  // namespace Jigsaw
