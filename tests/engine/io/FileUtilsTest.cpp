/*
 * Runs the shared file utilities against real files in a temporary folder: name lookup through
 * search paths, the read hook, reads from several threads, and plain folder and file operations.
 * The lookup and read cases write their files by absolute path, point the assets root at them, and
 * then check what relative names resolve to. The utilities are one shared object, so state set by
 * one case would reach the next without the resets in the fixture.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileUtils.h"
#include "tests/support/TempDir.h"

using namespace ve;

namespace {

/** A fresh folder tree for each case; the file utilities are reset around it. */
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { fu->reset(); }
    // Hooks installed by the cases capture locals of the test body by reference, so none may be
    // called once the body has ended.
    void TearDown() override { fu->reset(); }
    // Joins root and rel without adding a separator, so root has to end with one for the file to
    // land inside the folder.
    void write(const std::string& rel, const std::string& text)
    {
        std::string path = root + rel;
        fu->createDirectory(path.substr(0, path.rfind('/')));
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    FileUtils* fu = FileUtils::getInstance();
    testsupport::TempDir dir;
    // Must stay below dir: members are initialised in declaration order, and this one calls
    // dir.path().
    const std::string root = dir.path();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheAssetsRoot)
{
    write("assets/a.txt", "root");
    write("assets/first/a.txt", "first");
    write("assets/second/a.txt", "second");
    write("assets/second/b.txt", "second-b");
    write("abs/c.txt", "abs");
    fu->setAssetsRoot(root + "assets");
    fu->addSearchPath("first");
    fu->addSearchPath("second/");
    fu->addSearchPath(root + "abs");
    fu->addSearchPath("first");  // listed already
    // Entries gain a trailing slash, relative ones stay relative, and the repeated "first" neither
    // adds an entry nor moves the old one.
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"first/", "second/", root + "abs/"}));

    EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "assets/first/a.txt") << "the first search path wins";
    EXPECT_EQ(fu->fullPathForFilename("b.txt"), root + "assets/second/b.txt");
    EXPECT_EQ(fu->fullPathForFilename("c.txt"), root + "abs/c.txt") << "absolute search paths stand as they are";
    EXPECT_EQ(fu->fullPathForFilename(root + "assets/a.txt"), root + "assets/a.txt");
    EXPECT_EQ(fu->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(fu->fullPathForFilename(root + "missing.txt"), "");
    EXPECT_EQ(fu->fullPathForFilename("first"), "") << "a folder is not a file";
    fu->setSearchPaths({});
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "root") << "the assets root comes last";
    EXPECT_TRUE(fu->isDirectoryExist("second"));
}

TEST_F(FileUtilsTest, ReadHookSeesTheResolvedPathAndMayRewriteOrRefuse)
{
    write("x.bin", "abc");
    write("bad.cpt", "zzz");
    fu->setAssetsRoot(root);
    std::vector<std::string> seen;
    fu->setReadHook([&seen](const std::string& path, std::vector<unsigned char>& bytes) {
        seen.push_back(path);
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".cpt") == 0) return false;
        // 'a' is 97 and 'A' is 65, so "abc" becomes "ABC" in the very buffer the caller receives.
        for (auto& b : bytes) b = static_cast<unsigned char>(b - 32);  // upper-case
        return true;
    });
    std::vector<unsigned char> out;
    EXPECT_TRUE(fu->getContents("x.bin", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "ABC");
    EXPECT_EQ(fu->getStringFromFile("x.bin"), "ABC") << "every whole-file read goes through the hook";
    // Filled beforehand, so that the emptiness check below proves the failed read cleared it.
    out.assign(5, 'q');
    EXPECT_FALSE(fu->getContents("bad.cpt", out)) << "a refusing hook fails the read";
    EXPECT_TRUE(out.empty()) << "and leaves no bytes";
    EXPECT_TRUE(fu->getDataFromFile("bad.cpt").empty());
    EXPECT_FALSE(fu->getContents("nope.bin", out));
    EXPECT_EQ(seen.front(), root + "x.bin");
    // Two reads of x.bin and two of bad.cpt make four; refused reads count because the path is
    // recorded before the refusal.
    EXPECT_EQ(seen.size(), 4u) << "the hook is not called for missing files";
}

TEST_F(FileUtilsTest, ReadsFromLoaderThreadsGoThroughTheHook)
{
    write("t.txt", "payload");
    fu->setAssetsRoot(root);
    // Atomic because the hook runs on the reading threads, several of them at once.
    std::atomic<int> hooked{0};
    fu->setReadHook([&hooked](const std::string&, std::vector<unsigned char>&) {
        ++hooked;
        return true;
    });
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 25; ++k)
                if (fu->getStringFromFile("t.txt") == "payload") ++good;
        });
    for (auto& t : threads) t.join();
    // 4 threads times 25 reads, with exactly one hook call for each read.
    EXPECT_EQ(good.load(), 100);
    EXPECT_EQ(hooked.load(), 100);
}

TEST_F(FileUtilsTest, FolderAndFileOperations)
{
    std::string deep = root + "w/x/y";
    EXPECT_TRUE(fu->createDirectory(deep)) << "missing parents are created";
    EXPECT_TRUE(fu->isDirectoryExist(deep));
    EXPECT_TRUE(fu->writeStringToFile("12345", deep + "/f"));
    EXPECT_EQ(fu->getFileSize(deep + "/f"), 5);
    EXPECT_TRUE(fu->renameFile(deep + "/f", deep + "/g"));
    EXPECT_FALSE(fu->isFileExist(deep + "/f"));
    EXPECT_EQ(fu->getStringFromFile(deep + "/g"), "12345");
    EXPECT_TRUE(fu->removeFile(deep + "/g"));
    EXPECT_FALSE(fu->removeFile(deep + "/g"));
    // A missing file gives -1, which no real length can be.
    EXPECT_EQ(fu->getFileSize(deep + "/g"), -1);

    EXPECT_EQ(fu->getWritablePath(), "./") << "unset writable path";
    fu->setWritablePath(root + "w");
    EXPECT_EQ(fu->getWritablePath(), root + "w/");
    fu->setPopupNotify(false);
    EXPECT_FALSE(fu->isPopupNotify());
}

}  // namespace
