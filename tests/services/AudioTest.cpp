/*
 * Runs the music player, the options and the device track list together against real sound files
 * in a temporary folder. Changing an option acts on the player at once, and the tests read the
 * result back from the audio engine or from the captured platform commands. Time moves only when a
 * test advances the engine, and a following track needs a director frame to start. Player, options
 * and list outlive each test, so the fixture resets them first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/Platform.h"
#include "services/CAudio.h"
#include "services/CMusicMgr.h"
#include "tests/data/DataTestSupport.h"

using data_test::ByteBuilder;
using data_test::Bytes;

namespace {

// A mono 16-bit WAV of the given length in seconds (silence).
Bytes Wav(double seconds)
{
    // For 0.2 seconds this gives 8820 frames, and at two bytes each 17640 bytes of data.
    const int32_t frames = static_cast<int32_t>(seconds * 44100);
    const int32_t data = frames * 2;
    // The size after RIFF counts everything behind it: 36 header bytes plus the data, 17676 for
    // 0.2 seconds. The rate of 88200 bytes per second is 44100 frames of 2 bytes.
    return ByteBuilder()
        .Raw({'R', 'I', 'F', 'F'})
        .I32(36 + data)
        .Raw({'W', 'A', 'V', 'E'})
        .Raw({'f', 'm', 't', ' '})
        .I32(16)
        .I16(1)
        .I16(1)
        .I32(44100)
        .I32(88200)
        .I16(2)
        .I16(16)
        .Raw({'d', 'a', 't', 'a'})
        .I32(data)
        .Zeros(static_cast<size_t>(data))
        .Get();
}

// The player and its options are process-wide: each test puts them into a
// known state (music and effects on, default choice, nothing playing) over a
// folder holding the default track and three device tracks.
class Audio : public data_test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Lets the player find background1.mp3 and click.wav by bare name.
        ve::FileUtils::getInstance()->addSearchPath(dir_.path());
        ASSERT_TRUE(data_test::WriteRaw(At("background1.mp3"), Wav(0.2)));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(data_test::WriteRaw(Track(i), Wav(0.2)));
        ve::platform::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            if (title == "@cmd@") commands_.push_back(text);
        });
        ve::AudioEngine::end();
        CGOptions* options = CGOptions::Instance();
        // The options can only be toggled here, so each is read first and switched only when it is
        // off.
        if (!options->GetMusic()) options->ToggleMusic();
        if (!options->GetSoundFx()) options->ToggleSoundFx();
        // Choosing music can start playback, so the player is switched off after this and again
        // after the empty track.
        options->SetMusicUrl("");
        CAudio::Instance()->TurnMusic(false);
        CAudio::Instance()->SetMusicVol(50);
        CAudio::Instance()->PlayMusic("", false);  // forget the current track (nothing plays)
        CAudio::Instance()->TurnMusic(false);
        SetTracks(3);
        CGStorageData::Instance()->Statistics().SetMusicCycle(0);
        // Must come last, since the toggles above can send mute commands of their own.
        commands_.clear();
    }
    void TearDown() override
    {
        ve::AudioEngine::end();
        // The handler holds a pointer to this fixture and must not outlive it.
        ve::platform::setMessageBoxHandler(nullptr);
        DataFixture::TearDown();
    }

    std::string Track(int i) const { return At("t" + std::to_string(i) + ".wav"); }
    // The device list holds tracks 0 to n - 1.
    void SetTracks(int n)
    {
        // One record is title, "d" and path with field separators between them; record separators
        // stand only between records. With n = 0 the text is empty, which gives an empty list.
        std::string text;
        for (int i = 0; i < n; ++i) {
            if (i > 0) text += CMusicMgr::kRecordSeparator;
            text += "T" + std::to_string(i) + CMusicMgr::kFieldSeparator + "d" + CMusicMgr::kFieldSeparator + Track(i);
        }
        CMusicMgr::Instance()->SetFileName("musiclist.dat");
        ASSERT_TRUE(CMusicMgr::Instance()->Load(n, text));
    }
    // Plays the current track to its end and runs the next frame, where the
    // finish callback's choice starts.
    void FinishTrack()
    {
        // Half a second is well past the 0.2 seconds of a track, so an unlooped one has surely
        // ended.
        ve::AudioEngine::advance(0.5);
        ve::Director::getInstance()->mainLoop(0.016f);
    }
    // Gives -1 when no music is playing.
    int Playing() const { return CAudio::Instance()->GetMusicSound(); }

    std::vector<std::string> commands_;
};

}  // namespace

TEST_F(Audio, ModeTableMatchesExactBytesOnly)
{
    struct Case {
        std::string choice;
        CAudio::MusicMode mode;
    };
    // A different case or a trailing space is enough to turn a mode name into an ordinary track
    // path.
    const Case cases[] = {
        {"@shuffle@", CAudio::kModeShuffle}, {"@random@", CAudio::kModeRandom}, {"", CAudio::kModeDefault},
        {"@Shuffle@", CAudio::kModeTrack},   {"@random@ ", CAudio::kModeTrack}, {"/m/a.mp3", CAudio::kModeTrack},
    };
    for (const Case& c : cases) EXPECT_EQ(CAudio::ModeOf(c.choice), c.mode) << "choice \"" << c.choice << "\"";
    EXPECT_STREQ(CAudio::kModes[2].title, "Default - Korvo");
}

TEST_F(Audio, DefaultChoicePlaysTheDefaultTrackLoopedAtMusicVolume)
{
    CAudio::Instance()->StartMusic();
    EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), "background1.mp3");
    ASSERT_NE(Playing(), -1) << "the default track plays";
    EXPECT_TRUE(ve::AudioEngine::isLoop(Playing()));
    EXPECT_FLOAT_EQ(ve::AudioEngine::getVolume(Playing()), 0.5f) << "music volume 50 is engine volume 0.5";
    // Sound ids tell a restart from a sound that goes on: the same id after the end of the track
    // means it was looped, not started anew.
    const int id = Playing();
    FinishTrack();
    EXPECT_EQ(Playing(), id) << "a looped track never finishes, so nothing new starts";

    CAudio::Instance()->SetMusicVol(20);
    EXPECT_FLOAT_EQ(ve::AudioEngine::getVolume(Playing()), 0.2f) << "the volume applies to the playing track";
}

TEST_F(Audio, ShuffleCyclesThroughTheListFromTheStoredPosition)
{
    CStatistics& stats = CGStorageData::Instance()->Statistics();
    // Three tracks allow positions 0 to 2, so one value lies above the range and one below; both
    // must fall back to the first track.
    for (int stored : {5, -2}) {
        // Has to be set before the choice, because choosing shuffle takes a track straight away.
        stats.SetMusicCycle(stored);
        CGOptions::Instance()->SetMusicUrl("@shuffle@");
        EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), Track(0))
            << "stored position " << stored << " is out of range";
        // The stored value is the position of the next track, not of the one playing.
        EXPECT_EQ(stats.MusicCycle(), 1) << "the position advances";
        EXPECT_FALSE(ve::AudioEngine::isLoop(Playing()));
        FinishTrack();
        EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), Track(1)) << "the next track follows at the end";
        // Two more ends lead from track 1 to track 2 and then round to track 0.
        FinishTrack();
        FinishTrack();
        EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), Track(0)) << "the cycle starts again at the first";
        // Choosing the same mode twice in a row does nothing, so it is cleared for the second pass
        // to start the shuffle again.
        CGOptions::Instance()->SetMusicUrl("");
    }
}

TEST_F(Audio, RandomDrawsOnceMoreOnlyWhenItRepeatsTheCurrentTrack)
{
    CGOptions::Instance()->SetMusicUrl("@random@");
    // Predict the draws of the seeded generator.
    for (unsigned seed = 1; seed < 40; ++seed) {
        // Takes the two draws the player would make, then seeds again with the same value so that
        // the player sees the same sequence.
        std::srand(seed);
        const int first = std::rand() % 3;
        const int second = std::rand() % 3;
        const std::string current = CAudio::Instance()->GetCurrentTrack();
        // The second draw counts as it falls, even if it hits the current track again; there is no
        // third.
        const int expected = Track(first) == current ? second : first;
        std::srand(seed);
        EXPECT_EQ(CAudio::Instance()->GetRandomUrl(), Track(expected)) << "seed " << seed;
        // Changes the current track from seed to seed, so that both repeated and fresh first draws
        // come up.
        CAudio::Instance()->PlayMusic(Track(seed % 3), false);
    }

    SetTracks(1);
    CAudio::Instance()->PlayMusic(Track(0), false);
    std::srand(3);
    EXPECT_EQ(CAudio::Instance()->GetRandomUrl(), Track(0)) << "a single track is taken even when it is current";
    // Counts the draws indirectly: this value equals the second one of the same seed only if the
    // call above used up exactly one.
    const int afterCall = std::rand();
    std::srand(3);
    std::rand();
    EXPECT_EQ(afterCall, std::rand()) << "with one track only one draw is made";

    SetTracks(0);
    EXPECT_EQ(CAudio::Instance()->GetRandomUrl(), "background1.mp3") << "an empty list gives the default track";
    EXPECT_EQ(CAudio::Instance()->GetCycleUrl(), "background1.mp3");
}

TEST_F(Audio, TrackPathPlaysUnloopedAndStartsAgainAtItsEnd)
{
    CGOptions::Instance()->SetMusicUrl(Track(2));
    ASSERT_NE(Playing(), -1);
    EXPECT_FALSE(ve::AudioEngine::isLoop(Playing()));
    const int first = Playing();
    // Without a loop flag the repeat comes from the finish callback, so it shows as a new sound id
    // with the same track.
    FinishTrack();
    EXPECT_NE(Playing(), first) << "a new sound started";
    EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), Track(2)) << "the same track again";
    EXPECT_EQ(ve::AudioEngine::getState(Playing()), ve::AudioState::PLAYING);

    // Remembered because choosing the current track again must not mark the options as changed
    // either.
    const bool changedBefore = CGOptions::Instance()->IsChanged();
    const int id = Playing();
    CGOptions::Instance()->SetMusicUrl(Track(2));
    EXPECT_EQ(Playing(), id) << "the current choice again does not restart the music";
    EXPECT_EQ(CGOptions::Instance()->IsChanged(), changedBefore);
}

TEST_F(Audio, MusicOptionSwitchesPlaybackAndTheAdMute)
{
    CAudio::Instance()->StartMusic();
    ASSERT_NE(Playing(), -1);
    CGOptions::Instance()->ToggleMusic();
    EXPECT_EQ(Playing(), -1) << "music off stops the track";
    EXPECT_EQ(commands_, (std::vector<std::string>{"mute_ads\x01\x02true"}));

    // With music off, the shuffle still picks a track and stores it; position 0 from the set-up
    // makes it track 0.
    CGOptions::Instance()->SetMusicUrl("@shuffle@");
    EXPECT_EQ(Playing(), -1) << "nothing plays while the option is off";
    EXPECT_EQ(CAudio::Instance()->GetCurrentTrack(), Track(0)) << "but the chosen track is kept";

    CGOptions::Instance()->ToggleMusic();
    ASSERT_NE(Playing(), -1);
    // Holds although the choice is shuffle, whose tracks are otherwise played without a loop.
    EXPECT_TRUE(ve::AudioEngine::isLoop(Playing())) << "switching on plays the current track looped";
    // The literal is split because the f and a of "false" are hex digits and would be read as part
    // of the escape; the t of "true" is not.
    EXPECT_EQ(commands_.back(), "mute_ads\x01\x02"
                                "false");
    EXPECT_TRUE(CGOptions::Instance()->IsChanged()) << "toggles leave a change for the next save";
}

TEST_F(Audio, EffectsObeyTheSoundOption)
{
    ASSERT_TRUE(data_test::WriteRaw(At("click.wav"), Wav(0.05)));
    CAudio::Instance()->SetSoundVol(40);
    const int id = CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    ASSERT_NE(id, -1) << "the effect plays with the option on";
    EXPECT_FLOAT_EQ(ve::AudioEngine::getVolume(id), 0.4f);
    EXPECT_FALSE(ve::AudioEngine::isLoop(id));

    CGOptions::Instance()->ToggleSoundFx();
    EXPECT_EQ(CAudio::Instance()->PlaySoundFx(CAudio::kClick), -1) << "nothing plays with the option off";
    // Switched on again, so that the -1 below can only come from the missing file.
    CGOptions::Instance()->ToggleSoundFx();
    EXPECT_EQ(CAudio::Instance()->PlaySoundFx("missing.wav"), -1) << "a missing file does not play";
    // The fixture resets the music volume but not the effect volume, so the test puts this one
    // back itself.
    CAudio::Instance()->SetSoundVol(50);
}
