// Folder listing and Help's file and folder operations.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "FilesTestSupport.h"
#include "framework/files/Dir.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"

namespace {

using namespace files_test;

// Walks the next links rather than the entry list, so the tests that compare these names also
// check that the chain is in order and ends in null.
std::vector<std::string> Names(const fund::CDir& dir)
{
    std::vector<std::string> names;
    for (const fund::CDirIterator* it = dir.GetFirst(); it != nullptr; it = it->next) names.push_back(it->name);
    return names;
}

class FilesDir : public FilesFixture {};

TEST_F(FilesDir, ListingOrder)
{
    ASSERT_EQ(Help::CreateDir(At("b")), 0);
    ASSERT_EQ(Help::CreateDir(At("A")), 0);
    // The accented name starts with byte 0xC3, which is -61 as a signed char and so sorts before
    // the ASCII letters. Capitals follow, as 'B' is 66 and 'Z' 90, and small letters start at 97.
    for (const char* f : {"a.jpg", "B.png", "Z", "\xC3\xA9t\xC3\xA9", "ab", "a"}) ASSERT_TRUE(WriteRaw(At(f), "x"));
    ASSERT_EQ(::symlink(At("a").c_str(), At("link").c_str()), 0);
    ASSERT_EQ(::symlink(At("b").c_str(), At("dirlink").c_str()), 0);
    ASSERT_TRUE(WriteRaw(At(".nomedia"), ""));

    fund::CDir dir;
    // The path is passed without its trailing slash. The 9 entries are "..", two folders and six
    // files; the two links and the hidden file are not counted.
    EXPECT_EQ(dir.Enter(dir_.path().substr(0, dir_.path().size() - 1)), 9);
    EXPECT_EQ(dir.GetPath(), dir_.path()) << "the path gains its trailing /";
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{"..", "A", "b", "\xC3\xA9t\xC3\xA9", "B.png", "Z", "a", "a.jpg", "ab"}))
        << "folders first with .. on top, then signed bytes (UTF-8 first), prefixes before longer names; "
           "no links, no hidden files";
    EXPECT_EQ(dir.GetEntries()[0].kind, fund::CDirIterator::kFolder);
    EXPECT_EQ(dir.GetEntries().back().next, nullptr);

    // The flag asks for hidden files, yet the count stays at 9, so "." does not read the folder
    // again.
    EXPECT_EQ(dir.Enter(".", true), 9) << "\".\" changes nothing";
    fund::CDir hidden;
    hidden.Enter(dir_.path(), true);
    const auto all = Names(hidden);
    EXPECT_NE(std::find(all.begin(), all.end(), ".nomedia"), all.end()) << "hidden files with showHidden";
    EXPECT_NE(std::find(all.begin(), all.end(), "."), all.end()) << "and the \".\" entry";
    // Reading a folder yields its own "..", so with hidden names shown it could appear twice.
    EXPECT_EQ(std::count(all.begin(), all.end(), ".."), 1) << "only the listing's own ..";
}

TEST_F(FilesDir, PathSteps)
{
    ASSERT_EQ(Help::CreateDir(At("DCIM")), 0);
    fund::CDir dir;
    dir.Enter(dir_.path());
    dir.Enter("DCIM");
    EXPECT_EQ(dir.GetPath(), dir_.path() + "DCIM/") << "relative names are appended";
    EXPECT_EQ(Names(dir), (std::vector<std::string>{".."}));
    dir.Enter("..");
    EXPECT_EQ(dir.GetPath(), dir_.path()) << ".. goes up one level";
    // An absolute path replaces the current one instead of being appended to it.
    dir.Enter("/tmp");
    dir.Enter("..");
    EXPECT_EQ(dir.GetPath(), "/");
    const int atRoot = dir.Count();
    // The emptiness test comes first because [0] on an empty list is undefined.
    EXPECT_TRUE(Names(dir).empty() || Names(dir)[0] != "..") << "no .. at the root";
    dir.Enter("..");
    EXPECT_EQ(dir.GetPath(), "/") << ".. from / stays at /";
    EXPECT_EQ(dir.Count(), atRoot);
    EXPECT_EQ(dir.Enter(""), 0);
    EXPECT_EQ(dir.GetPath(), "/") << "an empty name empties the listing but keeps the path";
    EXPECT_EQ(dir.Enter(nullptr), 0);

    fund::CDir missing;
    EXPECT_EQ(missing.Enter(At("not-there")), 1) << "an unreadable folder lists only ..";
    fund::CDir relativeStart;
    EXPECT_EQ(relativeStart.Enter(".."), 0) << "nothing to go up from";
}

