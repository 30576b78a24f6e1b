/*
 * Drives the audio engine through its static interface and watches ids, states, positions and
 * finish callbacks. Sound time moves in one of three ways: a test calls advance, a test pulls
 * samples with mix, or the engine's clock thread runs. Most tests step it by hand, which makes the
 * moment a sound ends exact and repeatable. The engine and the file read hook outlive a single
 * test, so the fixture puts both back after each one. Sound files are written into a temporary
 * directory and played by path.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/io/FileUtils.h"
#include "tests/engine/audio/ToneFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using ve::AudioEngine;
using ve::AudioState;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wav_ = dir_.file("tone.wav");  // 1 s, 44100 Hz stereo 16-bit
        ASSERT_TRUE(audio_test::writeFile(wav_, audio_test::makeWav(44100, 2, 16, 44100)));
        shortWav_ = dir_.file("short.wav");  // 0.25 s, 22050 Hz mono 8-bit
        // 5512 frames at 22050 Hz last 0.24998 s, just under a quarter second; the tests below
        // work with the exact quotient where it matters.
        ASSERT_TRUE(audio_test::writeFile(shortWav_, audio_test::makeWav(22050, 1, 8, 5512)));
    }

    void TearDown() override
    {
        // Pulled mode has to be switched off again: it makes advance do nothing, so a later test
        // that steps the clock would see its sounds stand still.
        AudioEngine::setOutputPulled(false);
        AudioEngine::end();
        // The hook is set on a shared instance and would otherwise go on altering the files of
        // later tests.
        ve::FileUtils::getInstance()->setReadHook(nullptr);
    }

    testsupport::TempDir dir_;
    std::string wav_, shortWav_;
};

// Records each finish call together with the thread it came on. The callback keeps a pointer to
// the log, so the log must stay in place for as long as a sound can still finish. There is no
// lock: use it where the test's own thread moves the clock.
struct FinishLog {
    std::vector<std::pair<int, std::string>> calls;
    std::vector<std::thread::id> threads;
    AudioEngine::FinishCallback callback()
    {
        return [this](int id, const std::string& path) {
            calls.emplace_back(id, path);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST_F(AudioEngineTest, IdsAndStates)
{
    int a = AudioEngine::play(wav_, false, 0.5f);
    int b = AudioEngine::play(shortWav_, true, 3.0f);
    ASSERT_NE(a, AudioEngine::INVALID_AUDIO_ID) << "a readable WAV plays";
    ASSERT_NE(b, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(a, b) << "every sound has its own id";
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(b), 1.0f) << "volume is clamped to 0..1";
    EXPECT_TRUE(AudioEngine::isLoop(b));

    AudioEngine::pause(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PAUSED);
    AudioEngine::advance(0.3);
    EXPECT_DOUBLE_EQ(AudioEngine::getCurrentTime(a), 0.0) << "a paused sound stands still";
    // The short sound lasts 0.24998 s, so after 0.3 s it has wrapped once and stands at about 0.05
    // s.
    EXPECT_NEAR(AudioEngine::getCurrentTime(b), 0.3 - 5512.0 / 22050, 1e-4) << "the other one moved on (and looped)";
    AudioEngine::resume(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PLAYING);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PLAYING);

    AudioEngine::setVolume(a, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.25f);
    AudioEngine::stop(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::NONE) << "a stopped sound is gone";
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(b), AudioState::NONE);

    // Unknown ids are ignored.
    AudioEngine::stop(12345);
    AudioEngine::pause(-1);
    EXPECT_EQ(AudioEngine::getState(AudioEngine::INVALID_AUDIO_ID), AudioState::NONE);
    EXPECT_FALSE(AudioEngine::setFinishCallback(12345, [](int, const std::string&) {}));
}

TEST_F(AudioEngineTest, MissingOrUnreadableFilesGiveTheInvalidId)
{
    const std::string text = dir_.file("notes.wav");
    audio_test::writeFile(text, {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    EXPECT_EQ(AudioEngine::play(dir_.file("missing.wav")), AudioEngine::INVALID_AUDIO_ID) << "missing file";
    EXPECT_EQ(AudioEngine::play(text), AudioEngine::INVALID_AUDIO_ID) << "bytes that are no sound";
    EXPECT_EQ(AudioEngine::play(""), AudioEngine::INVALID_AUDIO_ID) << "empty name";
    EXPECT_LT(AudioEngine::getDuration(dir_.file("missing.wav")), 0.0);
    EXPECT_FALSE(AudioEngine::preload(text));
}

TEST_F(AudioEngineTest, FinishCallbackRunsAtTheEndOnTheEngineClock)
{
    FinishLog log;
    int id = AudioEngine::play(shortWav_);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_TRUE(AudioEngine::setFinishCallback(id, log.callback()));

    const double length = AudioEngine::getDuration(shortWav_);
    EXPECT_NEAR(length, 5512.0 / 22050, 1e-9);
    EXPECT_TRUE(log.calls.empty()) << "nothing happens while the clock stands still";
    // The two steps straddle the end: the first stops 5 ms before it, the second goes 5 ms past
    // it.
    AudioEngine::advance(length - 0.005);
    EXPECT_TRUE(log.calls.empty()) << "not before the end";
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING);
    AudioEngine::advance(0.01);
    ASSERT_EQ(log.calls.size(), 1u) << "once at the end";
    EXPECT_EQ(log.calls[0].first, id);
    EXPECT_EQ(log.calls[0].second, shortWav_) << "with the path as given";
    EXPECT_EQ(log.threads[0], std::this_thread::get_id()) << "on the thread that moved the clock";
    EXPECT_EQ(AudioEngine::getState(id), AudioState::NONE) << "an ended sound is gone";
    AudioEngine::advance(1.0);
    EXPECT_EQ(log.calls.size(), 1u) << "never twice";
}

TEST_F(AudioEngineTest, StoppedAndLoopingSoundsNeverFinish)
{
    FinishLog log;
    int stopped = AudioEngine::play(shortWav_);
    int looping = AudioEngine::play(shortWav_, true);
    for (int id : {stopped, looping}) ASSERT_TRUE(AudioEngine::setFinishCallback(id, log.callback()));

    AudioEngine::advance(0.1);
    AudioEngine::stop(stopped);
    // Twenty steps of 0.3 s make 6 s, about 24 passes of the loop, and each step is longer than
    // the sound itself. The position must therefore wrap correctly when a single step crosses the
    // end, sometimes twice.
    for (int i = 0; i < 20; ++i) AudioEngine::advance(0.3);
    EXPECT_EQ(AudioEngine::getState(looping), AudioState::PLAYING) << "a loop plays on";
    EXPECT_LT(AudioEngine::getCurrentTime(looping), 0.25) << "and starts over at its end";
    int stoppedByAll = AudioEngine::play(wav_);
    ASSERT_TRUE(AudioEngine::setFinishCallback(stoppedByAll, log.callback()));
    AudioEngine::advance(0.5);
    AudioEngine::stopAll();
    // The sound was stopped at 0.5 s of its 1 s, so this step goes well past the point where it
    // would have ended.
    AudioEngine::advance(2.0);
    EXPECT_TRUE(log.calls.empty()) << "no finish callback for stopped or looping sounds";

    // A callback may call the engine: here it starts the next sound.
    int next = AudioEngine::INVALID_AUDIO_ID;
    int first = AudioEngine::play(shortWav_);
    // The callback runs inside advance, so play changes the engine's sounds while it is still
    // handling the one that ended. The new sound lasts 1 s, longer than the whole step, so it is
    // still playing afterwards.
    AudioEngine::setFinishCallback(first, [&](int, const std::string&) { next = AudioEngine::play(wav_); });
    AudioEngine::advance(0.5);
    EXPECT_NE(next, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(next), AudioState::PLAYING);
}

TEST_F(AudioEngineTest, AnEmptyLoopNeverFinishes)
{
    const std::string empty = dir_.file("empty.wav");
    // With zero frames the length is 0, so the loop is at its end from the start and there is no
    // length to wrap the position by.
    ASSERT_TRUE(audio_test::writeFile(empty, audio_test::makeWav(44100, 2, 16, 0)));
    FinishLog log;
    int loop = AudioEngine::play(empty, true);
    ASSERT_NE(loop, AudioEngine::INVALID_AUDIO_ID) << "a file with no samples still plays";
    ASSERT_TRUE(AudioEngine::setFinishCallback(loop, log.callback()));
    AudioEngine::advance(0.5);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::PLAYING) << "a loop plays on until it is stopped";
    EXPECT_TRUE(log.calls.empty()) << "no finish callback for a looping sound, even an empty one";

    int once = AudioEngine::play(empty);
    ASSERT_TRUE(AudioEngine::setFinishCallback(once, log.callback()));
    AudioEngine::advance(0.1);
    // The empty loop also has this log's callback and is still playing, so one call carrying the
    // id of the second sound shows that the loop stayed silent here too.
    ASSERT_EQ(log.calls.size(), 1u) << "an empty non-looping sound finishes at once";
    EXPECT_EQ(log.calls[0].first, once);
}

TEST_F(AudioEngineTest, Durations)
{
    EXPECT_NEAR(AudioEngine::getDuration(wav_), 1.0, 1e-9);
    EXPECT_NEAR(AudioEngine::getDuration(shortWav_), 0.25, 1e-3);
    std::string why;
    auto mp3 = audio_test::makeMp3(44100, 2, 44100 * 2, &why);
    ASSERT_FALSE(mp3.empty()) << "libmp3lame encodes the fixture: " << why;
    const std::string mp3Path = dir_.file("tone.mp3");
    ASSERT_TRUE(audio_test::writeFile(mp3Path, mp3));
    EXPECT_NEAR(AudioEngine::getDuration(mp3Path), 2.0, 0.03) << "MP3 length from its frames";

    FinishLog log;
    int id = AudioEngine::play(mp3Path);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID) << "an MP3 plays";
    AudioEngine::setFinishCallback(id, log.callback());
    // 1.9 s and then 2.1 s lie on either side of the end with more room than the 0.03 s by which
    // the MP3's length may differ.
    AudioEngine::advance(1.9);
    EXPECT_TRUE(log.calls.empty());
    AudioEngine::advance(0.2);
    EXPECT_EQ(log.calls.size(), 1u) << "the MP3 ends after its length";
}

TEST_F(AudioEngineTest, PulledOutputMixesAtTheVolume)
{
    AudioEngine::setOutputPulled(true);
    FinishLog log;
    int id = AudioEngine::play(wav_, false, 0.5f);
    AudioEngine::setFinishCallback(id, log.callback());
    AudioEngine::advance(5.0);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING) << "advance does nothing while the host pulls";
    EXPECT_DOUBLE_EQ(AudioEngine::getCurrentTime(id), 0.0);

    // The buffer holds 0.1 s of interleaved stereo. It starts at 7, far outside the range of a
    // sample, so a mixer that added to the buffer or left part of it untouched would show up in
    // the peak.
    std::vector<float> out(2 * 4410, 7.0f);
    AudioEngine::mix(out.data(), 4410);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // The tone's peak of 12000 out of 32768 is 0.366 at full volume, so about 0.183 is expected
    // here.
    EXPECT_NEAR(peak, 0.5f * 12000.0f / 32768.0f, 0.01f) << "the tone at half volume";
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.1, 1e-6) << "mixing moves the clock";

    // The sound has 0.9 s left and this pull asks for 1 s, so the end falls inside the buffer and
    // the last 0.1 s must be filled with zeros.
    std::vector<float> rest(2 * 44100);
    AudioEngine::mix(rest.data(), 44100);
    EXPECT_EQ(log.calls.size(), 1u) << "the sound ends inside the mixer";
    EXPECT_EQ(rest.back(), 0.0f) << "silence after the end";
    // The front of the buffer still holds the tone from the previous pull, so zeros there prove
    // that mix overwrites it even with nothing to play. 100 frames are 200 floats.
    AudioEngine::mix(rest.data(), 100);
    EXPECT_TRUE(std::all_of(rest.begin(), rest.begin() + 200, [](float v) { return v == 0.0f; }))
        << "nothing playing mixes silence";
}

TEST_F(AudioEngineTest, FilesAreReadThroughTheFileReadHook)
{
    // A hook that undoes a simple XOR on ".cpt" files stands for the game's decipher.
    auto wav = audio_test::makeWav(44100, 1, 16, 22050);
    // XOR with the same byte twice gives the original back, so the hook can use the same
    // operation.
    for (auto& b : wav) b ^= 0x5A;
    const std::string enciphered = dir_.file("tone.wav.cpt");
    ASSERT_TRUE(audio_test::writeFile(enciphered, wav));
    ve::FileUtils::getInstance()->setReadHook([](const std::string& path, std::vector<unsigned char>& bytes) {
        // The size check comes first because size() - 4 would wrap around for a shorter path.
        // Files without the suffix pass through unchanged.
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".cpt") == 0)
            for (auto& b : bytes) b ^= 0x5A;
        return true;
    });
    // 22050 frames at 44100 Hz last 0.5 s. The enciphered bytes do not begin with RIFF, so this
    // length can only be read after the hook has run.
    EXPECT_NEAR(AudioEngine::getDuration(enciphered), 0.5, 1e-9) << "the hook deciphered the bytes";
    EXPECT_NE(AudioEngine::play(enciphered), AudioEngine::INVALID_AUDIO_ID);
}

}  // namespace

namespace {

TEST_F(AudioEngineTest, ClockThreadMovesSilentTimeOnItsOwn)
{
    // The callback runs on the clock thread while the test polls here, hence the atomics.
    std::atomic<int> finished{0};
    std::atomic<bool> otherThread{false};
    const auto self = std::this_thread::get_id();
    AudioEngine::startClock();
    AudioEngine::startClock();  // a second start is harmless
    int id = AudioEngine::play(shortWav_);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) {
        // The thread check is stored before the counter goes up, so once the loop below sees the
        // counter change the flag is already set.
        otherThread = std::this_thread::get_id() != self;
        ++finished;
    });
    // The sound needs about 0.25 s of real time. Polling for up to 5 s leaves room for a slow
    // machine and still returns soon after the callback.
    for (int i = 0; i < 500 && finished == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(finished.load(), 1) << "the clock thread played the sound to its end";
    EXPECT_TRUE(otherThread) << "the callback ran on the engine's thread";
    AudioEngine::end();  // joins the clock thread
    int looping = AudioEngine::play(shortWav_, true);
    // 30 ms of real time would show as a moved position if the clock were still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_DOUBLE_EQ(AudioEngine::getCurrentTime(looping), 0.0) << "after end the clock stands still again";
}

}  // namespace
