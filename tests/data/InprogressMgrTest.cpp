// The in-progress registry: file bytes, damaged files, the most-recent-first
// order with its percent rule, the 100-entry trim, listing and clean-up.
#include <string>

#include "CatalogueTestSupport.h"
#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "data/PackageData.h"

namespace {

using namespace catalogue_test;

// Entries are matched to packages by name, and listing checks each package for a save path, so
// every test starts from a known installed list. Birds and Cars are put in it here. Daily2 and
// OwnPicture are not, yet the tests below expect both to resolve to a save file.
class InprogressRegistry : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        CLocalPackageData& installed = CLocalPackageData::Instance();
        // The installed list is one shared instance, so entries added by an earlier test would
        // still be there without this reset.
        installed.Reset();
        for (const char* name : {"Birds", "Cars"}) {
            PackageInfo info;
            info.name = name;
            info.location = "sdcard";
            info.count = 40;
            installed.Add(info);
        }
    }

    // The plain registry file of a mode, by hand.
    static Bytes Registry(int16_t version, int16_t count, const std::vector<InprogressData>& entries,
                          int32_t magic = static_cast<int32_t>(0x89D2A122u))
    {
        // The head takes 8 bytes: four of magic, two of version, two of count. The count therefore
        // sits at bytes 6 and 7, where the trim and listing tests read it. It is a separate
        // argument, not entries.size(), so that a test can make the two disagree.
        LE le;
        le.I32(magic).I16(version).I16(count);
        // An entry is stored in the order of the InprogressData constructor: paramEx, side,
        // picture, percent, then the name. The mode is not stored; it shows only in the file name,
        // "ip." plus the mode.
        for (const InprogressData& e : entries)
            le.I32(e.paramEx).I32(e.side).I32(e.picture).I32(e.percent).Text(e.name);
        return le.Get();
    }
    std::string RegistryFile(int mode) const { return X() + "ip." + std::to_string(mode); }
    Bytes PlainRegistry(int mode) const { return OpenUser(RegistryFile(mode)); }
    // Creates the save file the entry names in that mode.
    void SaveFileFor(int mode, const InprogressData& e) const
    {
        MakeDir(X() + e.name);
        // An ASSERT in a helper returns from the helper only, so a failed write is reported here
        // while the calling test goes on.
        ASSERT_TRUE(WriteRaw(X() + e.name + "/" + InprogressData::ToPostfixName(mode, e.paramEx, e.side, e.picture),
                             std::string("game")));
    }
    // A limit of 0 means no limit, so by default this returns every entry that can be shown.
    static std::vector<InprogressData> List(CInprogressMgr& mgr, int mode, int n = 0)
    {
        std::vector<InprogressData> out;
        mgr.GetList(mode, out, n);
        return out;
    }
};

TEST_F(InprogressRegistry, NamesOfSaveFiles)
{
    // The parts are mode, paramEx, side and picture. The percent is left out, so a game keeps the
    // same file while it progresses. Negative values are printed with their sign, as in the next
    // line.
    EXPECT_EQ(InprogressData::ToPostfixName(0, 1, 6, 12), "0_1_6_12.sav");
    EXPECT_EQ(InprogressData::ToPostfixName(2, -1, 3, 7), "2_-1_3_7.sav");
    // Find returns a pointer into the installed list or null for an unknown name; dereferencing it
    // at once relies on SetUp having added Birds.
    PackageInfo birds = *CLocalPackageData::Instance().Find("Birds");
    EXPECT_EQ(InprogressData::GetSaveFileName(birds, 0, 1, 6, 12), X() + "Birds/0_1_6_12.sav");
    EXPECT_EQ(InprogressData::GetRelativeSaveFileName(birds, 0, 1, 6, 12), "Birds/0_1_6_12.sav");

    struct Row {
        const char* package;
        std::string expected;
    };
    // Birds resolves through the installed list, Daily2 and OwnPicture resolve without being in
    // it, and an unknown package gives an empty path instead of a made-up one. For mode 3 the
    // values 0, 5, 9 become "3_0_5_9.sav"; the 50 percent does not appear.
    const Row rows[] = {{"Birds", X() + "Birds/3_0_5_9.sav"},
                        {"Daily2", X() + "Daily2/3_0_5_9.sav"},
                        {"OwnPicture", X() + "OwnPicture/3_0_5_9.sav"},
                        {"Gone", ""}};
    for (const Row& row : rows) {
        const InprogressData e(0, 5, 9, 50, row.package);
        EXPECT_EQ(e.GetSaveFileName(3), row.expected) << row.package;
        // Having a path says nothing about the file: this test writes no save file, so the answer
        // is false for all four rows, the empty path included.
        EXPECT_FALSE(e.SaveFileExist(3)) << row.package;
    }
    // An entry does not know its mode, so ToUnicodeName takes it from CGData. Mode 2 has to be set
    // first to get the leading 2 in "2_1_4_8".
    CGData::Instance().SetMode(2);
    EXPECT_EQ(InprogressData(1, 4, 8, 0, "Birds").ToUnicodeName(), "Birds-2_1_4_8.sav") << "with the current mode";
}

