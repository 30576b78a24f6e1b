// The current choice: clamps, observers, and the resume record (bytes, when it
// is written, and when it names a game that can be resumed).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "data/CGPuzzlesData.h"
#include "data/GData.h"
#include "shell/CSceneMgr.h"

namespace {

using namespace catalogue_test;

// Records every notification as "name:value".
class Recorder : public CGDataCallBack {
public:
    // The log is borrowed, not owned, and may be shared by several recorders; the tag tells their
    // entries apart.
    explicit Recorder(std::vector<std::string>* log, const char* tag) : log_(log), tag_(tag) {}
    void OnLevelChanged(int v) override { Note("level", std::to_string(v)); }
    void OnScoreChanged(int v) override { Note("score", std::to_string(v)); }
    void OnFirstPlayChanged(int v) override { Note("firstPlay", std::to_string(v)); }
    void OnModeChanged(int v) override { Note("mode", std::to_string(v)); }
    void OnPieceCountChanged(int v) override { Note("pieces", std::to_string(v)); }
    void OnMaxLevelChanged(int v) override { Note("maxLevel", std::to_string(v)); }
    void OnPackageChanged(PackageInfo p) override { Note("package", p.name); }
    void OnParamExChanged(int v) override { Note("paramEx", std::to_string(v)); }
    // The flag's value is dropped, so this entry ends with a bare colon.
    void OnGlRestoreChanged(bool) override { Note("glRestore", ""); }
    void OnFileNameChanged(std::string v) override { Note("file", v); }
    void OnOrientationChanged(int v) override { Note("orientation", std::to_string(v)); }
    void OnDirChanged(std::string v) override { Note("dir", v); }
    void OnSceneChanged(int v) override { Note("scene", std::to_string(v)); }

private:
    void Note(const char* what, const std::string& value)
    {
        // Tag "a" and level 3 give "a level:3". Since both recorders of the fixture append to one
        // log, the order of entries is the order of the calls.
        log_->push_back(tag_ + std::string(" ") + what + ":" + value);
    }
    std::vector<std::string>* log_;
    std::string tag_;
};

// The current choice is a process-wide object, so its values outlive a test. Tests therefore set
// the values they depend on before they save or load.
class CurrentChoice : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        birds_.name = "Birds";
        birds_.location = "sdcard";
        // 20 pictures and a procount of 4 give the TotalCount of 24 that the tests expect as the
        // max level.
        birds_.count = 20;
        birds_.procount = 4;
        birds_.id = 10;
        birds_.version = 2;
        birds_.hd = 1;
    }
    void TearDown() override
    {
        // The observers are members of this fixture while the current choice outlives it, so a
        // recorder left joined would be called after its destruction. Leaving without having
        // joined changes nothing, so tests that never join need no special case.
        CGData::Instance().Leave(&a_);
        CGData::Instance().Leave(&b_);
        CatalogueFixture::TearDown();
    }
    // Sets the choice the resume tests save.
    void Choose(const PackageInfo& package, int level, int mode = 0, int pieces = 6, int paramEx = 1)
    {
        // With level 3 the defaults match the save name 0_1_6_3 used throughout: mode 0, paramEx
        // 1, 6 pieces, level 3. The setters notify, so a test that watches the log clears it after
        // this call.
        CGData& data = CGData::Instance();
        data.SetPackage(package);
        data.SetLevel(level);
        data.SetMode(mode);
        data.SetPieceCount(pieces);
        data.SetMaxLevel(package.TotalCount());
        data.SetParamEx(paramEx);
    }
    // The resume record by hand; version 1 leaves procount out of the package.
    static Bytes Record(int32_t version, int32_t level, int32_t mode, int32_t pieces, int32_t maxLevel,
                        const PackageInfo& p, int32_t paramEx, const std::string& saveName,
                        int32_t magic = static_cast<int32_t>(0xF28D4A22u))
    {
        // The numbers are written unclamped, so a test can store values that the setters would
        // never let through. The package's storage flag has no field in the record.
        LE le;
        le.I32(version).I32(magic).I32(level).I32(mode).I32(pieces).I32(maxLevel);
        le.I32(p.id).Text(p.name).I32(p.count).I32(p.version).I32(p.price).Text(p.location).Text(p.url).I32(p.hd);
        // The extra field sits between hd and paramEx, so a reader that mistakes the version
        // misreads everything after it.
        if (version >= 2) le.I32(p.procount);
        le.I32(paramEx).Text(saveName);
        return le.Get();
    }
    std::string Resume() const { return X() + "resume"; }
    // The save file and picture 3 of Birds, so that a record can be resumed.
    void GameFiles() const
    {
        MakeDir(X() + "Birds");
        // A failed assertion here leaves only this helper; the calling test goes on and fails at
        // its own checks.
        ASSERT_TRUE(WriteRaw(X() + "Birds/0_1_6_3.sav", std::string("game")));
        Touch(X() + "Birds/3.jpg");
    }

    // Declared before the recorders that point at it, so it is destroyed after them.
    std::vector<std::string> log_;
    Recorder a_{&log_, "a"};
    Recorder b_{&log_, "b"};
    PackageInfo birds_;
};

