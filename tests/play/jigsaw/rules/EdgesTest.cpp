// The side kinds of a cut: a table from the seed, opposite kinds on shared
// sides, flat borders, and the generator's rounding of negative states.
#include <gtest/gtest.h>

#include <string>

#include "play/jigsaw/rules/CRand.h"
#include "play/jigsaw/rules/EdgeMgr.h"

using Jigsaw::CRand;
using Jigsaw::Edge;
using Jigsaw::EdgeMgr;

namespace {

std::string Kinds(const Edge& e)
{
    return std::to_string(e.left) + std::to_string(e.top) + std::to_string(e.right) + std::to_string(e.bottom);
}

}  // namespace

TEST(JigsawEdges, FourByFourFromTwoSeedsAsTable)
{
    // Picture rows from the top; each cell "left top right bottom".
    struct Case {
        int seed;
        const char* rows[4];
    } cases[] = {
        {1, {"0012 2012 2021 1002", "0121 1112 2211 2102", "0211 2121 1212 2102", "0220 1220 1120 1100"}},
        {200, {"0022 1011 2011 2002", "0122 1221 1221 1102", "0122 1222 1212 2102", "0120 1120 1110 2100"}},
    };
    for (const Case& c : cases) {
        for (int again = 0; again < 2; ++again) {
            CRand rand;
            rand.SetState(c.seed);
            EdgeMgr edges(4, rand);
            for (int y = 0; y < 4; ++y) {
                std::string row;
                for (int x = 0; x < 4; ++x) row += (x ? " " : "") + Kinds(*edges.At(x, y));
                EXPECT_EQ(row, c.rows[y]) << "seed " << c.seed << ", picture row " << y;
            }
        }
    }
}

TEST(JigsawEdges, InteriorSidesPairOppositeKindsAndBordersAreFlat)
{
    CRand rand;
    rand.SetState(77);
    const int n = 9;
    EdgeMgr edges(n, rand);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const Edge& e = *edges.At(x, y);
            EXPECT_EQ(e.left == 0, x == 0);
            EXPECT_EQ(e.right == 0, x == n - 1);
            EXPECT_EQ(e.top == 0, y == 0);
            EXPECT_EQ(e.bottom == 0, y == n - 1);
            if (x + 1 < n) {
                EXPECT_EQ(e.right + edges.At(x + 1, y)->left, 3);
            }
            if (y + 1 < n) {
                EXPECT_EQ(e.bottom + edges.At(x, y + 1)->top, 3);
            }
        }
    EXPECT_EQ(edges.At(n, 0), nullptr);
}

TEST(JigsawEdges, NegativeStatesDivideTowardZero)
{
    // States whose next value is -1 and -65537: -1 / 65536 is 0 (kind 1), where a
    // shift would give -1 (kind 2); -65537 / 65536 is -1 (kind 2).
    CRand rand;
    rand.SetState(230538014);
    EXPECT_EQ(rand.NextKind(), 1);
    EXPECT_EQ(rand.GetState(), -1);
    rand.SetState(576240414);
    EXPECT_EQ(rand.NextKind(), 2);
    EXPECT_EQ(rand.GetState(), -65537);
}
