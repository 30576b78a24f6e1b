/*
 * Builds short sounds from sine waves and filtered noise, then turns them into WAV or MP3 bytes.
 * Synthesise picks a recipe by name and returns mono float samples; the melodic recipes mix
 * overlapping tones into one buffer through AddTone, and a last step clamps the mix to -1..1. Both
 * encoders rely on that range when they scale to 16 bits, and both need the rate the samples were
 * made with, or pitch and speed change. The noise starts from a fixed seed, so the same name and
 * rate give the same samples.
 */
#include "tools/assetmaker/Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>

namespace assetmaker {

namespace {

const double kTau = 6.283185307179586;

// Equal temperament: 12 semitones double the frequency. Note(0) is 440 Hz, Note(3) about 523 Hz
// and Note(-9) about 262 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A plucked tone with a soft attack and an exponential fall.
void AddTone(std::vector<float>& out, int rate, double start, double length, double freq, double gain)
{
    size_t s0 = size_t(start * rate), n = size_t(length * rate);
    // The buffer only grows, and new samples start at zero, so tones can overlap and be added in
    // any order.
    if (out.size() < s0 + n) out.resize(s0 + n, 0);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // The level climbs over the first 10 ms to avoid a click, and has fallen to about 5 % (e
        // to the -3) when the tone is cut at its length.
        double env = std::min(1.0, t / 0.01) * std::exp(-3.0 * t / length);
        double v =
            std::sin(kTau * freq * t) + 0.3 * std::sin(kTau * 2 * freq * t) + 0.1 * std::sin(kTau * 3 * freq * t);
        // 1.4 is the sum of the partials' weights (1 + 0.3 + 0.1), so one tone never exceeds its
        // gain.
        out[s0 + i] += float(gain * env * v / 1.4);
    }
}

struct Lcg {
    uint32_t s = 12345;
    float next()
    {
        // The unsigned product wraps at 32 bits by design. The upper 24 bits fit a float exactly
        // and map to -1 up to just below 1.
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1 << 24) * 2 - 1;
    }
};

}  // namespace

std::vector<float> Synthesise(const std::string& name, int rate)
{
    std::vector<float> out;
    if (name == "click") {
        out.resize(size_t(0.05 * rate));
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / rate;
            out[i] = float(0.6 * std::exp(-t * 120) * std::sin(kTau * 1800 * t));
        }
    } else if (name == "slide") {
        Lcg rng;
        out.resize(size_t(0.18 * rate));
        float lp = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / rate, len = 0.18;
            double env = std::sin(3.14159265 * t / len);
            double k = 0.05 + 0.25 * t / len;  // the noise brightens as it slides
            // A one-pole low-pass: lp moves by the fraction k towards each new noise value. k
            // grows from 0.05 to 0.30, letting more high frequencies through.
            lp += float(k) * (rng.next() - lp);
            out[i] = float(0.7 * env * lp) + float(0.15 * env * std::sin(kTau * (300 + 900 * t / len) * t));
        }
    } else if (name == "hit") {
        out.resize(size_t(0.14 * rate));
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / rate;
            double f = 180 - 100 * t / 0.14;
            out[i] = float(0.8 * std::exp(-t * 30) * std::sin(kTau * f * t));
        }
    } else if (name == "victory") {
        const int notes[] = {3, 7, 10, 15};  // C, E, G, C
        // The notes start 0.14 s apart, the last at 0.42 s, so the chord entering at 0.6 s sounds
        // over the end of the run.
        for (int k = 0; k < 4; ++k) AddTone(out, rate, 0.14 * k, 0.5, Note(notes[k]), 0.45);
        AddTone(out, rate, 0.6, 1.1, Note(3), 0.3);
        AddTone(out, rate, 0.6, 1.1, Note(7), 0.3);
        AddTone(out, rate, 0.6, 1.1, Note(10), 0.3);
        AddTone(out, rate, 0.6, 1.1, Note(15), 0.3);
    } else if (name == "loop") {
        // Eight bars of a gentle I-vi-IV-V arpeggio that ends where it starts.
        const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
        const double beat = 0.25;
        for (int bar = 0; bar < 8; ++bar) {
            const int* ch = chords[bar % 4];
            AddTone(out, rate, bar * 8 * beat, 8 * beat, Note(ch[0] - 12), 0.18);
            for (int b = 0; b < 8; ++b)
                AddTone(out, rate, (bar * 8 + b) * beat, 0.6, Note(ch[b % 3] + (b >= 4 ? 12 : 0)), 0.16);
        }
        // 8 bars x 8 beats x 0.25 s is 16 s. The last note starts at 15.75 s and would ring until
        // 16.35 s without this cut.
        out.resize(size_t(8 * 8 * beat * rate));  // exact loop length: tails cut at the seam
    }
    // Overlapping tones can sum past full scale; unclamped, such a sample would wrap to the
    // opposite sign in the 16-bit casts of the encoders.
    for (auto& s : out) s = std::max(-1.0f, std::min(1.0f, s));
    return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate)
{
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // Two bytes a sample. The RIFF size written below counts everything after its own field: 36
    // more header bytes plus the data.
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (float s : samples) u16(uint16_t(int16_t(std::lround(s * 32767))));
    return out;
}

std::vector<uint8_t> EncodeMp3(const std::vector<float>& samples, int rate)
{
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 96);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return {};
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) pcm[i] = short(std::lround(samples[i] * 32767));
    // LAME's worst case for one encode call is 1.25 x samples + 7200 bytes; the second 7200 leaves
    // room for the flush.
    std::vector<uint8_t> out(size_t(1.25 * samples.size() + 7200 + 7200));
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    int total = n < 0 ? 0 : n;
    // The encoder holds back frames until flushed; without this call the end of the sound would be
    // missing.
    int m = lame_encode_flush(gf, out.data() + total, int(out.size()) - total);
    if (m > 0) total += m;
    lame_close(gf);
    out.resize(size_t(total));
    return out;
}

}  // namespace assetmaker
