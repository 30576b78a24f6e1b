/*
 * Builds test sounds in memory from one sine generator, so WAV and MP3 fixtures carry the same
 * signal. The WAV writer lays down a 44-byte header by hand and then the samples. The MP3 writer
 * opens libmp3lame at run time, encodes in one go, flushes, and then patches the first frame with
 * the finished tag. Failures to load or set up the encoder come back as an empty vector with a
 * reason, and the tests assert on that.
 */
#include "tests/engine/audio/ToneFiles.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <lame/lame.h>

namespace audio_test {

namespace {

// Writes the low byte first, as RIFF requires, whatever the byte order of the machine.
void put16(std::vector<unsigned char>& b, uint32_t v)
{
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

// The low half goes first: 44100 is 0xAC44 and comes out as 44 AC 00 00.
void put32(std::vector<unsigned char>& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The peak of 12000 stays well inside the 16-bit range. Tests compare against this number, so
// changing it means changing their limits too.
int16_t tone(int i, int rate) { return static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate)); }

// The few libmp3lame entries the encoder needs, resolved from the shared library.
struct Lame {
    void* lib = nullptr;
    // decltype only takes the type from the header and does not use the function, so the
    // signatures match lame.h without the program having to link the library.
    decltype(&lame_init) init = nullptr;
    decltype(&lame_set_in_samplerate) setInRate = nullptr;
    decltype(&lame_set_out_samplerate) setOutRate = nullptr;
    decltype(&lame_set_num_channels) setChannels = nullptr;
    decltype(&lame_set_mode) setMode = nullptr;
    decltype(&lame_set_brate) setBitrate = nullptr;
    decltype(&lame_set_quality) setQuality = nullptr;
    decltype(&lame_init_params) initParams = nullptr;
    decltype(&lame_encode_buffer) encode = nullptr;
    decltype(&lame_encode_flush) flush = nullptr;
    decltype(&lame_get_lametag_frame) lametag = nullptr;
    decltype(&lame_close) close = nullptr;

    bool load(std::string& error)
    {
        lib = dlopen("libmp3lame.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            error = dlerror();
            return false;
        }
        bool ok = true;
        // A missing entry does not stop the lookup, so with several missing the error names the
        // last one.
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn) {
                error = std::string("missing ") + name;
                ok = false;
            }
        };
        get(init, "lame_init");
        get(setInRate, "lame_set_in_samplerate");
        get(setOutRate, "lame_set_out_samplerate");
        get(setChannels, "lame_set_num_channels");
        get(setMode, "lame_set_mode");
        get(setBitrate, "lame_set_brate");
        get(setQuality, "lame_set_quality");
        get(initParams, "lame_init_params");
        get(encode, "lame_encode_buffer");
        get(flush, "lame_encode_flush");
        get(lametag, "lame_get_lametag_frame");
        get(close, "lame_close");
        return ok;
    }
    ~Lame()
    {
        // The function pointers are dead after this, so an encoder must be closed before its Lame
        // object goes out of scope.
        if (lib) dlclose(lib);
    }
};

}  // namespace

std::vector<unsigned char> makeWav(int rate, int channels, int bits, int frames)
{
    const int bytesPer = bits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bytesPer);
    std::vector<unsigned char> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 leading bytes: of the 44 header bytes 36 are counted,
    // plus the data.
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk of plain PCM is 16 bytes long, and format tag 1 says PCM.
    put32(b, 16);
    put16(b, 1);
    put16(b, static_cast<uint32_t>(channels));
    put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    put32(b, static_cast<uint32_t>(rate * channels * bytesPer));
    put16(b, static_cast<uint32_t>(channels * bytesPer));
    put16(b, static_cast<uint32_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (int i = 0; i < frames; ++i) {
        int16_t v = tone(i, rate);
        for (int c = 0; c < channels; ++c) {
            // 8-bit WAV samples are unsigned with silence at 128, so 12000 becomes 46 + 128 = 174
            // and -12000 becomes -47 + 128 = 81.
            if (bits == 8)
                b.push_back(static_cast<unsigned char>((v >> 8) + 128));
            else
                put16(b, static_cast<uint16_t>(v));
        }
    }
    return b;
}

std::vector<unsigned char> makeMp3(int rate, int channels, int frames, std::string* error)
{
    std::string why;
    Lame lame;
    if (!lame.load(why)) {
        if (error) *error = why;
        return {};
    }
    lame_global_flags* gf = lame.init();
    if (!gf) {
        if (error) *error = "lame_init failed";
        return {};
    }
    lame.setInRate(gf, rate);
    // Setting the output rate as well keeps LAME from choosing another one to suit the low
    // bitrate.
    lame.setOutRate(gf, rate);
    lame.setChannels(gf, channels);
    lame.setMode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame.setBitrate(gf, 64);
    lame.setQuality(gf, 7);
    std::vector<unsigned char> out;
    // The settings take effect here, so they must all be made before this call and encoding can
    // only follow it.
    if (lame.initParams(gf) < 0) {
        lame.close(gf);
        if (error) *error = "lame_init_params failed";
        return {};
    }
    std::vector<short> pcm(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) pcm[static_cast<size_t>(i)] = tone(i, rate);
    // LAME's worst case is 1.25 bytes per sample plus 7200; the rest is spare. For 66150 samples
    // this gives 106271 bytes.
    std::vector<unsigned char> buf(static_cast<size_t>(frames) * 5 / 4 + 7200 + 16384);
    // Stereo passes the same samples twice, so both channels carry the same tone.
    int n = lame.encode(gf, pcm.data(), channels == 2 ? pcm.data() : nullptr, frames, buf.data(),
                        static_cast<int>(buf.size()));
    if (n > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    // The encoder holds back samples until a frame is full; flushing writes out the remainder,
    // without which the end of the tone would be lost.
    n = lame.flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (n > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    // The first frame is a placeholder for the LAME tag: fill it in.
    size_t tagSize = lame.lametag(gf, buf.data(), buf.size());
    // The tag describes the whole stream, so it can only be fetched after the flush. It replaces
    // the placeholder in place, and the size check keeps the copy inside the output.
    if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), buf.data(), tagSize);
    lame.close(gf);
    return out;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened makes the write fail as well, so this one check covers both.
    return static_cast<bool>(f);
}

}  // namespace audio_test
