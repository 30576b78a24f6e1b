// Decoding of sound files into the audio engine's one mixing format:
// interleaved stereo int16 at AudioDecoder::kOutputRate frames per second.
// WAV (PCM, 8-bit unsigned or 16-bit signed, mono or stereo) and MP3 (MPEG audio
// through libmpg123) are recognised by their content, not by the file name.
// Pure functions of the bytes: callable from any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace ve {

struct AudioClip {
    std::vector<int16_t> samples;  // interleaved L R, kOutputRate frames per second
    double duration = 0.0;         // seconds, from the source's own frame count and rate

    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

class AudioDecoder {
public:
    static constexpr int kOutputRate = 44100;

    // Decodes the whole file. Returns false (clip untouched) for bytes that are
    // neither a supported WAV nor MPEG audio.
    static bool decode(const std::vector<unsigned char>& bytes, AudioClip& clip);

    // The length in seconds without keeping the samples: read from the WAV header,
    // or by scanning the MPEG frames. Returns a negative value for unsupported bytes.
    static double duration(const std::vector<unsigned char>& bytes);

    // Linear-interpolation resampling of interleaved stereo int16 from one rate to
    // another. Exposed for tests.
    static std::vector<int16_t> resampleStereo(const std::vector<int16_t>& in, int fromRate, int toRate);
};

}  // namespace ve
