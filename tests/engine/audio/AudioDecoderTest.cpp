/*
 * Checks the decoder against sounds whose rate, length and loudness are known, because the test
 * builds their bytes itself. WAV cases run through one parameterised test that compares the
 * duration read from the header with the decoded clip. MP3 fixtures take the same route with wider
 * tolerances. The rest covers bytes that must be refused, data shorter than its header claims, and
 * the resampler on its own. No state is shared between the tests.
 */
#include "engine/audio/AudioDecoder.h"
#include "tests/engine/audio/ToneFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using ve::AudioClip;
using ve::AudioDecoder;

namespace {

struct WavCase {
    int rate, channels, bits, frames;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WavCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WavCase& c, std::ostream* os)
{
    *os << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit, " << c.frames << " frames";
}

class WavDecode : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecode, DurationFramesAndSamples)
{
    const WavCase c = GetParam();
    auto bytes = audio_test::makeWav(c.rate, c.channels, c.bits, c.frames);
    const double seconds = static_cast<double>(c.frames) / c.rate;

    EXPECT_NEAR(AudioDecoder::duration(bytes), seconds, 1e-9) << "header duration is frames / rate";

    AudioClip clip;
    ASSERT_TRUE(AudioDecoder::decode(bytes, clip)) << "a PCM WAV decodes";
    EXPECT_NEAR(clip.duration, seconds, 1e-9);
    // One frame of slack is needed because the output length need not be whole: 1000 frames at
    // 8000 Hz last 0.125 s, which is 5512.5 frames at 44100 Hz.
    EXPECT_NEAR(static_cast<double>(clip.frames()), seconds * AudioDecoder::kOutputRate, 1.0)
        << "output is at the mixing rate";
    // Both channels carry the tone; mono is duplicated.
    int16_t peakL = 0, peakR = 0;
    for (int64_t i = 0; i < clip.frames(); ++i) {
        peakL = std::max<int16_t>(peakL, clip.samples[2 * i]);
        peakR = std::max<int16_t>(peakR, clip.samples[2 * i + 1]);
    }
    // The tone peaks near 12000. An 8-bit file keeps only the high byte, 46, which is worth 11776
    // at 16 bits and still clears the limit.
    EXPECT_GT(peakL, 10000) << "the tone's amplitude survives decoding";
    EXPECT_NEAR(peakL, peakR, 300) << "left and right carry the same tone";
}

INSTANTIATE_TEST_SUITE_P(Formats, WavDecode,
                         ::testing::Values(WavCase{44100, 2, 16, 22050}, WavCase{44100, 1, 16, 4410},
                                           WavCase{22050, 1, 8, 11025}, WavCase{48000, 2, 8, 4800},
                                           WavCase{8000, 2, 16, 1000}),
                         [](const ::testing::TestParamInfo<WavCase>& info) {
                             const WavCase& c = info.param;
                             // Test names must be unique within the suite. The frame count is not
                             // part of the name, so two cases that differ only in frames would
                             // clash.
                             return "Rate" + std::to_string(c.rate) + "Channels" + std::to_string(c.channels) + "Bits" +
                                    std::to_string(c.bits);
                         });

TEST(AudioDecoder, RejectsWhatItCannotPlay)
{
    AudioClip clip;
    std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    EXPECT_FALSE(AudioDecoder::decode(text, clip)) << "text is no sound";
    EXPECT_LT(AudioDecoder::duration(text), 0.0);
    EXPECT_FALSE(AudioDecoder::decode({}, clip)) << "empty bytes are no sound";

    auto wav = audio_test::makeWav(44100, 1, 16, 100);
    // The RIFF header takes 12 bytes and the fmt chunk's id and size 8 more, so byte 20 is the low
    // byte of the format tag.
    wav[20] = 3;  // IEEE float, not PCM
    EXPECT_FALSE(AudioDecoder::decode(wav, clip)) << "only PCM WAV is supported";
    auto head = audio_test::makeWav(44100, 1, 16, 100);
    head.resize(30);  // cut inside the fmt chunk
    EXPECT_FALSE(AudioDecoder::decode(head, clip)) << "a cut header is refused";
}

TEST(AudioDecoder, TruncatedWavDataPlaysWhatIsThere)
{
    auto wav = audio_test::makeWav(44100, 2, 16, 1000);
    // The header still announces 4000 data bytes, but 3599 remain; at 4 bytes a frame that makes
    // 899 whole frames.
    wav.resize(wav.size() - 401);  // 100 whole frames and one odd byte gone
    AudioClip clip;
    ASSERT_TRUE(AudioDecoder::decode(wav, clip));
    EXPECT_EQ(clip.frames(), 899) << "the data chunk is clamped to the whole frames present";
}

TEST(AudioDecoder, ResamplesLinearly)
{
    // A ramp at 22050 becomes a ramp at 44100 with midpoints in between.
    std::vector<int16_t> in = {0, 0, 100, 100, 200, 200};
    // Samples are interleaved, so even indices are the left channel: the frames 0, 100, 200 become
    // 0, 50, 100, 150, 200, 200.
    auto out = AudioDecoder::resampleStereo(in, 22050, 44100);
    ASSERT_EQ(out.size(), 12u) << "twice the frames";
    EXPECT_EQ(out[2], 50) << "a new frame sits halfway between its neighbours";
    EXPECT_EQ(out[4], 100);
    EXPECT_EQ(out[10], 200) << "the last frame holds the last value";
}

TEST(AudioDecoder, Mp3DurationAndDecode)
{
    for (int channels : {1, 2}) {
        std::string why;
        const int rate = 44100, frames = 44100 * 3 / 2;
        auto mp3 = audio_test::makeMp3(rate, channels, frames, &why);
        ASSERT_FALSE(mp3.empty()) << "libmp3lame encodes the fixture: " << why;
        // MP3 is stored in whole frames of 1152 samples, about 26 ms at 44100 Hz, so the length
        // may be off by about one frame.
        EXPECT_NEAR(AudioDecoder::duration(mp3), 1.5, 0.03) << "1.5 s tone, channels " << channels;
        AudioClip clip;
        ASSERT_TRUE(AudioDecoder::decode(mp3, clip)) << "the MP3 decodes";
        EXPECT_NEAR(clip.duration, 1.5, 0.03);
        EXPECT_NEAR(static_cast<double>(clip.frames()), 1.5 * rate, 0.03 * rate);
    }
    std::string why;
    auto low = audio_test::makeMp3(22050, 1, 22050, &why);
    ASSERT_FALSE(low.empty()) << why;
    AudioClip clip;
    ASSERT_TRUE(AudioDecoder::decode(low, clip));
    EXPECT_NEAR(clip.duration, 1.0, 0.03) << "a 22050 Hz MP3 lasts its own length";
    EXPECT_NEAR(static_cast<double>(clip.frames()), 44100.0, 0.03 * 44100) << "resampled to the mixing rate";
}

}  // namespace