TEST_F(CurrentChoice, SettersClampAndNotifyEveryObserverOnceInJoinOrder)
{
    CGData& data = CGData::Instance();
    data.Join(&a_);
    data.Join(&b_);
    data.Join(&a_);  // already in: no second entry

    // One setter call, the value it should leave, and the log entry without its observer tag. The
    // getter gives an int, so packages are compared by TotalCount and texts by length.
    struct Row {
        std::function<void()> set;
        std::function<int()> get;
        int stored;
        std::string note;
    };
    // The out-of-range rows show the limits: level 1 to 256, mode at least 0, pieces at least 2,
    // max level 0 to 256. Score takes -7 as it is. The second mode row sets 0 over a stored 0, to
    // show that an unchanged value still notifies. The lambdas run later, in the loop, in this
    // order.
    const Row rows[] = {
        {[&] { data.SetLevel(0); }, [&] { return data.GetLevel(); }, 1, "level:1"},
        {[&] { data.SetLevel(300); }, [&] { return data.GetLevel(); }, 256, "level:256"},
        {[&] { data.SetScore(-7); }, [&] { return data.GetScore(); }, -7, "score:-7"},
        {[&] { data.SetFirstPlay(1); }, [&] { return data.GetFirstPlay(); }, 1, "firstPlay:1"},
        {[&] { data.SetMode(-3); }, [&] { return data.GetMode(); }, 0, "mode:0"},
        {[&] { data.SetMode(0); }, [&] { return data.GetMode(); }, 0, "mode:0"},
        {[&] { data.SetPieceCount(1); }, [&] { return data.GetPieceCount(); }, 2, "pieces:2"},
        {[&] { data.SetPieceCount(12); }, [&] { return data.GetPieceCount(); }, 12, "pieces:12"},
        {[&] { data.SetMaxLevel(-4); }, [&] { return data.GetMaxLevel(); }, 0, "maxLevel:0"},
        {[&] { data.SetMaxLevel(999); }, [&] { return data.GetMaxLevel(); }, 256, "maxLevel:256"},
        {[&] { data.SetParamEx(5); }, [&] { return data.GetParamEx(); }, 5, "paramEx:5"},
        {[&] { data.SetOrientation(6); }, [&] { return data.GetOrientation(); }, 6, "orientation:6"},
        {[&] { data.SetScene(CSceneMgr::kInProgress); }, [&] { return data.GetScene(); }, CSceneMgr::kInProgress,
         "scene:14"},
        {[&] { data.SetPackage(birds_); }, [&] { return data.GetPackage().TotalCount(); }, 24, "package:Birds"},
        {[&] { data.SetFileName("/p/a.jpg"); }, [&] { return static_cast<int>(data.GetFileName().size()); }, 8,
         "file:/p/a.jpg"},
        {[&] { data.SetDir("/p/"); }, [&] { return static_cast<int>(data.GetDir().size()); }, 3, "dir:/p/"},
    };
    for (const Row& row : rows) {
        log_.clear();
        row.set();
        EXPECT_EQ(row.get(), row.stored) << row.note;
        EXPECT_EQ(log_, (std::vector<std::string>{"a " + row.note, "b " + row.note}))
            << "each observer once, in join order, also when the value did not change";
    }

    log_.clear();
    // These three calls send the stored value again without setting anything, so the values are
    // those left by the last rows of the table.
    data.OnPackageChanged();
    data.OnFileNameChanged();
    data.OnDirChanged();
    EXPECT_EQ(log_, (std::vector<std::string>{"a package:Birds", "b package:Birds", "a file:/p/a.jpg",
                                              "b file:/p/a.jpg", "a dir:/p/", "b dir:/p/"}));

    Recorder stranger(&log_, "c");
    data.Leave(&stranger);  // never joined: nothing changes
    // One Leave is enough although a_ called Join twice, because the second Join added no entry.
    data.Leave(&a_);
    log_.clear();
    data.SetMode(2);
    EXPECT_EQ(log_, std::vector<std::string>{"b mode:2"}) << "a left, b stays";
}

