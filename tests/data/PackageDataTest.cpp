// The package lists: the list file's exact bytes, reading back, order rules,
// duplicates, fallbacks to the shipped list, the trash and its name map.
#include <string>

#include "CatalogueTestSupport.h"
#include "data/PackageData.h"

namespace {

using namespace catalogue_test;

// The fields not set here (version, price, procount, url, hd) keep the defaults of PackageInfo.
PackageInfo Listed(const std::string& name, int id, int count, const std::string& location = "sdcard")
{
    PackageInfo info;
    info.name = name;
    info.id = id;
    info.count = count;
    info.location = location;
    return info;
}

std::vector<std::string> Names(CPackageData& list)
{
    std::vector<std::string> names;
    // First and Next share a cursor inside the list, so calling this moves it and leaves it at the
    // end.
    for (PackageInfo* info = list.First(0); info != nullptr; info = list.Next()) names.push_back(info->name);
    return names;
}

// A list file as the system writes it, by hand.
std::string ListText(const std::string& lines, const char* version = "1")
{
    // The closing brace follows the records directly, so each record passed in has to bring its
    // own leading tab and final newline.
    return std::string("Info {\nversion=") + version + "\n}\nPackage {\n" + lines + "}\n";
}

class PackageLists : public CatalogueFixture {
protected:
    void WriteList(const std::string& path, const std::string& plain)
    {
        // Paths are given without the extension, as for LoadFromFile and SaveToFile; the list
        // itself is on disk only as a .cpt file.
        ASSERT_TRUE(WriteRaw(path + ".cpt", SealBuiltIn(plain))) << path;
    }
};

TEST_F(PackageLists, SavedFileIsTheHandWrittenTextUnderTheBuiltInKey)
{
    CPackageData list;
    // Each field gets a value of its own, so a field that is lost or swapped on the way to disk
    // shows up in the comparison.
    PackageInfo birds = Listed("Birds", 10, 20);
    birds.version = 2;
    birds.price = 1;
    birds.hd = 1;
    birds.procount = 4;
    birds.url = "http://h/Birds.zip";
    PackageInfo cars = Listed("Cars", 11, 12, "memory");
    // A pseudo package may sit in the list in memory, but saving leaves it out: three entries go
    // in and two records come out.
    list.Add(Listed("@In Progress", 0, 1, "memory"));
    list.Add(birds);
    list.Add(cars);
    ASSERT_TRUE(list.SaveToFile(X() + "package"));

    EXPECT_FALSE(Exists(X() + "package")) << "only the .cpt file is on disk";
    bool ok = false;
    const std::string plain = AsText(OpenBuiltIn(X() + "package.cpt", &ok));
    ASSERT_TRUE(ok) << "enciphered under the built-in key";
    // A record writes its keys in a fixed order and includes the empty ones, such as "url=" for
    // Cars. The text is compared as a whole, so a change in order or spacing fails here.
    EXPECT_EQ(plain, ListText("\tid=10,name=Birds,count=20,procount=4,version=2,price=1,location=sdcard,"
                              "url=http://h/Birds.zip,hd=1\n"
                              "\tid=11,name=Cars,count=12,procount=0,version=0,price=0,location=memory,url=,hd=0\n"))
        << "pseudo packages are left out";

    CPackageData back;
    // The result is the number of records taken from the file, or -1 when there is no list to
    // read.
    EXPECT_EQ(back.LoadFromFile(X() + "package", false, true, true, false), 2);
    EXPECT_EQ(back.GetVersion(), 1);
    ASSERT_EQ(back.Size(), 2);
    EXPECT_EQ(*back.First(0), birds) << "all nine fields as written";
    EXPECT_EQ(*back.First(1), cars);
}

TEST_F(PackageLists, EmptyListSavesHeadAndEmptySection)
{
    CPackageData empty;
    ASSERT_TRUE(empty.SaveToFile(X() + "trash"));
    EXPECT_EQ(AsText(OpenBuiltIn(X() + "trash.cpt")), "Info {\nversion=1\n}\nPackage {\n}\n");
    CPackageData back;
    // Callers can tell an empty list from a missing or damaged one by this difference; a saved
    // empty trash must not look like a lost file.
    EXPECT_EQ(back.LoadFromFile(X() + "trash", false, true, true, false), 0) << "an empty section is 0, not -1";
}

TEST_F(PackageLists, MissingDamagedOrForeignFilesReadAsNoList)
{
    const std::string good = ListText("\tid=1,name=Birds,count=3,location=sdcard\n");
    Bytes sealed = SealBuiltIn(good);
    Bytes flipped = sealed;
    // A single changed bit in the middle is enough to make the whole file unreadable; no part of
    // the list is taken from it.
    flipped[flipped.size() / 2] ^= 0x40;
    const Bytes cut(sealed.begin(), sealed.begin() + static_cast<long>(sealed.size() - 5));
    // The text is the good one, so only the key can be the reason for the failure.
    const Bytes foreignKey = SealUser(Bytes(good.begin(), good.end()));
    const Bytes plain(good.begin(), good.end());
    // This one opens correctly and holds valid text. It fails later than the others, at the search
    // for the Package section.
    const Bytes noPackage = SealBuiltIn(std::string("Info {\nversion=3\n}\nOther {\nname=x\n}\n"));

    struct Row {
        const char* what;
        const Bytes* bytes;
    };
    const Row rows[] = {{"missing", nullptr},         {"a flipped byte", &flipped}, {"a cut file", &cut},
                        {"another key", &foreignKey}, {"not enciphered", &plain},   {"no Package section", &noPackage}};
    // The file left by the row before is removed first, otherwise the "missing" case would depend
    // on its place in the table.
    for (const Row& row : rows) {
        ::unlink((X() + "list.cpt").c_str());
        if (row.bytes != nullptr) {
            ASSERT_TRUE(WriteRaw(X() + "list.cpt", *row.bytes));
        }
        CPackageData list;
        // The entry is there to show that a failed load neither clears the list nor adds to it.
        list.Add(Listed("Kept", 1, 1));
        EXPECT_EQ(list.LoadFromFile(X() + "list", false, true, true, false), -1) << row.what;
        EXPECT_EQ(Names(list), std::vector<std::string>{"Kept"}) << row.what << ": the list is unchanged";
    }
    CPackageData versionOnly;
    ASSERT_TRUE(WriteRaw(X() + "list.cpt", noPackage));
    // The result would be -1 here as well, yet the version has already been set: a failed load can
    // still change GetVersion.
    versionOnly.LoadFromFile(X() + "list", false, true, true, false);
    EXPECT_EQ(versionOnly.GetVersion(), 3) << "the version is taken even without a Package section";
}

TEST_F(PackageLists, ReadingRulesOrderAndSkippedRecords)
{
    // Five records, two of them usable. The others have an empty name, a name that climbs out of
    // its folder, and no count. Names become folder names below the writable path, which is why
    // "../up" must not get in.
    WriteList(X() + "rs", ListText("\tid=5,name=R,count=2,location=memory\n"
                                   "\tid=6,name=,count=2\n"
                                   "\tid=7,name=../up,count=2\n"
                                   "\tid=8,name=Nothing,location=sdcard\n"
                                   "\tid=9,name=S,count=3,location=sdcard\n",
                                   "4"));
    CPackageData list;
    list.Add(Listed("P", 1, 1));
    list.Add(Listed("Q", 2, 1));
    // With the second and third flags both false, the records go in front of the existing entries
    // and the version is left alone. They go in as a block: R stays before S and is not pushed
    // behind it.
    EXPECT_EQ(list.LoadFromFile(X() + "rs", false, false, false, false), 2) << "invalid and unsafe records are skipped";
    EXPECT_EQ(Names(list), (std::vector<std::string>{"R", "S", "P", "Q"})) << "inserted before, in file order";
    EXPECT_EQ(list.GetVersion(), 0) << "version not read";

    CPackageData memoryOnly;
    // With the first flag set, only records with location=memory are taken. S is on the sdcard and
    // is left out, so the result is 1.
    EXPECT_EQ(memoryOnly.LoadFromFile(X() + "rs", true, true, true, false), 1);
    EXPECT_EQ(Names(memoryOnly), std::vector<std::string>{"R"});
    EXPECT_EQ(memoryOnly.GetVersion(), 4);
}

TEST_F(PackageLists, DuplicatesLookupsAndResults)
{
    WriteList(X() + "a", ListText("\tid=1,name=Birds,count=2,version=1\n"));
    WriteList(X() + "b", ListText("\tid=2,name=Birds,count=3,version=5\n"));
    CPackageData list;
    // Loading appends each record without looking for the name, so the two files give two entries
    // called Birds. Add, used further down, overwrites instead.
    list.LoadFromFile(X() + "a", false, true, true, false);
    list.LoadFromFile(X() + "b", false, true, true, false);
    ASSERT_EQ(list.Size(), 2) << "duplicates are kept";
    ASSERT_NE(list.Find("Birds"), nullptr);
    EXPECT_EQ(list.Find("Birds")->id, 1) << "the earlier entry";
    EXPECT_EQ(list.Find("Cars"), nullptr);

    PackageInfo probe = Listed("Birds", 99, 1);
    probe.version = 1;
    // The probe has id 99 while the entry has id 1: packages are matched by name, and then only
    // the version decides.
    EXPECT_EQ(list.GetResult(probe), 0) << "same version as the first entry";
    probe.version = 5;
    // The second Birds entry does have version 5, but only the first one, with version 1, is
    // compared.
    EXPECT_EQ(list.GetResult(probe), 2) << "another version is an update";
    EXPECT_EQ(list.GetResult(Listed("Cars", 1, 1)), 1) << "not listed, even with a listed id";

    // Del needs just the name; the id and count of 0 match neither entry.
    list.Del(Listed("Birds", 0, 0));
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list.First(0)->id, 2) << "only the first one went";

