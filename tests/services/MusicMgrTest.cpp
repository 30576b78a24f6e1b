#include <gtest/gtest.h>

#include <string>

#include "services/CMusicMgr.h"
#include "tests/data/DataTestSupport.h"

using data_test::ByteBuilder;
using data_test::Bytes;

namespace {

const std::string kRec = CMusicMgr::kRecordSeparator;
const std::string kField = CMusicMgr::kFieldSeparator;

std::string Record(const std::string& title, const std::string& detail, const std::string& path)
{
    return title + kField + detail + kField + path;
}

class MusicList : public data_test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        list_.SetFileName("musiclist.dat");
    }
    // The file's plain content: count, then the framed text.
    Bytes Plain(int32_t count, const std::string& text) { return ByteBuilder().I32(count).Text(text).Get(); }
    Bytes FilePlain() { return data_test::Deciphered(data_test::ReadRaw(At("musiclist.dat"))); }

    CMusicMgr list_;
};

}  // namespace

TEST_F(MusicList, AnswerBecomesTracksAndIsSavedAsReceived)
{
    const std::string text = Record("One", "Artist A", "/m/one.mp3") + kRec + Record("Two", "Artist B", "/m/two.mp3");
    ASSERT_TRUE(list_.Load(2, text));
    ASSERT_EQ(list_.Size(), 2);
    EXPECT_EQ(list_.At(0)->GetDisplayString(), "One - Artist A");
    EXPECT_EQ(list_.At(1)->GetPath(), "/m/two.mp3");
    EXPECT_EQ(list_.GetIndex("/m/two.mp3"), 1);
    EXPECT_EQ(list_.Get("/m/one.mp3"), list_.At(0));
    EXPECT_EQ(list_.GetIndex("/m/none.mp3"), -1);
    EXPECT_EQ(list_.At(-1), nullptr);
    EXPECT_EQ(list_.At(list_.Size()), nullptr);
    EXPECT_EQ(FilePlain(), Plain(2, text)) << "the file holds the count and the text as received";

    const Bytes before = data_test::ReadRaw(At("musiclist.dat"));
    EXPECT_FALSE(list_.Load(3, text)) << "a count that does not match is refused";
    EXPECT_EQ(list_.Size(), 0) << "and leaves the list empty";
    EXPECT_EQ(data_test::ReadRaw(At("musiclist.dat")), before) << "the file is untouched";
}

TEST_F(MusicList, RecordsAreTrimmedSkippedOrNamedUnknown)
{
    const std::string text = Record("", "d1", "/a.mp3") + kRec +                                 // no title
                             Record("t2", "d2", "") + kRec +                                     // no path: skipped
                             "x" + kField + "/b.mp3" + kRec +                                    // two fields: skipped
                             Record("a", "b", "c") + kField + "d" + kRec +                       // four fields: skipped
                             " \t t5\r\n" + kField + "\n d5 " + kField + "  /c d.mp3\t" + kRec;  // trailing separator
    ASSERT_TRUE(list_.Load(5, text))
        << "skipped records still count; the empty piece behind the last separator does not";
    ASSERT_EQ(list_.Size(), 2);
    EXPECT_EQ(list_.At(0)->GetTitle(), "Unknown");
    EXPECT_EQ(list_.At(1)->GetTitle(), "t5");
    EXPECT_EQ(list_.At(1)->GetDetail(), "d5");
    EXPECT_EQ(list_.At(1)->GetPath(), "/c d.mp3") << "inner blanks stay";

    const auto pieces = CMusicMgr::Split("A" + kRec + kRec + "B", kRec);
    EXPECT_EQ(pieces, (std::vector<std::string>{"A", "", "B"})) << "empty pieces between separators are kept";
    EXPECT_EQ(CMusicMgr::Split("", kRec).size(), 0u);
    EXPECT_EQ(CMusicMgr::Split("A" + kRec, kRec).size(), 1u);
}

TEST_F(MusicList, EmptyAnswerIsAcceptedAndSaved)
{
    ASSERT_TRUE(list_.Load(0, ""));
    EXPECT_EQ(list_.Size(), 0);
    EXPECT_EQ(FilePlain(), Plain(0, ""));
}

TEST_F(MusicList, HandMadeFileLoadsAndDamagedOnesGiveAnEmptyList)
{
    const std::string text = Record("Song", "Band", "/s.mp3");
    const Bytes good = data_test::Enciphered(Plain(1, text));
    ASSERT_TRUE(data_test::WriteRaw(At("musiclist.dat"), good));
    ASSERT_TRUE(list_.Load());
    ASSERT_EQ(list_.Size(), 1);
    EXPECT_EQ(list_.At(0)->GetPath(), "/s.mp3");
    EXPECT_EQ(data_test::ReadRaw(At("musiclist.dat")), good) << "reading writes the same content back";

    Bytes flipped = good;
    flipped[3] ^= 0x10;
    const Bytes cut(good.begin(), good.end() - 8);
    const Bytes foreign = data_test::Enciphered(Plain(1, text), "otherkey", 8);
    const Bytes longLength = data_test::Enciphered(ByteBuilder().I32(1).I32(65535).Zeros(65535).Get());
    for (const Bytes& bad : {flipped, cut, foreign, longLength}) {
        ASSERT_TRUE(data_test::WriteRaw(At("musiclist.dat"), bad));
        CMusicMgr other;
        other.SetFileName("musiclist.dat");
        EXPECT_FALSE(other.Load()) << "a damaged, cut or foreign file is not read";
        EXPECT_EQ(other.Size(), 0);
    }
    CMusicMgr none;
    none.SetFileName("missing.dat");
    EXPECT_FALSE(none.Load()) << "no file";
}

TEST_F(MusicList, AnswerTooLongToReadBackLeavesAnEmptyListForTheNextStart)
{
    ASSERT_TRUE(list_.Load(1, Record("a", "b", "/a.mp3")));

    const std::string longPath = "/" + std::string(70000, 'p');
    ASSERT_TRUE(list_.Load(1, Record("Long", "x", longPath))) << "the answer itself is accepted";
    EXPECT_EQ(list_.Size(), 1);
    EXPECT_EQ(FilePlain(), Plain(0, "")) << "the old scan is replaced by an empty list, never kept";
    CMusicMgr next;
    next.SetFileName("musiclist.dat");
    EXPECT_TRUE(next.Load()) << "the next start reads the empty list";
    EXPECT_EQ(next.Size(), 0) << "no track of the old scan comes back";
}

TEST_F(MusicList, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(list_.Load(1, Record("a", "b", "/a.mp3")));
    const Bytes before = data_test::ReadRaw(At("musiclist.dat"));
    Help::SetWriteFaultHook([](const std::string&, size_t size) { return static_cast<long>(size - 1); });
    EXPECT_FALSE(list_.Save(1, Record("c", "d", "/c.mp3")));
    EXPECT_EQ(data_test::ReadRaw(At("musiclist.dat")), before) << "the old list is still whole";
}