TEST_F(CurrentChoice, ResumeRecordBytesAndWhenItIsWritten)
{
    CGData& data = CGData::Instance();
    Choose(birds_, 3);
    // Forces the first write, whatever choice and name an earlier test saved last.
    data.forceSave = true;
    data.Save("Birds/0_1_6_3.sav");
    EXPECT_FALSE(data.forceSave) << "cleared by a writing save";
    bool ok = false;
    EXPECT_EQ(OpenUser(Resume(), &ok), Record(2, 3, 0, 6, 24, birds_, 1, "Birds/0_1_6_3.sav"));
    EXPECT_TRUE(ok) << "enciphered under the user-identifier key";

    ::unlink(Resume().c_str());
    // The file was just removed, so whether it exists afterwards tells whether this call wrote.
    // The same pattern is used for the rest of the test.
    data.Save("Birds/0_1_6_3.sav");
    EXPECT_FALSE(Exists(Resume())) << "same choice and name: nothing written";
    data.SetMaxLevel(7);
    data.Save("Birds/0_1_6_3.sav");
    EXPECT_FALSE(Exists(Resume())) << "the max level takes no part in the comparison";

    data.forceSave = true;  // a new play scene
    data.Save("Birds/0_1_6_3.sav");
    // The max level of 7 did not cause a write by itself, but a forced write does store it in
    // place of 24.
    EXPECT_EQ(OpenUser(Resume()), Record(2, 3, 0, 6, 7, birds_, 1, "Birds/0_1_6_3.sav"));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    PackageInfo updated = birds_;
    updated.version = 3;
    // Copied from the updated package, so the two differ in the storage flag alone.
    PackageInfo flagged = updated;
    flagged.inSelfStorage = true;
    // The changes add up: each save is compared with the one before it, so one field differs per
    // step. The lambda for the package holds a reference to the local above.
    const Change changes[] = {
        {"level", [&] { data.SetLevel(4); }},       {"mode", [&] { data.SetMode(1); }},
        {"pieces", [&] { data.SetPieceCount(8); }}, {"package", [&] { data.SetPackage(updated); }},
        {"paramEx", [&] { data.SetParamEx(0); }},
    };
    for (const Change& change : changes) {
        ::unlink(Resume().c_str());
        change.apply();
        // The force flag was cleared by the last writing save, so a write here can only come from
        // the comparison.
        data.Save("Birds/0_1_6_3.sav");
        EXPECT_TRUE(Exists(Resume())) << "a changed " << change.what << " writes";
    }
    ::unlink(Resume().c_str());
    // The choice is the one just saved, so the name is the only difference.
    data.Save("Birds/1_0_8_4.sav");
    EXPECT_TRUE(Exists(Resume())) << "a changed save name writes";
    ::unlink(Resume().c_str());
    // Choice and name equal the last save except for the flag, which the comparison must ignore.
    data.SetPackage(flagged);
    data.Save("Birds/1_0_8_4.sav");
    EXPECT_FALSE(Exists(Resume())) << "the storage flag is no difference";
}