    PackageInfo replacement = Listed("Birds", 3, 7);
    list.Add(replacement);
    EXPECT_EQ(list.Size(), 1);
    EXPECT_EQ(*list.Find("Birds"), replacement) << "Add overwrites the first entry of the name";
    list.Del(Listed("Nobody", 0, 0));
    EXPECT_EQ(list.Size(), 1);

    // An index outside the list gives null at both ends, so a caller can use First without
    // checking Size.
    EXPECT_EQ(list.First(5), nullptr);
    EXPECT_EQ(list.First(-1), nullptr);
    ASSERT_NE(list.First(0), nullptr);
    // The list has one entry, so the first step after First(0) already reaches the end.
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr) << "stays null after the end";
    list.Reset();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.GetVersion(), 0);
}

TEST_F(PackageLists, InstalledListFallsBackToTheShippedList)
{
    WriteList(Res("package.txt"), ListText("\tid=1,name=Countryside,count=14,location=memory,hd=1\n"
                                           "\tid=2,name=Sea_and_Sky,count=12,location=memory,hd=1\n"));
    // No saved list exists yet, so Load finds only the shipped one. This object is kept and saved
    // further down.
    CLocalPackageData first;
    first.Load();
    EXPECT_EQ(Names(first), (std::vector<std::string>{"Countryside", "Sea_and_Sky"}))
        << "first start: the shipped list";

    // A saved list without a version (an old file): the shipped list goes first.
    WriteList(X() + "package", "Package {\n\tid=10,name=Birds,count=2,location=sdcard\n}\n");
    // The text has no Info section, so its version reads as 0. That makes Load take the shipped
    // list as well and put the saved entries after it.
    CLocalPackageData unversioned;
    unversioned.Load();
    EXPECT_EQ(Names(unversioned), (std::vector<std::string>{"Countryside", "Sea_and_Sky", "Birds"}));

    first.Add(Listed("Birds", 10, 2));
    // Saving writes "version=1" over the unversioned file, and it is this version that stops the
    // next Load from reading the shipped list.
    ASSERT_TRUE(first.Save());
    // The shipped list now has different contents, so reading it by mistake would show up as
    // "Changed" in the names.
    WriteList(Res("package.txt"), ListText("\tid=3,name=Changed,count=1,location=memory\n"));
    CLocalPackageData second;
    second.Load();
    EXPECT_EQ(Names(second), (std::vector<std::string>{"Countryside", "Sea_and_Sky", "Birds"}))
        << "after one save the shipped list is no longer read";

    // A damaged saved list: the shipped list again.
    Bytes raw = ReadRaw(X() + "package.cpt");
    raw[3] ^= 0x01;
    ASSERT_TRUE(WriteRaw(X() + "package.cpt", raw));
    CLocalPackageData damaged;
    damaged.Load();
    // The entries of the damaged file are gone, Birds included; nothing is merged from it.
    EXPECT_EQ(Names(damaged), std::vector<std::string>{"Changed"});
}

