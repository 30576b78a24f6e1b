// The picture-package descriptor: derived names, list records, the stream and
// text forms, counting on disk, captions, own-photo removal and archive sizes.
#include <climits>
#include <sstream>

#include "CatalogueTestSupport.h"
#include "data/PackageInfo.h"
#include "data/StreamProxy.h"
#include "framework/files/MemoryStream.h"
#include "framework/files/Record.h"

namespace {

using namespace catalogue_test;

// Sets four fields and leaves the others at the defaults of PackageInfo. A test that needs an id,
// version, price, procount or url assigns it afterwards.
PackageInfo Make(const std::string& name, const std::string& location, int count, int hd = 0)
{
    PackageInfo info;
    info.name = name;
    info.location = location;
    info.count = count;
    info.hd = hd;
    return info;
}

// X() and Old() end in a separator, so a folder name is appended directly. Touch(name) leaves
// name.cpt on disk, which is why later checks unlink or look for the .cpt name, while WriteRaw
// uses the path exactly as given. Mixing up the two changes what a test proves, because own photos
// and save.dat carry no .cpt suffix.
class PackageInfoTest : public CatalogueFixture {};

TEST_F(PackageInfoTest, EveryDerivedNameOfEveryKindOfPackage)
{
    // The location picks the root of the derived names: "memory" gives relative asset names,
    // "sdcard" gives names under X().
    const PackageInfo shipped = Make("Sea_and_Sky", "memory", 24);
    const PackageInfo downloaded = Make("Birds", "sdcard", 20);
    // Only the flag differs from the downloaded package, so a difference between their rows comes
    // from inSelfStorage alone.
    PackageInfo oldFolder = downloaded;
    oldFolder.inSelfStorage = true;
    PackageInfo gallery = PackageInfo::GalleryPackage();
    // The leading '@' marks a pseudo package: IsInner() is true for it, and both title and image
    // name drop the '@'. "@In Progress" becomes "In Progress" and "In Progress.png", with no count
    // in the title.
    const PackageInfo pseudo = Make("@In Progress", "memory", 0);
    const std::string x = X();
    const std::string old = Old();

    struct Row {
        const char* what;
        std::string got;
        std::string expected;
    };
    // Pictures are read from the package's own root, but everything written goes under X(). So a
    // shipped package has the picture "Sea_and_Sky/3.jpg" and the record file X() +
    // "Sea_and_Sky/save.dat", and an old-folder package reads from Old() yet saves in X(). A title
    // turns underscores into spaces and appends the total in brackets.
    const Row rows[] = {
        {"shipped folder", shipped.GetDirName(), "Sea_and_Sky"},
        {"shipped picture", shipped.GetFileName(3), "Sea_and_Sky/3.jpg"},
        {"shipped small picture", shipped.GetSmallFileName(3), "Sea_and_Sky/s3.jpg"},
        {"shipped thumbnail", shipped.GetThumb(), "Sea_and_Sky/thumb.jpg"},
        {"shipped captions", shipped.RealFileNameInDir("info.xml"), "Sea_and_Sky/info.xml"},
        {"shipped info image", shipped.GetInfoImage(), "Info/Sea_and_Sky.jpg"},
        {"shipped save folder", shipped.GetSaveDirName(), x + "Sea_and_Sky"},
        {"shipped relative save folder", shipped.GetRelativeSaveDirName(), "Sea_and_Sky"},
        {"shipped record file", shipped.GetRecordFile(), x + "Sea_and_Sky/save.dat"},
        {"shipped title", shipped.GetTitle(), "Sea and Sky(24)"},
        {"downloaded folder", downloaded.GetDirName(), x + "Birds"},
        {"downloaded picture", downloaded.GetFileName(12), x + "Birds/12.jpg"},
        {"downloaded small picture", downloaded.GetSmallFileName(12), x + "Birds/s12.jpg"},
        {"downloaded thumbnail", downloaded.GetThumb(), x + "Birds/thumb.jpg"},
        {"downloaded info image without its own copy", downloaded.GetInfoImage(), "Info/Birds.jpg"},
        {"downloaded save folder", downloaded.GetSaveDirName(), x + "Birds"},
        {"downloaded record file", downloaded.GetRecordFile(), x + "Birds/save.dat"},
        {"downloaded title", downloaded.GetTitle(), "Birds(20)"},
        {"old-folder package folder", oldFolder.GetDirName(), old + "Birds"},
        {"old-folder picture", oldFolder.GetFileName(1), old + "Birds/1.jpg"},
        {"old-folder save folder stays in X", oldFolder.GetSaveDirName(), x + "Birds"},
        {"own photos folder", gallery.GetDirName(), x + "OwnPicture"},
        {"own photo", gallery.GetFileName(3), x + "OwnPicture/3.zjg"},
        {"own small photo", gallery.GetSmallFileName(3), x + "OwnPicture/s3.zjg"},
        {"own photos thumbnail", gallery.GetThumb(), "Gallery.png"},
        {"own photos save folder", gallery.GetSaveDirName(), x + "OwnPicture"},
        {"own photos record file", gallery.GetRecordFile(), x + "OwnPicture/save.dat"},
        {"own photos title", gallery.GetTitle(), "My photos"},
        {"pseudo thumbnail", pseudo.GetThumb(), "In Progress.png"},
        {"pseudo info image", pseudo.GetInfoImage(), "In Progress.png"},
        {"pseudo title", pseudo.GetTitle(), "In Progress"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and row.what tells
    // which name was wrong.
    for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.what;

    struct Kind {
        const PackageInfo& info;
        bool gallery, daily, daily2, inner, builtIn;
    };
    const PackageInfo daily = PackageInfo::DailyPackage();
    const PackageInfo daily2 = PackageInfo::Daily2Package();
    // The flags follow the order of the Kind members. IsBuiltIn() goes with the location "memory",
    // so the pseudo package is both inner and built in, whereas the gallery and daily packages,
    // located on "sdcard", are not.
    const Kind kinds[] = {
        {shipped, false, false, false, false, true}, {downloaded, false, false, false, false, false},
        {gallery, true, false, false, false, false}, {daily, false, true, false, false, false},
        {daily2, false, false, true, false, false},  {pseudo, false, false, false, true, true},
    };
    for (const Kind& k : kinds) {
        EXPECT_EQ(k.info.IsGallery(), k.gallery) << k.info.name;
        EXPECT_EQ(k.info.IsDaily(), k.daily) << k.info.name;
        EXPECT_EQ(k.info.IsDaily2(), k.daily2) << k.info.name;
        EXPECT_EQ(k.info.IsInner(), k.inner) << k.info.name;
        EXPECT_EQ(k.info.IsBuiltIn(), k.builtIn) << k.info.name;
    }
}

TEST_F(PackageInfoTest, DownloadedInfoImageIsTheOwnCopyWhenItsCipheredFileExists)
{
    const PackageInfo birds = Make("Birds", "sdcard", 20);
    // The folder and file have to exist before GetInfoImage() is called, because the answer
    // depends on the disk at that moment. Without them the same descriptor yields the asset name
    // "Info/Birds.jpg", as the table of derived names expects.
    MakeDir(X() + "Info");
    Touch(X() + "Info/Birds.jpg");
    EXPECT_EQ(birds.GetInfoImage(), X() + "Info/Birds.jpg") << "the copy that came with the server list";
    EXPECT_EQ(Make("Birds", "memory", 20).GetInfoImage(), "Info/Birds.jpg") << "shipped: always the assets";
}

TEST_F(PackageInfoTest, BuiltInDescriptors)
{
    const PackageInfo gallery = PackageInfo::GalleryPackage();
    EXPECT_EQ(gallery.location, "sdcard");
    EXPECT_EQ(gallery.count, 1) << "own photos are not counted";
    // The gallery takes its hd from the device, so the expectation asks CEnviroment instead of
    // fixing 0 or 1.
    EXPECT_EQ(gallery.hd, CEnviroment::Instance()->IsHd());

    // Has to run before the folder is filled: the factory counts the pictures itself, and the same
    // call further down finds two.
    EXPECT_EQ(PackageInfo::DailyPackage().TotalCount(), 0) << "no daily picture on disk";
    MakeDir(X() + "Daily");
    Touch(X() + "Daily/1.jpg");
    Touch(X() + "Daily/2.jpg");
    const PackageInfo daily = PackageInfo::DailyPackage();
    EXPECT_EQ(daily.TotalCount(), 2) << "recounted on every call";
    EXPECT_EQ(daily.location, "sdcard");
    EXPECT_EQ(PackageInfo::Daily2Package().name, "Daily2");
}

TEST_F(PackageInfoTest, TextFormIsTheListRecordLine)
{
    PackageInfo birds = Make("Birds", "sdcard", 24, 1);
    birds.id = 7;
    birds.version = 3;
    std::ostringstream line;
    line << birds;
    // The line starts with a tab and has no line end. Fields that were never set are still
    // written, procount and price as 0 and url as an empty value.
    EXPECT_EQ(line.str(), "\tid=7,name=Birds,count=24,procount=0,version=3,price=0,location=sdcard,url=,hd=1");

    PackageInfo back;
    ASSERT_TRUE(back.LoadFromRecord(CRecord(line.str()), false));
    EXPECT_EQ(back, birds) << "the record line reads back into the same nine fields";
}

TEST_F(PackageInfoTest, StreamFormBytesAndBothVersions)
{
    PackageInfo birds = Make("Birds", "sdcard", 20, 1);
    birds.id = 10;
    birds.version = 2;
    birds.price = 1;
    birds.procount = 4;
    birds.url = "http://h/b.zip";
    // The stream order differs from the text line: procount comes last, behind hd. That lets a
    // version-1 stream be the same bytes without the final four. Texts carry a four-byte length
    // first, so "Birds" takes 4 + 5 = 9 bytes.
    const Bytes expected =
        LE().I32(10).Text("Birds").I32(20).I32(2).I32(1).Text("sdcard").Text("http://h/b.zip").I32(1).I32(4).Get();

    MemoryStream stream;
    OStreamProxy out(&stream);
    out << birds;
    ASSERT_TRUE(out.Good());
    EXPECT_EQ(Bytes(stream.GetBuf(), stream.GetBuf() + stream.Size()), expected) << "the table's field order";

    MemoryStream in9(expected.data(), static_cast<int>(expected.size()));
    IStreamProxy read9(&in9);
    PackageInfo nine;
    // The count equals the one in the stream on purpose of the check: captions are read again when
    // the picture count changes, so with 20 before and after, old captions would pass for current
    // ones unless loading drops them.
    nine.count = 20;
    nine.captions.assign(20, "a caption of another package");
    read9 >> nine;
    EXPECT_TRUE(nine.captions.empty()) << "captions of the former package are dropped";
    EXPECT_TRUE(read9.Good());
    EXPECT_EQ(nine, birds);

    // Four bytes are the trailing procount, which leaves the eight fields of version 1.
    const Bytes eight(expected.begin(), expected.end() - 4);
    MemoryStream in8(eight.data(), static_cast<int>(eight.size()));
    IStreamProxy read8(&in8);
    PackageInfo older;
    // A value that neither the stream nor a default would supply, so it shows whether Load()
    // touched the field.
    older.procount = 99;
    older.Load(read8, 1);
    EXPECT_TRUE(read8.Good()) << "a version-1 stream has no procount";
    EXPECT_EQ(older.procount, 99) << "procount is left as it was";
    EXPECT_EQ(older.name, "Birds");
    EXPECT_EQ(older.hd, 1);

    // Cut inside the location: the fields after it keep their values.
    const Bytes cut(expected.begin(), expected.begin() + 4 + 9 + 12 + 6);
    MemoryStream inCut(cut.data(), static_cast<int>(cut.size()));
    IStreamProxy readCut(&inCut);
    PackageInfo partial;
    // Loading is not all or nothing: fields before the cut are already overwritten when the stream
    // fails. Callers have to look at Good() before they use the descriptor.
    partial.Load(readCut, 2);
    EXPECT_FALSE(readCut.Good());
    EXPECT_EQ(partial.price, 1) << "read before the cut";
    EXPECT_EQ(partial.location, "memory") << "the cut field keeps its former value";
    EXPECT_EQ(partial.url, "");
}

TEST_F(PackageInfoTest, ListRecordRules)
{
    MakeDir(X() + "Five");
    for (int n = 1; n <= 5; ++n) Touch(X() + "Five/" + std::to_string(n) + ".jpg");
    Touch(X() + "Five/7.jpg");  // after the gap: not counted

    struct Row {
        const char* line;
        bool valid;
        int count, procount, price;
    };
    // The total is held to 256 by shortening count, not procount: 300 with 6 becomes 250 + 6.
    // Price is brought into 0 to 3. A total of zero sends the loader to the disk, so 4 with -4
    // ends as the five files found, while "Empty" finds none and is refused. A missing name is
    // refused too, though its count of 4 has been stored.
    const Row rows[] = {
        {"name=Big,location=sdcard,count=300,procount=0", true, 256, 0, 0},
        {"name=Big,location=sdcard,count=300,procount=6", true, 250, 6, 0},
        {"name=Dear,location=sdcard,count=3,price=7", true, 3, 0, 3},
        {"name=Free,location=sdcard,count=3,price=-1", true, 3, 0, 0},
        {"name=Five,location=sdcard", true, 5, 0, 0},
        {"name=Five,location=sdcard,count=4,procount=-4", true, 5, 0, 0},
        {"name=Empty,location=sdcard", false, 0, 0, 0},
        {"location=sdcard,count=4", false, 4, 0, 0},
    };
    for (const Row& row : rows) {
        // A fresh descriptor for each row keeps values of the former record out of the comparison.
        PackageInfo info;
        EXPECT_EQ(info.LoadFromRecord(CRecord(row.line), false), row.valid) << row.line;
        EXPECT_EQ(info.count, row.count) << row.line;
        EXPECT_EQ(info.procount, row.procount) << row.line;
        EXPECT_EQ(info.price, row.price) << row.line;
    }

    // A new descriptor starts with the location "memory", so the loader has to overwrite it even
    // when the key is absent. Otherwise such a record would pass for a shipped package.
    PackageInfo noLocation;
    ASSERT_TRUE(noLocation.LoadFromRecord(CRecord("name=Birds,count=2"), false));
    EXPECT_EQ(noLocation.location, "") << "no location counts as downloaded";
    EXPECT_FALSE(noLocation.IsBuiltIn());
}

TEST_F(PackageInfoTest, NamesThatWouldLeaveTheirFolderAreRefused)
{
    // The name is a std::string because one row contains a NUL character, which a plain C string
    // would end at.
    struct Row {
        std::string name;
        bool safe;
    };
    // Separators and the two dot names would change the folder, and ',' and '=' would break up the
    // text record line. Only the whole names "." and ".." are refused, so "..Birds" passes, as do
    // spaces and a leading '@'.
    const Row rows[] = {
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"a,b", false},
        {"a=b", false},
        {"a\nb", false},
        {"a\tb", false},
        {"a\x7f", false},
        {std::string("a\0b", 3), false},
        {"Birds", true},
        {"Sea_and_Sky", true},
        {"..Birds", true},
        {"Flower Fields", true},
        {"@In Progress", true},
    };
    for (const Row& row : rows) EXPECT_EQ(PackageInfo::IsSafeName(row.name), row.safe) << "name: " << row.name;

    // A name escaping the writable folder is refused before anything is counted
    // there, even though pictures exist where the path would lead.
    MakeDir(tmp_.file("escape"));
    Touch(tmp_.file("escape/1.jpg"));
    Touch(tmp_.file("escape/thumb.jpg"));
    for (const char* line : {"name=../escape,location=sdcard", "name=..,location=sdcard", "name=a/b,location=sdcard",
                             "name=,location=sdcard,count=3"}) {
        PackageInfo info;
        EXPECT_FALSE(info.LoadFromRecord(CRecord(line), true)) << line;
        // Only the last line states a count, and that 3 stays in the descriptor although the
        // record is refused. The other lines give no count, so a total other than 0 could come
        // only from a look at the disk.
        EXPECT_EQ(info.TotalCount(), std::string(line).find("count=") == std::string::npos ? 0 : 3)
            << "nothing counted on disk for " << line;
        EXPECT_FALSE(info.inSelfStorage) << line;
    }
}

TEST_F(PackageInfoTest, DownloadAddresses)
{
    PackageInfo birds = Make("Birds", "sdcard", 20, 1);
    // Scale and hd are taken from the running environment, so the expected query holds for
    // whatever device the tests are set up with.
    const std::string query = "app=com.vestro.puzzle&scale=" + std::to_string(CEnviroment::Instance()->GetScale()) +
                              "&os=android&hd=" + (CEnviroment::Instance()->IsHd() ? "1" : "0");
    EXPECT_EQ(PackageInfo::GetServerQuery(), query);
    EXPECT_EQ(birds.GetUrl(),
              std::string(BuildSettings::kPackageServer) + "/vestro/file.php?name=Birds&ishd=1&" + query);
    // Two different flags appear in the address: ishd belongs to the package and changes here,
    // while hd in the query describes the device.
    birds.hd = 0;
    EXPECT_NE(birds.GetUrl().find("name=Birds&ishd=0&app="), std::string::npos);

    // An unencoded '&' would end the name and start a parameter "c". The space becomes %20, '&'
    // %26, '=' %3D and '%' %25.
    PackageInfo odd = Make("A B&c=d%", "sdcard", 1);
    EXPECT_NE(odd.GetUrl().find("name=A%20B%26c%3Dd%25&ishd="), std::string::npos) << "query values are encoded";

    birds.url = "https://cdn.example/Birds_HD.zip?x=1";
    EXPECT_EQ(birds.GetUrl(), birds.url) << "a given address is used verbatim, without the query";
    birds.url = "HTTP://cdn.example/b.zip";
    EXPECT_EQ(birds.GetUrl(), birds.url) << "the scheme's letter case does not matter";
    // Only http and https addresses pass; the last entry has no scheme at all. GetUrl() answers an
    // empty string, which callers have to treat as no download, and the list loader turns the
    // whole record down.
    for (const char* bad : {"file:///etc/passwd", "ftp://h/b.zip", "javascript:x", "//h/b.zip"}) {
        birds.url = bad;
        EXPECT_EQ(birds.GetUrl(), "") << "not downloaded from " << bad;
        PackageInfo listed;
        EXPECT_FALSE(listed.LoadFromRecord(CRecord(std::string("name=Birds,count=2,url=") + bad), false))
            << "a list record with " << bad << " is refused";
    }
}

TEST_F(PackageInfoTest, CountingAndCheckingOnDisk)
{
    MakeDir(X() + "Birds");
    // Check() answers 0 when picture 1 is missing, 1 when a later one is, and 2 when pictures 1 to
    // count are all there. Since the first picture decides about 0, nine of ten files still give
    // 0.
    PackageInfo birds = Make("Birds", "sdcard", 10);
    EXPECT_EQ(birds.Check(), 0) << "no picture 1";
    for (int n = 2; n <= 10; ++n) Touch(X() + "Birds/" + std::to_string(n) + ".jpg");
    EXPECT_EQ(birds.Check(), 0) << "picture 1 missing even though later ones exist";
    Touch(X() + "Birds/1.jpg");
    EXPECT_EQ(birds.Check(), 2) << "all ten";
    // Asserted because the checks below rest on this gap; if the file stayed, they would fail for
    // a misleading reason.
    ASSERT_EQ(::unlink((X() + "Birds/4.jpg.cpt").c_str()), 0);
    EXPECT_EQ(birds.Check(), 1) << "a gap";

    // CalcCount(pro) returns the length of the unbroken run from picture 1 and splits it into
    // count and procount. Pictures 1 to 3 stand before the gap, so pro = 2 stores 1 + 2, and pro =
    // 5 is cut to the 3 that exist, leaving count 0.
    EXPECT_EQ(birds.CalcCount(0), 3) << "the run from 1";
    EXPECT_EQ(birds.count, 3);
    EXPECT_EQ(birds.procount, 0);
    EXPECT_EQ(birds.CalcCount(2), 3);
    EXPECT_EQ(birds.count, 1);
    EXPECT_EQ(birds.procount, 2);
    EXPECT_EQ(birds.CalcCount(5), 3);
    EXPECT_EQ(birds.count, 0);
    EXPECT_EQ(birds.procount, 3);

    // The folder now holds a readable 1.jpg without its ciphered twin, so the run ends before it
    // starts.
    WriteRaw(X() + "Birds/1.jpg", std::string("plain"));
    ::unlink((X() + "Birds/1.jpg.cpt").c_str());
    EXPECT_EQ(birds.CalcCount(0), 0) << "pictures of packages count only as .cpt files";

    PackageInfo gallery = PackageInfo::GalleryPackage();
    MakeDir(X() + "OwnPicture");
    // Written raw, since Touch would add the .cpt suffix and these files would not be found.
    WriteRaw(X() + "OwnPicture/1.zjg", std::string("jpeg"));
    WriteRaw(X() + "OwnPicture/2.zjg", std::string("jpeg"));
    EXPECT_EQ(gallery.CalcCount(0), 2) << "own photos are plain .zjg files";
}

TEST_F(PackageInfoTest, NegativeOrHugeCountsAreHarmless)
{
    PackageInfo damaged = Make("Birds", "sdcard", -5);
    EXPECT_EQ(damaged.TotalCount(), 0) << "a negative count is no picture";
    EXPECT_EQ(damaged.Check(), 0);
    // Asking for a caption must not size the list by the raw count, which is -5 here; the list
    // stays empty.
    EXPECT_EQ(damaged.GetInfo(1), "");
    EXPECT_TRUE(damaged.captions.empty());
    EXPECT_EQ(damaged.GetTitle(), "Birds(0)");

    // Adding the two fields as plain int would overflow, and so would INT_MIN plus -1 further
    // down. The total therefore has to be limited without forming that sum in an int.
    damaged.count = INT_MAX;
    damaged.procount = INT_MAX;
    EXPECT_EQ(damaged.TotalCount(), 256) << "no overflow, and never more than a package holds";
    // The caption list is sized by the limited total, so it has 256 entries, and 300 lies outside
    // it although count itself is far larger.
    EXPECT_EQ(damaged.GetInfo(300), "");
    EXPECT_EQ(damaged.captions.size(), 256u);
    damaged.count = INT_MIN;
    damaged.procount = -1;
    EXPECT_EQ(damaged.TotalCount(), 0);
}

TEST_F(PackageInfoTest, CaptionsComeFromInfoXml)
{
    MakeDir(X() + "Birds");
    // The digits behind the 'p' are the picture number, and the attributes may be spread over
    // several elements. The sample also holds an entity to decode, a number above the count, and
    // an entry outside the info section.
    const std::string xml =
        "<root><info><r p1=\"Robin\" p2=\"Owl &amp; moon\"/><r p=\"none\" q3=\"no\" p4=\"Wren\" p9=\"far\"/>"
        "</info><other><r p3=\"elsewhere\"/></other></root>";
    // Sealed because the loader deciphers the .cpt file; plain XML would not be the form it
    // expects.
    ASSERT_TRUE(WriteRaw(X() + "Birds/info.xml.cpt", SealBuiltIn(xml)));
    PackageInfo birds = Make("Birds", "sdcard", 5);
    EXPECT_EQ(birds.GetInfo(1), "Robin");
    EXPECT_EQ(birds.GetInfo(2), "Owl & moon");
    EXPECT_EQ(birds.GetInfo(3), "") << "\"p\" alone, other letters and other sections set nothing";
    EXPECT_EQ(birds.GetInfo(4), "Wren");
    EXPECT_EQ(birds.GetInfo(0), "");
    EXPECT_EQ(birds.GetInfo(6), "") << "above the picture count";
    EXPECT_EQ(birds.captions.size(), 5u);

    // The first read kept five captions and skipped p9. With nine pictures the list no longer fits
    // the total, so the file is read once more and p9 finds its place.
    birds.count = 9;
    EXPECT_EQ(birds.GetInfo(9), "far") << "read again when the picture count changes";

    PackageInfo none = Make("None", "sdcard", 3);
    EXPECT_EQ(none.GetInfo(1), "") << "a missing file leaves the captions empty";
}

TEST_F(PackageInfoTest, RemovingAnOwnPhotoRenumbersTheLaterOnes)
{
    MakeDir(X() + "OwnPicture");
    // Each file contains its original number, so after the renumbering the content shows which
    // photo ended up under which name.
    for (int n = 1; n <= 5; ++n) {
        WriteRaw(X() + "OwnPicture/" + std::to_string(n) + ".zjg", "photo" + std::to_string(n));
        WriteRaw(X() + "OwnPicture/s" + std::to_string(n) + ".zjg", "small" + std::to_string(n));
    }
    PackageInfo gallery = PackageInfo::GalleryPackage();
    // Fixed here because GalleryPackage() takes hd from the device and the result should not vary
    // with it.
    gallery.hd = 1;
    // Needed before Remove(): the gallery starts with a nominal count of 1, and the valid range 1
    // to 5 is known only after counting.
    gallery.CalcCount(0);
    ASSERT_EQ(gallery.TotalCount(), 5);
    EXPECT_FALSE(gallery.Remove(0));
    EXPECT_FALSE(gallery.Remove(6));

    // Photos 3, 4 and 5 move to 2, 3 and 4, each with its small picture. The old number 5 has to
    // disappear as well, or the recount would find the last photo twice.
    ASSERT_TRUE(gallery.Remove(2));
    EXPECT_EQ(gallery.TotalCount(), 4) << "recounted";
    const char* expected[] = {"1", "3", "4", "5"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(AsText(ReadRaw(X() + "OwnPicture/" + std::to_string(n) + ".zjg")),
                  std::string("photo") + expected[n - 1]);
        EXPECT_EQ(AsText(ReadRaw(X() + "OwnPicture/s" + std::to_string(n) + ".zjg")),
                  std::string("small") + expected[n - 1]);
    }
    EXPECT_FALSE(Exists(X() + "OwnPicture/5.zjg"));
    EXPECT_FALSE(Exists(X() + "OwnPicture/s5.zjg"));

    MakeDir(X() + "Birds");
    for (int n = 1; n <= 3; ++n) Touch(X() + "Birds/" + std::to_string(n) + ".jpg");
    PackageInfo birds = Make("Birds", "sdcard", 3);
    EXPECT_FALSE(birds.Remove(1)) << "only own photos are removed this way";
    EXPECT_TRUE(Exists(X() + "Birds/1.jpg.cpt"));
}

TEST_F(PackageInfoTest, CopyingPicturesCopiesTheCipheredFiles)
{
    MakeDir(X() + "Daily");
    MakeDir(X() + "Daily2");
    WriteRaw(X() + "Daily/1.jpg.cpt", std::string("big"));
    WriteRaw(X() + "Daily/s1.jpg.cpt", std::string("small"));
    PackageInfo daily = Make("Daily", "sdcard", 1, 1);
    const PackageInfo kept = Make("Daily2", "sdcard", 0, 1);
    // The arguments are the source number, the target package and the target number. The shorter
    // form used below stays within the same package.
    ASSERT_TRUE(daily.CopyFile(1, kept, 3));
    EXPECT_EQ(AsText(ReadRaw(X() + "Daily2/3.jpg.cpt")), "big") << "raw bytes, not deciphered";
    EXPECT_EQ(AsText(ReadRaw(X() + "Daily2/s3.jpg.cpt")), "small") << "HD packages copy the small picture too";
    EXPECT_TRUE(daily.CopyFile(1, 2));
    EXPECT_TRUE(Exists(X() + "Daily/2.jpg.cpt"));
    EXPECT_FALSE(daily.CopyFile(7, kept, 4)) << "a missing picture";
    EXPECT_FALSE(Exists(X() + "Daily2/s4.jpg.cpt")) << "the small picture is not tried after a failed picture";
    // The hd of the source decides: kept still has hd = 1, yet the copy succeeds without a small
    // picture.
    daily.hd = 0;
    ::unlink((X() + "Daily/s1.jpg.cpt").c_str());
    EXPECT_TRUE(daily.CopyFile(1, kept, 5)) << "without HD the small picture is not needed";
}

TEST_F(PackageInfoTest, ClearingResumeFilesOfOnePicture)
{
    MakeDir(X() + "Birds");
    MakeDir(X() + "Birds/sub");
    // The last number in the name is the picture. "0_1_6_17.sav" also ends in "7.sav", so the
    // match has to include the underscore before the number.
    for (const char* name : {"0_1_6_7.sav", "2_0_4_7.sav", "0_1_6_17.sav", "0_1_6_7.dat", "sub/1_0_3_7.sav"})
        WriteRaw(X() + "Birds/" + name, std::string("s"));
    Make("Birds", "sdcard", 20).ClearResumeFile(7);
    EXPECT_FALSE(Exists(X() + "Birds/0_1_6_7.sav"));
    EXPECT_FALSE(Exists(X() + "Birds/2_0_4_7.sav"));
    EXPECT_TRUE(Exists(X() + "Birds/0_1_6_17.sav")) << "picture 17 is another picture";
    EXPECT_TRUE(Exists(X() + "Birds/0_1_6_7.dat"));
    EXPECT_TRUE(Exists(X() + "Birds/sub/1_0_3_7.sav")) << "subfolders are left alone";
}

TEST_F(PackageInfoTest, StorageTestAndOldRecordFile)
{
    PackageInfo birds = Make("Birds", "sdcard", 20);
    // The thumbnail serves as the sign that a package is present. The flag is worked out anew on
    // each call for a downloaded package, so it can go back from true to false once the writable
    // folder has one.
    birds.CheckInSDCard();
    EXPECT_FALSE(birds.inSelfStorage) << "no thumbnail anywhere";
    MakeDir(Old() + "Birds");
    Touch(Old() + "Birds/thumb.jpg");
    birds.CheckInSDCard();
    EXPECT_TRUE(birds.inSelfStorage) << "only the old folder has it";
    MakeDir(X() + "Birds");
    Touch(X() + "Birds/thumb.jpg");
    birds.CheckInSDCard();
    EXPECT_FALSE(birds.inSelfStorage) << "the writable folder wins";

    PackageInfo shipped = Make("Birds", "memory", 20);
    shipped.inSelfStorage = true;
    shipped.CheckInSDCard();
    EXPECT_TRUE(shipped.inSelfStorage) << "shipped packages are not tested";

    WriteRaw(Old() + "Birds/save.dat", std::string("records"));
    // X() + "Cars" does not exist yet, so the copy also has to create the folder.
    PackageInfo cars = Make("Cars", "sdcard", 3);
    MakeDir(Old() + "Cars");
    WriteRaw(Old() + "Cars/save.dat", std::string("old"));
    cars.CopyOldRecordFile();
    EXPECT_EQ(AsText(ReadRaw(X() + "Cars/save.dat")), "old") << "the save folder is made and the file copied";
    // Newer records must survive a second call, which would otherwise put the old state back over
    // them.
    WriteRaw(X() + "Cars/save.dat", std::string("new"));
    cars.CopyOldRecordFile();
    EXPECT_EQ(AsText(ReadRaw(X() + "Cars/save.dat")), "new") << "an existing record file stays";
}

TEST_F(PackageInfoTest, EqualityIgnoresStorageFlagAndCaptions)
{
    PackageInfo a = Make("Birds", "sdcard", 20, 1);
    PackageInfo b = a;
    // Both fields describe where the files lie and what was read from them, not the list entry, so
    // they must not make two entries differ.
    b.inSelfStorage = true;
    b.captions = {"x"};
    EXPECT_TRUE(a == b);
    PackageInfo c = a;
    c.url = "http://h/x.zip";
    EXPECT_TRUE(a != c);
    PackageInfo copy(b);
    EXPECT_TRUE(copy.inSelfStorage) << "copies keep every field";
    EXPECT_EQ(copy.captions.size(), 1u);
}

TEST_F(PackageInfoTest, ZipSizeListKeepsTheFirstSize)
{
    MakeDir(X() + "Info");
    // Entries are separated by commas or line ends, and the braces delimit a named section.
    ASSERT_TRUE(WriteRaw(X() + "Info/zipfilesize.txt.cpt",
                         SealBuiltIn(std::string("filesize {\nBirds=100, Cars=abc\n}\nother {\nTrains=5\n}\n"))));
    ASSERT_TRUE(
        WriteRaw(Res("zipfilesize_hd.txt.cpt"), SealBuiltIn(std::string("filesize {\nBirds=200\nShips=300\n}\n"))));
    CZipFileSizeList sizes;
    // The order of loading sets the priority: Birds is 100 here and 200 in the second file, and
    // the 100 stays. A missing file adds nothing and keeps what was loaded.
    sizes.LoadFromFile(X() + "Info/zipfilesize.txt");
    sizes.LoadFromFile("zipfilesize_hd.txt");
    sizes.LoadFromFile(X() + "Info/missing.txt");
    EXPECT_EQ(sizes.Get("Birds"), 100) << "the first file read wins";
    // The name is known, so the answer is 0; -1 is kept for names that no list contains.
    EXPECT_EQ(sizes.Get("Cars"), 0) << "a non-numeric size reads 0";
    EXPECT_EQ(sizes.Get("Ships"), 300);
    EXPECT_EQ(sizes.Get("Trains"), -1) << "keys outside \"filesize\" are ignored";
    EXPECT_EQ(sizes.Get("Nobody"), -1);

    // GetZipFileSize() asks the shared list, not the local one above, so that list has to be
    // loaded separately.
    fund::Singleton<CZipFileSizeList>::Instance()->LoadFromFile(X() + "Info/zipfilesize.txt");
    EXPECT_EQ(Make("Birds", "sdcard", 1).GetZipFileSize(), 100);
    EXPECT_EQ(Make("Planes", "sdcard", 1).GetZipFileSize(), -1);
}

}  // namespace
