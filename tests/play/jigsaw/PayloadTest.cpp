// The save payload: its layout, the round trip, and damaged payloads that must
// never make a cycle or a nest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/jigsaw/JigsawPayload.h"
#include "play/jigsaw/rules/PayloadBytes.h"

using Jigsaw::JigsawConnectInfo;
using Jigsaw::JigsawPayload;

namespace {

// A record made by hand from the layout: count, then (column, row) pairs.
void Record(std::vector<uint8_t>& out, std::vector<Globaldef::Point> cells, int32_t count = -1)
{
    // The default count of -1 writes the true number of cells, father included, while a count of 0
    // or more goes out as given and need not match the cells. Two cells take 4 + 2 x 8 = 20 bytes.
    Jigsaw::PutInt32(out, count >= 0 ? count : static_cast<int32_t>(cells.size()));
    for (const auto& c : cells) {
        Jigsaw::PutInt32(out, c.x);
        Jigsaw::PutInt32(out, c.y);
    }
}

// Piece records of a side x side board: piece i at (i, 2i), turned i x 90 + 450.
std::vector<uint8_t> Pieces(int side)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < side * side; ++i) {
        Jigsaw::PutInt32(out, i);
        Jigsaw::PutInt32(out, 2 * i);
        // The added 450 takes the turns past a full circle, so a reader has to reduce them: piece
        // 0 stores 450 and piece 3 stores 720.
        Jigsaw::PutInt32(out, i * 90 + 450);
    }
    return out;
}

// Flattens the groups to text such as "(0,0: 1,0 0,1)", father before the colon and children after
// it, in stored order. One string comparison then checks fathers, children and their order, and no
// groups give an empty string.
std::string Groups(const JigsawPayload& p)
{
    std::string s;
    for (const JigsawConnectInfo& g : p.groups) {
        s += "(" + std::to_string(g.GetFather().x) + "," + std::to_string(g.GetFather().y) + ":";
        for (const auto& c : g.GetChildren()) s += " " + std::to_string(c.x) + "," + std::to_string(c.y);
        s += ")";
    }
    return s;
}

}  // namespace

TEST(JigsawPayload, FourByFourWithOnePairFromTheLayout)
{
    // The input is put together value by value instead of with ToBytes, so a mistake shared by the
    // writer and the reader can't hide here.
    std::vector<uint8_t> bytes = Pieces(4);
    Record(bytes, {{1, 2}, {2, 2}});
    // 16 pieces x 3 values x 4 bytes make 192, and the pair's record adds 5 values, 20 bytes.
    ASSERT_EQ(bytes.size(), 192u + 20u);
    JigsawPayload p;
    std::string fault;
    ASSERT_TRUE(JigsawPayload::Parse(bytes.data(), bytes.size(), 4, p, fault)) << fault;
    ASSERT_EQ(p.pieces.size(), 16u);
    EXPECT_EQ(p.pieces[5].x, 5);
    EXPECT_EQ(p.pieces[5].y, 10);
    EXPECT_EQ(p.pieces[0].rotation, 90) << "450 comes to 90";
    EXPECT_EQ(p.pieces[3].rotation, 0) << "720 comes to 0";
    EXPECT_EQ(Groups(p), "(1,2: 2,2)");
    const std::vector<uint8_t> written = p.ToBytes();
    ASSERT_EQ(written.size(), bytes.size());
    // The comparison starts at byte 192 because parsing has already reduced the turns (450 is now
    // 90), so the piece records need not equal the input.
    EXPECT_TRUE(std::equal(written.begin() + 192, written.end(), bytes.begin() + 192)) << "the pair's record";
}

TEST(JigsawPayload, RoundTripKeepsPlacesTurnsAndGroups)
{
    JigsawPayload p;
    // Negative columns of x check the sign on the way through, as in piece 8 at (-56, 104). The
    // turns are already within 0 to 270 and must come back unchanged.
    for (int i = 0; i < 9; ++i) p.pieces.push_back({-i * 7, i * 13, (i % 4) * 90});
    JigsawConnectInfo a;
    a.SetFather({0, 0});
    a.AddChild({1, 0});
    a.AddChild({0, 1});
    JigsawConnectInfo b;
    b.SetFather({2, 2});
    b.AddChild({2, 1});
    JigsawConnectInfo lone;
    lone.SetFather({1, 1});
    // The lone piece stands between two real groups, so leaving out its record must not disturb
    // the one that follows.
    p.groups = {a, lone, b};
    std::vector<uint8_t> bytes = p.ToBytes();
    // Nine pieces take 9 x 12 = 108 bytes, group a with three cells 4 + 24 = 28, and group b with
    // two cells 20.
    EXPECT_EQ(bytes.size(), 108u + 28u + 20u) << "a lone piece writes no record";
    JigsawPayload back;
    std::string fault;
    ASSERT_TRUE(JigsawPayload::Parse(bytes.data(), bytes.size(), 3, back, fault)) << fault;
    EXPECT_EQ(Groups(back), "(0,0: 1,0 0,1)(2,2: 2,1)");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(back.pieces[i].x, p.pieces[i].x);
        EXPECT_EQ(back.pieces[i].y, p.pieces[i].y);
        EXPECT_EQ(back.pieces[i].rotation, p.pieces[i].rotation);
    }
}

