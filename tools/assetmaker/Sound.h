// Synthesised stand-in sounds: short effects as 16-bit mono WAV, the victory
// jingle and the music loop as MP3 (LAME, constant bit rate, no tag frame).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetmaker {

// Samples (-1..1) at the rate of the named effect: "click", "slide", "hit",
// "victory", "loop". Empty for an unknown name.
std::vector<float> Synthesise(const std::string& name, int rate);
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate);
std::vector<uint8_t> EncodeMp3(const std::vector<float>& samples, int rate);

}  // namespace assetmaker