TEST_F(InprogressRegistry, EntryComparisons)
{
    const InprogressData base(1, 6, 7, 40, "Birds");
    struct Row {
        InprogressData other;
        bool withinMatch;
    };
    // With a base of 40 and a tolerance of 5, the result is false for 40 and 45 and true for 46
    // and 39: a rise must exceed the tolerance, while any fall counts. In the last four rows 90
    // percent would pass, but one other field differs, and that alone makes the result false.
    const Row rows[] = {
        {InprogressData(1, 6, 7, 40, "Birds"), false}, {InprogressData(1, 6, 7, 45, "Birds"), false},
        {InprogressData(1, 6, 7, 46, "Birds"), true},  {InprogressData(1, 6, 7, 39, "Birds"), true},
        {InprogressData(0, 6, 7, 90, "Birds"), false}, {InprogressData(1, 5, 7, 90, "Birds"), false},
        {InprogressData(1, 6, 8, 90, "Birds"), false}, {InprogressData(1, 6, 7, 90, "Cars"), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(base.EqWithInPercent(row.other, 5), row.withinMatch)
            << row.other.paramEx << " " << row.other.side << " " << row.other.picture << " " << row.other.percent << " "
            << row.other.name;
    }
    // SamePicture looks at package and picture only; paramEx, side and percent differ here. Called
    // with just a name, it matches on the package alone.
    EXPECT_TRUE(base.SamePicture(InprogressData(0, 3, 7, 0, "Birds")));
    EXPECT_FALSE(base.SamePicture("Birds", 8));
    EXPECT_TRUE(base.SamePicture("Birds"));
    // Equality includes the percent, 40 against 41 being unequal, so the EXPECT_EQ checks on
    // listed entries elsewhere in these tests cover it too.
    EXPECT_TRUE(base == InprogressData(1, 6, 7, 40, "Birds"));
    EXPECT_TRUE(base != InprogressData(1, 6, 7, 41, "Birds"));
}

TEST_F(InprogressRegistry, FileBytesAreTheTableUnderTheUserKey)
{
    CInprogressMgr mgr;
    // There is no separate save call: adding a new entry writes the file. Cars goes in first and
    // must end up behind Birds.
    mgr.Add(1, InprogressData(0, 4, 2, 10, "Cars"));
    mgr.Add(1, InprogressData(1, 6, 12, 55, "Birds"));
    bool ok = false;
    const Bytes plain = OpenUser(RegistryFile(1), &ok);
    ASSERT_TRUE(ok) << "enciphered under the user-identifier key";
    EXPECT_EQ(plain, Registry(1, 2, {InprogressData(1, 6, 12, 55, "Birds"), InprogressData(0, 4, 2, 10, "Cars")}))
        << "head, then the entries most recent first";
    EXPECT_EQ(mgr.GetFileName(1), X() + "ip.1");
}

TEST_F(InprogressRegistry, HandMadeFilesDamagedAndForeign)
{
    const std::vector<InprogressData> three = {InprogressData(0, 4, 1, 10, "Birds"),
                                               InprogressData(0, 4, 2, 20, "Birds"),
                                               InprogressData(0, 4, 3, 30, "Cars")};
    // Listing leaves out entries without a save file. With all three files present, a shorter list
    // in the rows below can only come from the registry file.
    for (const InprogressData& e : three) SaveFileFor(0, e);
    const Bytes good = SealUser(Registry(1, 3, three));
    Bytes flipped = good;
    flipped[10] ^= 0x08;
    const Bytes cutCipher(good.begin(), good.end() - 3);

    struct Row {
        const char* what;
        Bytes file;
        size_t expected;
    };
    // Damage inside a correctly sealed table costs only the entries that cannot be read whole: a
    // count of 5 still gives the three present, and a cut third entry leaves two. A wrong version,
    // count or magic, or a file that does not open under the user key, gives no entries at all.
    const Row rows[] = {
        {"well-formed", good, 3},
        {"count 5 but three whole entries", SealUser(Registry(1, 5, three)), 3},
        {"last entry cut",
         [&] {
             Bytes b = Registry(1, 3, three);
             // The name is the last field of an entry, so dropping two bytes damages the third
             // entry and leaves the first two whole.
             b.resize(b.size() - 2);
             return SealUser(b);
         }(),
         2},
        {"version 2", SealUser(Registry(2, 3, three)), 0},
        {"negative count", SealUser(Registry(1, -1, three)), 0},
        {"foreign magic", SealUser(Registry(1, 3, three, 0x12345678)), 0},
        {"a flipped byte", flipped, 0},
        {"a cut file", cutCipher, 0},
        {"the built-in key", SealBuiltIn(Registry(1, 3, three)), 0},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(WriteRaw(RegistryFile(0), row.file));
        // A manager keeps its table in memory once loaded, so each row needs a new one to make it
        // read the file just written.
        CInprogressMgr mgr;
        const std::vector<InprogressData> listed = List(mgr, 0);
        ASSERT_EQ(listed.size(), row.expected) << row.what;
        // The survivors are compared with the start of the original list, which also proves that
        // their order is kept.
        for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], three[i]) << row.what;
    }
    ::unlink(RegistryFile(0).c_str());
    CInprogressMgr missing;
    EXPECT_TRUE(List(missing, 0).empty()) << "no file";
}

