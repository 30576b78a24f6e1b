/*
 * Checks how CGOptions keeps its settings in a small binary file, by loading bytes written by hand
 * and by comparing saved files byte for byte. An options object is first bound to a file name,
 * then loaded; getters answer from memory, and a toggle marks a change as pending. Save writes
 * only when a change is pending and clears the mark only if the write succeeds. The last test uses
 * the shared instance instead and checks that the layout queries of Globaldef follow its
 * orientation.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CGOptions.h"
#include "framework/platform/Globaldef.h"
#include "tests/data/DataTestSupport.h"

using data_test::ByteBuilder;
using data_test::Bytes;

namespace {

class Options : public data_test::DataFixture {
protected:
    // Options bound to "options.dat" in the test's writable folder.
    void Bind(CGOptions& options) { options.SetFileName("options.dat"); }
};

}  // namespace

TEST_F(Options, FreshInstallHasTheDefaultsAndWritesNothing)
{
    CGOptions options;
    Bind(options);
    EXPECT_EQ(options.GetFileName(), At("options.dat"));
    // A missing file makes Load return false but leaves the defaults usable, so a caller need not
    // treat it as an error.
    EXPECT_FALSE(options.Load()) << "no file";
    EXPECT_TRUE(options.GetMusic());
    EXPECT_TRUE(options.GetSoundFx());
    EXPECT_FALSE(options.GetLandscapeMode()) << "portrait by default";
    EXPECT_EQ(options.GetMusicUrl(), "");
    // Save returns false here because there was nothing to write, and also when a write fails.
    // IsChanged tells the two apart: it stays true after a failure.
    EXPECT_FALSE(options.Save()) << "nothing changed";
    EXPECT_FALSE(data_test::Exists(At("options.dat")));
}

TEST_F(Options, HandMadeFileRoundTrips)
{
    // Four one-byte flags come first, in the order music, sound, fit, landscape, followed by the
    // url. The values here are off, on, off, on.
    const Bytes fixture = ByteBuilder().I8(0).I8(1).I8(0).I8(1).Text("/music/a b.mp3").Get();
    ASSERT_TRUE(data_test::WriteRaw(At("options.dat"), fixture));
    CGOptions options;
    Bind(options);
    ASSERT_TRUE(options.Load());
    EXPECT_FALSE(options.GetMusic());
    EXPECT_TRUE(options.GetSoundFx());
    EXPECT_TRUE(options.GetFitForScreen()) << "always on, whatever the file's third byte";
    EXPECT_TRUE(options.GetLandscapeMode());
    EXPECT_EQ(options.GetMusicUrl(), "/music/a b.mp3");

    options.ToggleSoundFx();
    options.ToggleSoundFx();
    EXPECT_TRUE(options.IsChanged()) << "two toggles still leave a change pending";
    // The file is emptied first, so the comparison below can only succeed if Save wrote every byte
    // again.
    ASSERT_TRUE(data_test::WriteRaw(At("options.dat"), Bytes()));
    EXPECT_TRUE(options.Save());
    EXPECT_FALSE(options.IsChanged());
    EXPECT_EQ(data_test::ReadRaw(At("options.dat")), fixture) << "the stored fit flag is written back as read";
}

TEST_F(Options, ShortOrDamagedFilesKeepTheFieldsNotRead)
{
    struct Case {
        const char* what;
        Bytes bytes;
        bool landscape;
    };
    // Fields are read in file order until one fails. The 65535 row carries all the bytes it
    // announces, so it is the url that is refused and not a short file; the next row announces 10
    // bytes and has 2. With only two flags present, landscape is not reached and keeps its
    // portrait default.
    const Case cases[] = {
        {"only the four flags", ByteBuilder().I8(1).I8(0).I8(1).I8(1).Get(), true},
        {"a url length of 65535", ByteBuilder().I8(1).I8(0).I8(1).I8(1).I32(65535).Zeros(65535).Get(), true},
        {"a url cut short", ByteBuilder().I8(1).I8(0).I8(1).I8(1).I32(10).Raw({'a', 'b'}).Get(), true},
        {"cut inside the flags", ByteBuilder().I8(1).I8(0).Get(), false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(data_test::WriteRaw(At("options.dat"), c.bytes));
        // A new object per case is needed, since fields that are not read keep their earlier
        // values.
        CGOptions options;
        Bind(options);
        EXPECT_FALSE(options.Load()) << c.what;
        // Sound is on by default and 0 in each file, so false proves that the byte was taken over
        // although Load reported failure.
        EXPECT_FALSE(options.GetSoundFx()) << c.what << ": the flag read before the failure stays";
        EXPECT_EQ(options.GetLandscapeMode(), c.landscape) << c.what;
        EXPECT_EQ(options.GetMusicUrl(), "") << c.what << ": the default music stays";
    }
}

TEST_F(Options, FailedWriteKeepsTheChangeAndTheOldFile)
{
    CGOptions options;
    Bind(options);
    options.ToggleLandscapeMode();
    ASSERT_TRUE(options.Save());
    const Bytes first = data_test::ReadRaw(At("options.dat"));

    options.ToggleSoundFx();
    // The hook makes the write stop after 3 bytes, less than the four flags alone need. It is not
    // tied to one options object and stays in force until it is set back to nullptr.
    Help::SetWriteFaultHook([](const std::string&, size_t) { return 3L; });
    EXPECT_FALSE(options.Save()) << "a write that fails midway is reported";
    EXPECT_TRUE(options.IsChanged()) << "the option is not lost";
    EXPECT_EQ(data_test::ReadRaw(At("options.dat")), first) << "the old file is still whole";

    // A second object sees only what is on disk, as a new start would.
    CGOptions reread;
    Bind(reread);
    ASSERT_TRUE(reread.Load());
    EXPECT_TRUE(reread.GetLandscapeMode());
    EXPECT_TRUE(reread.GetSoundFx()) << "the old file knows nothing of the failed change";

    Help::SetWriteFaultHook(nullptr);
    // No new toggle is needed: the mark left by the failed save is enough to make this one write.
    EXPECT_TRUE(options.Save()) << "the next save writes the pending change";
    ASSERT_TRUE(reread.Load());
    EXPECT_FALSE(reread.GetSoundFx());
}

TEST_F(Options, LayoutConstantsFollowTheOptionBeforeAnythingAskedForIt)
{
    // The platform may report the screen size first: the very first layout
    // query must already see the stored orientation (here the portrait default
    // of a fresh install), not a landscape guess.
    const float centreX = Globaldef::PosCenter().x;
    // Instance() is called only after the layout query. The other way round, the options would
    // already exist and the first query would prove nothing.
    CGOptions* options = CGOptions::Instance();
    EXPECT_EQ(centreX, options->GetLandscapeMode() ? 480.0f : 320.0f)
        << "the first query answers with the option's orientation";
    // Two rounds switch the orientation and switch it back, so both directions are checked and the
    // shared instance ends with the orientation it began with.
    for (int i = 0; i < 2; ++i) {
        options->ToggleLandscapeMode();
        EXPECT_EQ(Globaldef::IsLandscape(), options->GetLandscapeMode()) << "every query reads the option anew";
    }
}