TEST_F(CurrentChoice, ResumeRecordRoundTripNamesAResumableGame)
{
    GameFiles();
    CGData& data = CGData::Instance();
    Choose(birds_, 3);
    data.forceSave = true;
    data.Save("Birds/0_1_6_3.sav");

    // Puts other values in place of the saved ones, such as level 1 for 3 and mode 2 for 0, so the
    // values checked after Load must come from the file.
    Choose(PackageInfo(), 1, 2, 4, 0);
    data.Join(&a_);
    log_.clear();
    // With the manager closed first, a record set found after Load must have been opened by Load.
    CGPuzzlesDataMgr::Instance()->Close();
    EXPECT_TRUE(data.Load()) << "the save file exists under the writable folder and the picture exists";
    // Fatal on failure, because the next check calls through this pointer.
    ASSERT_NE(CGPuzzlesDataMgr::Instance()->GetPuzzleData(), nullptr) << "the package's record set is opened";
    EXPECT_EQ(CGPuzzlesDataMgr::Instance()->GetPuzzleData()->GetFileName(), X() + "Birds/save.dat");
    EXPECT_TRUE(log_.empty()) << "Load notifies nobody";
    EXPECT_EQ(data.GetLevel(), 3);
    EXPECT_EQ(data.GetMode(), 0);
    EXPECT_EQ(data.GetPieceCount(), 6);
    EXPECT_EQ(data.GetMaxLevel(), 24);
    EXPECT_EQ(data.GetParamEx(), 1);
    EXPECT_EQ(data.GetPackage(), birds_);

    ::unlink((X() + "Birds/3.jpg.cpt").c_str());
    CGPuzzlesDataMgr::Instance()->Close();
    EXPECT_FALSE(data.Load()) << "the picture is gone";
    EXPECT_EQ(CGPuzzlesDataMgr::Instance()->GetPuzzleData(), nullptr) << "no record set for a game that is not resumed";
    // The picture is put back first, so the missing save file is the only reason for the next
    // refusal.
    Touch(X() + "Birds/3.jpg");
    ::unlink((X() + "Birds/0_1_6_3.sav").c_str());
    EXPECT_FALSE(data.Load()) << "the save file is gone";
    // Save file and picture are both present again, so the refusal after Del can only come from
    // the missing record.
    GameFiles();
    data.Del();
    EXPECT_FALSE(Exists(Resume()));
    EXPECT_FALSE(data.Load()) << "after Del";
    data.Del();  // a missing file: nothing happens
}