TEST_F(FilesDir, DeleteFilesAndFolders)
{
    ASSERT_EQ(Help::CreateDir(At("saves")), 0);
    ASSERT_EQ(Help::CreateDir(At("saves")), -1) << "an existing folder gives -1";
    ASSERT_EQ(Help::CreateDir(At("saves/sub")), 0);
    // The names cover a * that matches "12", one that matches nothing, one that must not match,
    // and a match one folder down that tells the two recursion settings apart.
    for (const char* f : {"saves/12_3.sav", "saves/_3.sav", "saves/1_4.sav", "saves/sub/9_3.sav"}) {
        ASSERT_TRUE(WriteRaw(At(f), "x"));
    }
    Help::DeleteFiles(At("saves"), "*_3.sav", false);
    EXPECT_FALSE(Exists(At("saves/12_3.sav")));
    EXPECT_FALSE(Exists(At("saves/_3.sav")));
    EXPECT_TRUE(Exists(At("saves/1_4.sav")));
    EXPECT_TRUE(Exists(At("saves/sub/9_3.sav"))) << "without recursion subfolders stay untouched";
    Help::DeleteFiles(At("saves/"), "*_3.sav", true);
    EXPECT_FALSE(Exists(At("saves/sub/9_3.sav")));
    EXPECT_TRUE(Exists(At("saves/sub"))) << "folders themselves stay";

    // A folder can be removed only when it is empty, so DeleteDir has to find hidden files too.
    ASSERT_TRUE(WriteRaw(At("saves/sub/.hidden"), "x"));
    EXPECT_EQ(Help::DeleteDir(At("saves")), 0);
    EXPECT_FALSE(Exists(At("saves")));

    ASSERT_EQ(Help::CreateDir(At("linked")), 0);
    // The link leads to a real folder outside the test's own, so a delete that followed it would
    // reach files that are not part of the test.
    ASSERT_EQ(::symlink("/tmp", At("linked/l").c_str()), 0);
    EXPECT_EQ(Help::DeleteDir(At("linked")), -1) << "a link is not listed, so the folder cannot go";
    EXPECT_TRUE(Exists(At("linked/l")));

    EXPECT_EQ(Help::DelFile(At("none")), -1);
    ASSERT_TRUE(WriteRaw(At("f"), "x"));
    EXPECT_TRUE(Help::RenameFile(At("f"), At("g")));
    EXPECT_EQ(Help::DelFile(At("g")), 0);
}

TEST_F(FilesDir, CopiesAndPaths)
{
    ASSERT_TRUE(WriteRaw(At("empty"), ""));
    // An empty source counts as a failed copy, the same result as a missing one, and this holds
    // for both copy functions.
    EXPECT_FALSE(Help::CopyFile(At("empty"), At("target")));
    EXPECT_FALSE(Exists(At("target"))) << "an empty source creates no target";
    EXPECT_FALSE(Help::CopyFileDirect(At("empty"), At("target")));
    EXPECT_FALSE(Help::CopyFile(At("missing"), At("target")));

    ASSERT_TRUE(WriteRaw(At("old.dat"), "v1"));
    // The bare name "old.dat" can be found only after the folder has joined the search paths; the
    // target is still given as a full path.
    ve::FileUtils::getInstance()->addSearchPath(dir_.path());
    ASSERT_TRUE(Help::CopyFileDirect("old.dat", At("copy.dat"))) << "bare names go through the search paths";
    Bytes raw;
    ASSERT_TRUE(ReadRaw(At("copy.dat"), raw));
    EXPECT_EQ(ToText(raw), "v1");
    EXPECT_TRUE(Help::FileExist("old.dat"));

    ve::FileUtils::getInstance()->setWritablePath(dir_.path());
    EXPECT_EQ(Help::GetWritePath(), dir_.path());
    EXPECT_EQ(Help::GetWriteFileName("x"), dir_.path() + "x");
    EXPECT_EQ(Help::GetRealFileName("old.dat"), dir_.path() + "old.dat");

    // An earlier installation's file: <external>/<package>/name into the writable folder.
    ASSERT_EQ(Help::CreateDir(At("ext")), 0);
    ASSERT_EQ(Help::CreateDir(At("ext/com.p")), 0);
    ASSERT_EQ(Help::CreateDir(At("wr")), 0);
    ASSERT_TRUE(WriteRaw(At("ext/com.p/save.dat"), "old-install"));
    // With these arguments the source is ext/com.p/save.dat and the target is wr/save.dat. The
    // folders and the old file are made first so that the copy has both ends in place.
    CEnviroment::Instance()->Init(At("ext").c_str(), At("wr").c_str(), "com.p", "", "com.p", "en");
    EXPECT_EQ(Help::GetExternalWritableFileName("save.dat"), At("wr/save.dat"));
    EXPECT_TRUE(Help::CopyOldFile("save.dat"));
    ASSERT_TRUE(ReadRaw(At("wr/save.dat"), raw));
    EXPECT_EQ(ToText(raw), "old-install");
    EXPECT_TRUE(Exists(At("ext/com.p/save.dat"))) << "the source stays";
    // False here also means that there was nothing to do, so a caller can't take it as proof that
    // the file is missing.
    EXPECT_FALSE(Help::CopyOldFile("save.dat")) << "nothing happens once the target exists";
    // Clears the shared environment, which would otherwise keep pointing into a temporary folder
    // that is about to be removed.
    CEnviroment::Instance()->Init("", "", "", "", "", "");
}

}  // namespace