TEST_F(InprogressRegistry, AddKeepsMostRecentFirstWithThePercentRule)
{
    CInprogressMgr mgr;
    mgr.Add(0, InprogressData(0, 6, 1, 40, "Birds"));
    // This pushes picture 1 to second place. The position matters, because an entry that is
    // already first is treated differently further down.
    mgr.Add(0, InprogressData(0, 6, 2, 10, "Birds"));
    // Birds 1 is second at 40: a rise to 43 is no match, so the entry is
    // replaced and moves to the front.
    mgr.Add(0, InprogressData(0, 6, 1, 43, "Birds"));
    EXPECT_EQ(PlainRegistry(0),
              Registry(1, 2, {InprogressData(0, 6, 1, 43, "Birds"), InprogressData(0, 6, 2, 10, "Birds")}));

    // First already: 60 changes only memory, the file keeps 43.
    mgr.Add(0, InprogressData(0, 6, 1, 60, "Birds"));
    EXPECT_EQ(PlainRegistry(0),
              Registry(1, 2, {InprogressData(0, 6, 1, 43, "Birds"), InprogressData(0, 6, 2, 10, "Birds")}))
        << "nothing written for the first entry";

    // Second place with a fall (10 -> 5): moves to the front and is written,
    // along with the 60 held in memory.
    mgr.Add(0, InprogressData(0, 6, 2, 5, "Birds"));
    EXPECT_EQ(PlainRegistry(0),
              Registry(1, 2, {InprogressData(0, 6, 2, 5, "Birds"), InprogressData(0, 6, 1, 60, "Birds")}));

    // Same picture with another side replaces the entry.
    mgr.Add(0, InprogressData(0, 8, 1, 0, "Birds"));
    // Package and picture identify a game, so side 8 takes the place of side 6 and the count stays
    // 2. The 60 percent of the old entry goes with it.
    EXPECT_EQ(PlainRegistry(0),
              Registry(1, 2, {InprogressData(0, 8, 1, 0, "Birds"), InprogressData(0, 6, 2, 5, "Birds")}));
    EXPECT_FALSE(Exists(RegistryFile(1))) << "other modes untouched";
}