TEST_F(CurrentChoice, HandMadeRecordsOfBothVersionsAndDamagedOnes)
{
    GameFiles();
    CGData& data = CGData::Instance();
    PackageInfo old = birds_;
    old.procount = 0;
    ASSERT_TRUE(WriteRaw(Resume(), SealUser(Record(1, 3, 0, 6, 20, old, 1, "Birds/0_1_6_3.sav"))));
    // Clears the package, so the count of 20 below must come from the record.
    data.SetPackage(PackageInfo());
    ASSERT_TRUE(data.Load()) << "a version-1 record has no procount and can be resumed";
    EXPECT_EQ(data.GetPackage().count, 20);
    // If the reader expected a procount in version 1, it would take paramEx's 1 for it and then
    // read the length of the save name, 17, as paramEx.
    EXPECT_EQ(data.GetParamEx(), 1) << "the fields after the package line up";

    const Bytes good = SealUser(Record(2, 3, 0, 6, 24, birds_, 1, "Birds/0_1_6_3.sav"));
    Bytes flipped = good;
    // The damage is done after enciphering, so it is the cipher's check that must catch it.
    flipped[12] ^= 0x20;
    const Bytes plain = Record(2, 3, 0, 6, 24, birds_, 1, "Birds/0_1_6_3.sav");
    struct Row {
        const char* what;
        Bytes file;
        bool resumable;
    };
    // Each refused row departs from the good record in one way. Version 3 still carries the
    // procount, so only its number is wrong. The cut row loses the last three bytes before it is
    // enciphered, so it deciphers and then ends inside the save name.
    const Row rows[] = {
        {"version 2", good, true},
        {"version 3", SealUser(Record(3, 3, 0, 6, 24, birds_, 1, "Birds/0_1_6_3.sav")), false},
        {"foreign magic", SealUser(Record(2, 3, 0, 6, 24, birds_, 1, "Birds/0_1_6_3.sav", 0x11223344)), false},
        {"a flipped byte", flipped, false},
        {"cut inside the name", SealUser(Bytes(plain.begin(), plain.end() - 3)), false},
        {"the built-in key", SealBuiltIn(plain), false},
        {"a save name that is nowhere", SealUser(Record(2, 3, 0, 6, 24, birds_, 1, "Birds/9_9_9_9.sav")), false},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(WriteRaw(Resume(), row.file));
        EXPECT_EQ(data.Load(), row.resumable) << row.what;
    }

    // Fields read before the failure keep the values read.
    Choose(PackageInfo(), 1, 0, 2, 0);
    // Overrides the max level that Choose took from the package, giving a known value to find
    // untouched after the cut read.
    data.SetMaxLevel(1);
    // 20 bytes are five 32-bit numbers: version, magic, level, mode and pieces. The next field
    // would be the max level.
    ASSERT_TRUE(WriteRaw(Resume(), SealUser(Bytes(plain.begin(), plain.begin() + 20))));
    EXPECT_FALSE(data.Load());
    EXPECT_EQ(data.GetLevel(), 3);
    EXPECT_EQ(data.GetPieceCount(), 6);
    EXPECT_EQ(data.GetMaxLevel(), 1) << "cut before the max level: it keeps its value";

    // A foreign or damaged record leaves no value outside the setters' ranges.
    ASSERT_TRUE(WriteRaw(Resume(), SealUser(Record(2, 100000, -4, -1, 999, birds_, 1, "Birds/0_1_6_3.sav", 7))));
    // The foreign magic makes the load fail, yet the fields are still taken, through the same
    // limits as the setters: level 100000 becomes 256, mode -4 becomes 0, pieces -1 becomes 2 and
    // max level 999 becomes 256.
    EXPECT_FALSE(data.Load());
    EXPECT_EQ(data.GetLevel(), 256);
    EXPECT_EQ(data.GetMode(), 0);
    EXPECT_EQ(data.GetPieceCount(), 2);
    EXPECT_EQ(data.GetMaxLevel(), 256);
}