TEST_F(PackageLists, TheBuildsShippedListLoadsAsInstalledPackages)
{
    const std::string shipped = std::string(BuildSettings::kAssetsDir) + "/Resources/package.txt.cpt";
    // The shipped list exists only after the assets have been built, so without it the test is
    // skipped and does not fail.
    if (!Exists(shipped)) GTEST_SKIP() << "the asset tree is not built";
    // Load looks in the resource folder of the test, so the real file is copied there byte for
    // byte, still enciphered.
    ASSERT_TRUE(WriteRaw(Res("package.txt.cpt"), ReadRaw(shipped)));
    CLocalPackageData list;
    list.Load();
    ASSERT_GE(list.Size(), 2) << "the shipped packages";
    // The loop depends on the cursor of the list, so nothing in its body may call First or Next on
    // the same list.
    for (PackageInfo* info = list.First(0); info != nullptr; info = list.Next()) {
        EXPECT_TRUE(info->IsBuiltIn()) << info->name;
        EXPECT_GE(info->TotalCount(), 1) << info->name;
        EXPECT_TRUE(PackageInfo::IsSafeName(info->name)) << info->name;
    }
    EXPECT_NE(list.Find("Countryside"), nullptr);
}

TEST_F(PackageLists, OpeningCreatesTheSaveFoldersOfShippedPackages)
{
    WriteList(Res("package.txt"), ListText("\tid=1,name=Countryside,count=14,location=memory\n"
                                           "\tid=2,name=Birds,count=3,location=sdcard\n"));
    CLocalPackageData installed;  // as Instance() opens the process-wide list
    // Open does more than Load: it also creates the folders checked below, which save files need
    // before they can be written.
    installed.Open();
    EXPECT_NE(installed.Find("Countryside"), nullptr);
    struct stat st;
    // A result of 0 from stat means the path exists. Countryside has location=memory and gets a
    // folder; Birds, on the sdcard, does not.
    EXPECT_EQ(::stat((X() + "Countryside").c_str(), &st), 0) << "shipped packages get a save folder";
    EXPECT_NE(::stat((X() + "Birds").c_str(), &st), 0) << "downloaded ones bring their own";
}