TEST_F(InprogressRegistry, AddLoadsTheFileBeforeReplacing)
{
    ASSERT_TRUE(
        WriteRaw(RegistryFile(2),
                 SealUser(Registry(1, 2, {InprogressData(0, 3, 7, 20, "Cars"), InprogressData(0, 3, 8, 20, "Cars")}))));
    // This manager has not listed anything before Add. If Add did not read the file first, the
    // write would keep only the new entry and lose picture 7. Picture 8 was second and comes back
    // in front with its new side and percent.
    CInprogressMgr mgr;
    mgr.Add(2, InprogressData(0, 4, 8, 50, "Cars"));
    EXPECT_EQ(PlainRegistry(2),
              Registry(1, 2, {InprogressData(0, 4, 8, 50, "Cars"), InprogressData(0, 3, 7, 20, "Cars")}));
}

TEST_F(InprogressRegistry, TheHundredAndFirstGameDropsTheOldest)
{
    CInprogressMgr mgr;
    for (int picture = 1; picture <= 101; ++picture) mgr.Add(3, InprogressData(0, 4, picture, 0, "Birds"));
    const Bytes plain = PlainRegistry(3);
    // The size is asserted, not just expected, because the next check indexes bytes 6 and 7.
    ASSERT_GE(plain.size(), 8u);
    // The count is a 16-bit value with the low byte first.
    EXPECT_EQ(plain[6] | (plain[7] << 8), 100) << "count in the head";
    CInprogressMgr reloaded;
    MakeDir(X() + "Birds");
    // Picture 1 gets a save file as well, so its absence from the list is due to the trim and not
    // to a missing file. The files must exist before List is called, as entries without one are
    // dropped.
    for (int picture = 1; picture <= 101; ++picture) SaveFileFor(3, InprogressData(0, 4, picture, 0, "Birds"));
    const std::vector<InprogressData> all = List(reloaded, 3);
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all.front().picture, 101);
    EXPECT_EQ(all.back().picture, 2) << "picture 1 was the oldest";
}

TEST_F(InprogressRegistry, ListingSkipsAndDropsGamesWithoutSaveFile)
{
    std::vector<InprogressData> forty;
    // The file holds the most recent entry first, so the pictures are written from 40 down to 1.
    for (int picture = 40; picture >= 1; --picture) forty.push_back(InprogressData(0, 4, picture, 0, "Birds"));
    ASSERT_TRUE(WriteRaw(RegistryFile(0), SealUser(Registry(1, 40, forty))));
    for (const InprogressData& e : forty) {
        if (e.picture != 38) SaveFileFor(0, e);
    }
    CInprogressMgr mgr;
    std::vector<InprogressData> out;
    // The limit counts games listed, not entries looked at. Pictures 40 down to 10 are 31 entries;
    // without 38 they make the 30 asked for, which is why the last one is 10.
    EXPECT_EQ(mgr.GetList(0, out, 30), 30);
    EXPECT_EQ(out.front().picture, 40);
    EXPECT_EQ(out[2].picture, 37) << "38 has no save file";
    EXPECT_EQ(out.back().picture, 10);

    // Entries after the 30th are not examined: removing their files now shows
    // them gone only at the next listing.
    ::unlink((X() + "Birds/0_0_4_5.sav").c_str());
    // Of the 40 entries, 38 was dropped by the first listing and 5 lost its file just now, which
    // leaves 38 games.
    EXPECT_EQ(mgr.GetList(0, out, 0), 38) << "every listed game with a file (38 dropped, 5 now gone)";
    EXPECT_EQ(PlainRegistry(0), Registry(1, 40, forty)) << "the file is not rewritten by listing";

    // Picture 1 is already in the table, so it is moved to the front and not added: the count
    // written is 38, not 39.
    mgr.Add(0, InprogressData(0, 4, 1, 90, "Birds"));
    const Bytes plain = PlainRegistry(0);
    EXPECT_EQ(plain[6] | (plain[7] << 8), 38) << "dropped entries leave the file at the next write";
    EXPECT_EQ(mgr.GetList(0, out, 1), 1);
}