TEST_F(CurrentChoice, ARecordResumesOnlyAModeOfTheGameAndASideItsLevelScreenOffers)
{
    GameFiles();
    // The package's storage flag outlives a load (it is the current choice's), so
    // start from the plain Birds package whatever an earlier test chose.
    Choose(birds_, 3);
    CGData& data = CGData::Instance();
    // The largest side accepted for modes 0 to 3, indexed by mode. The table below tests each at
    // its limit and one above, for example 40 and 41 for mode 0.
    const int largest[] = {40, 10, 8, 10};
    for (int mode = 0; mode < 4; ++mode) {
        const struct {
            int side;
            bool resumable;
            // The piece count expected after a successful load. Sides 0 and 1 are accepted and
            // raised to the minimum of 2; the 0 in refused rows is not checked.
            int opens;
        } sides[] = {{0, true, 2},
                     {1, true, 2},
                     {2, true, 2},
                     {largest[mode], true, largest[mode]},
                     {largest[mode] + 1, false, 0},
                     {300, false, 0},
                     {1000, false, 0}};
        for (const auto& s : sides) {
            // The save name stays the same for all four modes. Load asks that the named file
            // exists, not that its name agrees with the mode.
            ASSERT_TRUE(WriteRaw(Resume(), SealUser(Record(2, 3, mode, s.side, 24, birds_, 1, "Birds/0_1_6_3.sav"))));
            EXPECT_EQ(data.Load(), s.resumable) << "mode " << mode << ", side " << s.side;
            if (s.resumable) {
                EXPECT_EQ(data.GetPieceCount(), s.opens) << "mode " << mode << ", side " << s.side;
            }
        }
    }
    // Mode 0 and a side every mode offers, so only the mode is at fault.
    for (int mode : {4, 99, -3, INT32_MIN}) {
        ASSERT_TRUE(WriteRaw(Resume(), SealUser(Record(2, 3, mode, 6, 24, birds_, 1, "Birds/0_1_6_3.sav"))));
        // The mode is judged as it was read: the setter would turn -3 into 0, and a test of the
        // clamped value would let the record through.
        EXPECT_FALSE(data.Load()) << "mode " << mode << " leaves Resume disabled";
    }
}

TEST_F(CurrentChoice, OwnPhotosAreTestedUnderTheirPlainName)
{
    PackageInfo gallery = PackageInfo::GalleryPackage();
    gallery.count = 2;
    MakeDir(X() + "OwnPicture");
    ASSERT_TRUE(WriteRaw(X() + "OwnPicture/0_0_4_2.sav", std::string("game")));
    // Level 2 of a package of 2 pictures, so the picture looked for is number 2 of the own photos.
    ASSERT_TRUE(WriteRaw(Resume(), SealUser(Record(2, 2, 0, 4, 2, gallery, 0, "OwnPicture/0_0_4_2.sav"))));
    CGData& data = CGData::Instance();
    Touch(X() + "OwnPicture/2.zjg");
    EXPECT_FALSE(data.Load()) << "an own photo is a plain file; its .cpt twin does not count";
    // The .cpt file stays beside the new one, so the plain file alone turns the refusal into a
    // success.
    ASSERT_TRUE(WriteRaw(X() + "OwnPicture/2.zjg", std::string("jpeg")));
    EXPECT_TRUE(data.Load());

    // Any other package: only the .cpt name counts.
    GameFiles();
    ::unlink((X() + "Birds/3.jpg.cpt").c_str());
    // The reverse of the case above: the save file is there, but the picture exists only under its
    // plain name.
    ASSERT_TRUE(WriteRaw(X() + "Birds/3.jpg", std::string("plain")));
    ASSERT_TRUE(WriteRaw(Resume(), SealUser(Record(2, 3, 0, 6, 24, birds_, 1, "Birds/0_1_6_3.sav"))));
    EXPECT_FALSE(data.Load());
}

TEST_F(CurrentChoice, SaveNameFoundThroughTheSearchPaths)
{
    // A relative save name that the engine finds as it stands (through its
    // search paths) also counts.
    MakeDir(Res("Birds"));
    // The save goes into the assets only. GameFiles is not used here because it would also put one
    // in the writable folder, and the search paths would go untested.
    ASSERT_TRUE(WriteRaw(Res("Birds/0_1_6_3.sav"), std::string("game")));
    MakeDir(X() + "Birds");
    Touch(X() + "Birds/3.jpg");
    ASSERT_TRUE(WriteRaw(Resume(), SealUser(Record(2, 3, 0, 6, 24, birds_, 1, "Birds/0_1_6_3.sav"))));
    // Loading keeps the chosen package's storage flag: start from a package in
    // the external folder, whatever an earlier test chose.
    CGData::Instance().SetPackage(birds_);
    // The writable folder has the picture but no save, so success means the relative name was
    // found through the engine.
    EXPECT_TRUE(CGData::Instance().Load());
}

}  // namespace
