// Byte streams, the file streams and whole-file atomic writes.
#include <gtest/gtest.h>

#include "FilesTestSupport.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"
#include "framework/files/MemoryStream.h"

namespace {

using namespace files_test;

// Reading, writing and seeking share one position. The counts returned tell how much was really
// moved, and the state flag is left for the caller to set.
TEST(FilesMemoryStream, ReadWriteAndPosition)
{
    MemoryStream s("abcdef", 6);
    char buf[16] = {};
    EXPECT_EQ(s.Read(buf, 4), 4);
    EXPECT_EQ(s.Read(buf, 10), 2) << "only the rest is copied";
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(s.Read(buf, 1), 0) << "nothing at the end";
    EXPECT_EQ(s.Pos(), 6) << "the position stays at the size";
    EXPECT_EQ(s.Read(buf, 0), 0);
    EXPECT_TRUE(s.GetState()) << "reads never touch the flag";

    // From position 4 the three bytes overwrite e and f and add one more: 4 + 3 = 7, one past the
    // old size of 6.
    ASSERT_TRUE(s.SetPos(4));
    EXPECT_EQ(s.Write("XYZ", 3), 3);
    EXPECT_EQ(s.Size(), 7) << "the buffer grows only by the part past the end";
    EXPECT_EQ(std::string(s.GetBuf(), static_cast<size_t>(s.GetBufLen())), "abcdXYZ");
    EXPECT_EQ(s.Write("q", 0), 0);
    EXPECT_EQ(s.Write("q", -2), -2) << "non-positive counts do nothing and come back";
    EXPECT_EQ(s.Size(), 7);

    EXPECT_TRUE(s.SetPos(7)) << "the size itself is a valid position";
    EXPECT_FALSE(s.SetPos(8));
    EXPECT_FALSE(s.SetPos(-1));
    EXPECT_EQ(s.Pos(), 7) << "failed SetPos keeps the position";
    // Beg and End return the stream, so that a call can be chained onto the move.
    EXPECT_EQ(s.Beg()->Pos(), 0);
    EXPECT_EQ(s.End()->Pos(), 7);
    s.SetState(false);
    EXPECT_FALSE(s.GetState());
}

class FilesStreams : public FilesFixture {};

TEST_F(FilesStreams, EmptyOutputIsTheEightByteFrameReadBackEmpty)
{
    const std::string path = At("resume");
    {
        // The inner block matters: the file is written when the stream is destroyed, and that has
        // to happen before it is read below. It appears even though Write was not called.
        OFileStream out(path.c_str(), "key", 3);
    }
    Bytes raw;
    ASSERT_TRUE(ReadRaw(path, raw));
    EXPECT_EQ(raw.size(), 8u) << "the frame of the empty text";
    IFileStream in(path.c_str(), "key", 3);
    EXPECT_EQ(in.Size(), 0);
    EXPECT_TRUE(in.GetState()) << "an empty stream is still good until a read comes short";
}

TEST_F(FilesStreams, EncipheredRoundTripAndForeignKey)
{
    const std::string path = At("ip.0");
    {
        OFileStream out(path.c_str());  // the user-identifier key
        out.Write("record-bytes", 12);
    }
    IFileStream same(path.c_str());
    ASSERT_EQ(same.Size(), 12);
    EXPECT_EQ(std::string(same.GetBuf(), 12), "record-bytes");

    IFileStream other(path.c_str(), "another", 7);
    EXPECT_EQ(other.Size(), 0) << "a file under another key reads as empty";
    int value = 0;
    // Read merely reports how much it copied. Turning a short count into a failed state is up to
    // the code that reads a typed value.
    if (other.Read(&value, 4) < 4) other.SetState(false);
    EXPECT_FALSE(other.GetState()) << "the first typed read comes short and fails the stream";

    IFileStream missing(At("nothing").c_str());
    EXPECT_EQ(missing.Size(), 0);
}

TEST_F(FilesStreams, PlainStreamsKeepBytesAsTheyAre)
{
    const std::string path = At("options.dat");
    {
        OFStream out(path.c_str());
        // The zero in the middle shows that the count decides the length, not a terminator.
        out.Write("\x01\x00\x02", 3);
    }
    Bytes raw;
    ASSERT_TRUE(ReadRaw(path, raw));
    EXPECT_EQ(raw, (Bytes{1, 0, 2}));
    IFStream in(path.c_str());
    ASSERT_EQ(in.Size(), 3);
    EXPECT_EQ(in.GetBuf()[2], 2);
    IFStream missing(At("none.dat").c_str());
    EXPECT_EQ(missing.Size(), 0);
    EXPECT_TRUE(missing.GetState());
}

TEST_F(FilesStreams, InterruptedSaveLeavesTheOldFileReadable)
{
    const std::string path = At("save.dat");
    {
        OFileStream out(path.c_str(), "k", 1);
        out.Write("old content", 11);
    }
    size_t seenSize = 0;
    // The hook answers with the number of bytes that may still be written, or -1 for no limit. It
    // holds path and seenSize by reference, so it must be removed before they go out of scope.
    Help::SetWriteFaultHook([&](const std::string& target, size_t size) -> long {
        seenSize = size;
        return target == path ? 5 : -1;  // the disk gives out after five bytes
    });
    {
        OFileStream out(path.c_str(), "k", 1);
        out.Write("new content that is longer", 26);
    }
    {
        // The plain stream is held to the same rule: had it opened the target directly, the old
        // content would be lost.
        OFStream plain(path.c_str());
        plain.Write("overwrite", 9);
    }
    EXPECT_FALSE(Help::WriteFileAtomically(path, "abcdefgh", 8)) << "the failed write is reported";
    // Also needed for the last write of this test, which is meant to succeed.
    Help::SetWriteFaultHook(nullptr);

    // The hook ran last for the direct call with its 8 bytes, which replaced the sizes seen for
    // the two streams.
    EXPECT_EQ(seenSize, 8u);
    IFileStream in(path.c_str(), "k", 1);
    ASSERT_EQ(in.Size(), 11) << "the previous save is still there, whole";
    EXPECT_EQ(std::string(in.GetBuf(), 11), "old content");
    EXPECT_FALSE(Exists(path + ".tmp")) << "no temporary file is left behind";

    EXPECT_TRUE(Help::WriteFileAtomically(path, "abc", 3));
    Bytes raw;
    ASSERT_TRUE(ReadRaw(path, raw));
    EXPECT_EQ(ToText(raw), "abc") << "a normal write replaces the file";
}

// Missing folders are not created, and an empty name is reported as a failure too.
TEST_F(FilesStreams, WriteIntoMissingFolderFails)
{
    EXPECT_FALSE(Help::WriteFileAtomically(At("no/such/folder/file"), "x", 1));
    EXPECT_FALSE(Help::WriteFileAtomically("", "x", 1));
}

}  // namespace