TEST_F(PackageLists, FailedWriteKeepsTheOldList)
{
    CPackageData list;
    list.Add(Listed("Birds", 1, 2));
    ASSERT_TRUE(list.SaveToFile(X() + "package"));
    const Bytes before = ReadRaw(X() + "package.cpt");
    list.Add(Listed("Cars", 2, 2));
    // The hook ends the write after 10 bytes, far less than the list needs. It holds for later
    // writes too, until it is removed below.
    Help::SetWriteFaultHook([](const std::string&, size_t) -> long { return 10; });
    EXPECT_FALSE(list.SaveToFile(X() + "package")) << "a disk error is reported";
    Help::SetWriteFaultHook(nullptr);
    EXPECT_EQ(ReadRaw(X() + "package.cpt"), before) << "the old file stays whole";
    CPackageData back;
    // One record is read back: Birds from the first save. Cars is still only in memory.
    EXPECT_EQ(back.LoadFromFile(X() + "package", false, true, true, false), 1);
}

TEST_F(PackageLists, TrashKeepsItsNameMap)
{
    {
        // The constructor reads the trash file by itself, so no Load call appears in this test.
        // The inner block ends the life of this object before the file is read again.
        CTrashPackageData trash;
        EXPECT_EQ(trash.Size(), 0) << "no trash file yet";
        trash.Add(Listed("Birds", 10, 2));
        trash.Add(Listed("Cars", 11, 2));
        EXPECT_TRUE(trash.IsIn("Birds"));
        EXPECT_FALSE(trash.IsIn("Ships"));
        // An entry with just the name is enough, and Del has to update both the list and the name
        // map that IsIn uses.
        trash.Del(Listed("Cars", 0, 0));
        EXPECT_FALSE(trash.IsIn("Cars"));
        ASSERT_TRUE(trash.Save());
    }
    EXPECT_TRUE(Exists(X() + "trash.cpt"));
    CTrashPackageData reloaded;
    // Only what was in the list at the time of Save comes back, and the name map is rebuilt from
    // it.
    EXPECT_EQ(Names(reloaded), std::vector<std::string>{"Birds"});
    EXPECT_TRUE(reloaded.IsIn("Birds"));
    EXPECT_EQ(reloaded.Next(), nullptr) << "the cursor is left at the end after loading";

    // Two records with the same name cannot come from Add, which overwrites, so the file is
    // written by hand.
    WriteList(X() + "trash", ListText("\tid=1,name=Birds,count=2\n\tid=2,name=Birds,count=2\n"));
    CTrashPackageData twice;
    ASSERT_EQ(twice.Size(), 2);
    twice.Del(Listed("Birds", 0, 0));
    EXPECT_EQ(twice.Size(), 1) << "the second entry of the name stays";
    EXPECT_FALSE(twice.IsIn("Birds")) << "while its name leaves the map";
}

}  // namespace