TEST(JigsawPayload, DamagedTailsAndRecords)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int32_t>> records;  // raw int32 values after the pieces
        int cutTail;                                // bytes taken off the end
        bool accepted;
        // The expected result in the form Groups() prints; it is empty for refused payloads too.
        const char* groups;
    } cases[] = {
        {"a cut tail keeps the earlier groups", {{2, 0, 0, 1, 0}, {2, 2, 2, 2, 1}}, 3, true, "(0,0: 1,0)"},
        {"a count past the end stops reading", {{2, 0, 0, 1, 0}, {1000, 2, 2, 2, 1}}, 0, true, "(0,0: 1,0)"},
        {"a huge count does not overflow", {{2, 0, 0, 1, 0}, {0x7fffffff, 2, 2}}, 0, true, "(0,0: 1,0)"},
        {"a count of 0 stops reading", {{0, 0, 0, 1, 0}, {2, 0, 0, 1, 0}}, 0, true, ""},
        {"a negative count stops reading", {{-5, 0, 0, 1, 0}}, 0, true, ""},
        {"a member that is its own father is skipped", {{3, 1, 1, 1, 1, 2, 1}}, 0, true, "(1,1: 2,1)"},
        {"a member joined already is skipped",
         {{2, 0, 0, 1, 0}, {3, 2, 2, 1, 0, 2, 1}},
         0,
         true,
         "(0,0: 1,0)(2,2: 2,1)"},
        {"a member outside the board is skipped", {{3, 0, 0, 3, 0, -1, 0}}, 0, true, ""},
        {"the same father twice grows one group", {{2, 0, 0, 1, 0}, {2, 0, 0, 0, 1}}, 0, true, "(0,0: 1,0)(0,0: 0,1)"},
        {"a father outside the board", {{2, 3, 0, 1, 0}}, 0, false, ""},
        {"a negative father column", {{2, -1, 0, 1, 0}}, 0, false, ""},
        {"a father that is a member (a cycle)", {{2, 0, 0, 1, 0}, {2, 1, 0, 0, 0}}, 0, false, ""},
        {"a member that has members (a nest)", {{2, 0, 0, 1, 0}, {2, 2, 2, 0, 0}}, 0, false, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Pieces(3);
        for (const auto& r : c.records)
            for (int32_t v : r) Jigsaw::PutInt32(bytes, v);
        // Cutting 3 bytes leaves the second record 17 of its 20 bytes, so its last value is
        // incomplete though its count still says 2.
        bytes.resize(bytes.size() - c.cutTail);
        JigsawPayload p;
        std::string fault;
        EXPECT_EQ(JigsawPayload::Parse(bytes.data(), bytes.size(), 3, p, fault), c.accepted) << c.what;
        // This is checked for refused payloads as well: groups read before the fault was found
        // must not stay in the result.
        EXPECT_EQ(Groups(p), c.groups) << c.what;
        // The fault text is set exactly when the payload is refused; a damaged tail that is merely
        // dropped leaves it empty.
        EXPECT_EQ(fault.empty(), c.accepted) << c.what << ": " << fault;
        if (!c.accepted) {
            EXPECT_TRUE(p.pieces.empty()) << c.what;
        }
    }
}

TEST(JigsawPayload, ShortPieceRecordsAreNoSave)
{
    std::vector<uint8_t> bytes = Pieces(3);
    JigsawPayload p;
    std::string fault;
    // One byte short of the 108 that nine piece records need. Unlike a cut group record, a cut
    // piece record refuses the whole payload.
    EXPECT_FALSE(JigsawPayload::Parse(bytes.data(), bytes.size() - 1, 3, p, fault));
    EXPECT_NE(fault.find("cut short"), std::string::npos) << fault;
    // The same 108 bytes are too few for side 4, which needs 192. The side comes from the caller,
    // not from the payload.
    EXPECT_FALSE(JigsawPayload::Parse(bytes.data(), bytes.size(), 4, p, fault)) << "another side";
    EXPECT_TRUE(JigsawPayload::Parse(bytes.data(), bytes.size(), 3, p, fault)) << fault;
}
