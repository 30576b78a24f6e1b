// Sound files made in the test: a sine tone as WAV bytes, or as MP3 bytes encoded
// with libmp3lame (loaded at run time so that the engine itself never links it).
#pragma once

#include <string>
#include <vector>

namespace audio_test {

// PCM WAV of a 440 Hz tone: bits 8 or 16, channels 1 or 2.
std::vector<unsigned char> makeWav(int rate, int channels, int bits, int frames);

// MP3 (with its LAME tag, so decoders drop the encoder's delay and padding) of a
// 440 Hz tone. Empty when libmp3lame cannot be loaded; error says why.
std::vector<unsigned char> makeMp3(int rate, int channels, int frames, std::string* error = nullptr);

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace audio_test