TEST_F(InprogressRegistry, BuiltInPackagesFindTheirSaveFiles)
{
    const InprogressData daily(0, 4, 3, 10, "Daily2");
    const InprogressData own(1, 5, 2, 10, "OwnPicture");
    const InprogressData gone(0, 4, 1, 10, "Removed");
    // All three games get a save file, so the missing third entry in the list is explained by its
    // package and not by its file.
    SaveFileFor(1, daily);
    SaveFileFor(1, own);
    SaveFileFor(1, gone);
    CInprogressMgr mgr;
    mgr.Add(1, gone);
    mgr.Add(1, own);
    mgr.Add(1, daily);
    const std::vector<InprogressData> listed = List(mgr, 1);
    ASSERT_EQ(listed.size(), 2u) << "a package that is not installed is never shown";
    // The order is the reverse of the adds: daily was added last and comes first.
    EXPECT_EQ(listed[0], daily);
    EXPECT_EQ(listed[1], own);
}

TEST_F(InprogressRegistry, DeletingEntriesAndWholePackages)
{
    CInprogressMgr mgr;
    for (int mode = 0; mode < 4; ++mode) {
        mgr.Add(mode, InprogressData(0, 4, 1, 0, "Birds"));
        mgr.Add(mode, InprogressData(0, 4, 2, 0, "Cars"));
        // Each mode now holds Birds 3, Cars 2, Birds 1, most recent first. Two Birds entries are
        // needed to see how many of them Del takes.
        mgr.Add(mode, InprogressData(0, 4, 3, 0, "Birds"));
    }
    // Without a mode, Del works through all four registries and writes each one. It removes the
    // first match only, so Birds 3 goes and Birds 1 stays.
    mgr.Del("Birds");
    for (int mode = 0; mode < 4; ++mode) {
        EXPECT_EQ(PlainRegistry(mode),
                  Registry(1, 2, {InprogressData(0, 4, 2, 0, "Cars"), InprogressData(0, 4, 1, 0, "Birds")}))
            << "mode " << mode << ": only the most recent entry of the package goes";
    }
    EXPECT_TRUE(mgr.Del(0, "Cars", 2));
    EXPECT_FALSE(mgr.Del(0, "Cars", 2)) << "nothing left to delete";
    // The mode 1 table holds Cars 2 and Birds 1 at this point. Picture 1 and the name are enough
    // to find the entry, although paramEx, side and percent all differ.
    EXPECT_TRUE(mgr.Del(1, InprogressData(9, 9, 1, 99, "Birds"))) << "same picture and package, whatever else";
    EXPECT_EQ(PlainRegistry(1), Registry(1, 1, {InprogressData(0, 4, 2, 0, "Cars")}));
    // Remove reports that it found the entry but changes only the table in memory, whereas Del
    // also writes the file. Mode 2 therefore still shows Cars on disk.
    EXPECT_TRUE(mgr.Remove(2, "Cars"));
    EXPECT_EQ(PlainRegistry(2),
              Registry(1, 2, {InprogressData(0, 4, 2, 0, "Cars"), InprogressData(0, 4, 1, 0, "Birds")}))
        << "Remove writes nothing";
}

TEST_F(InprogressRegistry, ModesOutsideTheFourDoNothing)
{
    CInprogressMgr mgr;
    // These are the values just outside the valid range 0 to 3, one on each side.
    for (int mode : {-1, 4}) {
        mgr.Add(mode, InprogressData(0, 4, 1, 0, "Birds"));
        EXPECT_EQ(mgr.GetFileName(mode), "");
        EXPECT_FALSE(mgr.Remove(mode, "Birds"));
        EXPECT_FALSE(mgr.Del(mode, "Birds", 1));
        // The vector starts with one element to show that GetList empties it even when it refuses
        // the mode.
        std::vector<InprogressData> out(1);
        EXPECT_EQ(mgr.GetList(mode, out, 0), 0);
        EXPECT_TRUE(out.empty());
    }
    // GetFileName gives an empty string for these modes, so the paths a write could have used are
    // spelled out by hand.
    EXPECT_FALSE(Exists(X() + "ip.-1"));
    EXPECT_FALSE(Exists(X() + "ip.4"));
}

}  // namespace
