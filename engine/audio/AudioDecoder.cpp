/*
 * Turns the bytes of a sound file into interleaved stereo int16 at kOutputRate, or measures their
 * length in seconds. decode and duration look for the RIFF/WAVE tags first: tagged bytes go to the
 * chunk walker parseWav, which gives its callers the format and the range of sample bytes, and
 * other bytes go to libmpg123 through Mpeg, fed by memRead and memSeek. Both decoders widen mono
 * to stereo, pass the result to resampleStereo and take the duration from the source frames before
 * resampling. They write to the clip only after decoding has succeeded.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cstring>
#include <mpg123.h>
#include <mutex>
#include <sys/types.h>

namespace ve {

namespace {

uint32_t le32(const unsigned char* p)
{
    // The top byte is cast before the shift, because a value of 128 or more shifted by 24 would
    // not fit a signed int. Bytes 44 AC 00 00 (hex) give 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct WavInfo {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    size_t dataOffset = 0;
    size_t dataBytes = 0;  // whole frames only, clamped to the bytes present
};

bool isWav(const std::vector<unsigned char>& b)
{
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

// Walks the chunks after the 12-byte RIFF header until the data chunk; info may be partly filled
// when this returns false. Each chunk is a 4-byte tag, a 4-byte size and the body, so c + 8 is the
// body's first byte.
bool parseWav(const std::vector<unsigned char>& b, WavInfo& info)
{
    if (!isWav(b)) return false;
    bool haveFmt = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const unsigned char* c = b.data() + pos;
        size_t size = le32(c + 4);
        size_t body = pos + 8;
        size_t avail = b.size() - body;
        if (std::memcmp(c, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return false;
            int format = le16(c + 8);
            info.channels = le16(c + 10);
            // A rate of 2^31 or more turns negative here and is refused by the range check below.
            info.rate = static_cast<int>(le32(c + 12));
            info.bits = le16(c + 22);
            // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes hold the format tag.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = le16(c + 32);
            if (format != 1 || (info.channels != 1 && info.channels != 2) || (info.bits != 8 && info.bits != 16) ||
                info.rate <= 0 || info.rate > 384000)
                return false;
            haveFmt = true;
        } else if (std::memcmp(c, "data", 4) == 0) {
            // The frame size comes from the fmt chunk, so data that precedes it cannot be
            // measured.
            if (!haveFmt) return false;
            size_t frameBytes = static_cast<size_t>(info.channels) * (info.bits / 8);
            info.dataOffset = body;
            // The declared size may exceed what a truncated file holds. With 4-byte frames, 1003
            // available bytes give 1000. The divisor is at least 1, since the fmt check let
            // through only 1 or 2 channels of 8 or 16 bits.
            info.dataBytes = std::min(size, avail) / frameBytes * frameBytes;
            return true;
        }
        // Chunks are padded to an even size.
        size_t next = body + size + (size & 1);
        // Where size_t has 32 bits, a huge chunk size can wrap around; without this check the walk
        // could go backwards and never end.
        if (next <= pos) return false;
        pos = next;
    }
    return false;
}

bool decodeWav(const std::vector<unsigned char>& b, AudioClip& clip)
{
    WavInfo w;
    if (!parseWav(b, w)) return false;
    size_t frames = w.dataBytes / (w.channels * (w.bits / 8));
    std::vector<int16_t> stereo(frames * 2);
    const unsigned char* p = b.data() + w.dataOffset;
    for (size_t i = 0; i < frames; ++i) {
        int16_t l, r;
        if (w.bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            l = static_cast<int16_t>((p[0] - 128) * 256);
            r = w.channels == 2 ? static_cast<int16_t>((p[1] - 128) * 256) : l;
            p += w.channels;
        } else {
            l = static_cast<int16_t>(le16(p));
            r = w.channels == 2 ? static_cast<int16_t>(le16(p + 2)) : l;
            p += 2 * w.channels;
        }
        stereo[2 * i] = l;
        stereo[2 * i + 1] = r;
    }
    clip.samples = AudioDecoder::resampleStereo(stereo, w.rate, AudioDecoder::kOutputRate);
    clip.duration = static_cast<double>(frames) / w.rate;
    return true;
}

// ---- MPEG audio through libmpg123, reading from memory -------------------------

struct MemoryReader {
    // Borrowed: the vector must outlive the reader and keep its size and storage while a decoder
    // is open.
    const std::vector<unsigned char>* bytes;
    off_t pos = 0;
};

mpg123_ssize_t memRead(void* handle, void* buf, size_t count)
{
    auto* m = static_cast<MemoryReader*>(handle);
    off_t size = static_cast<off_t>(m->bytes->size());
    // Clamps the request to the bytes left; at the end this is 0, which libmpg123 takes as end of
    // file.
    size_t n = static_cast<size_t>(std::max<off_t>(0, std::min<off_t>(static_cast<off_t>(count), size - m->pos)));
    if (n > 0) std::memcpy(buf, m->bytes->data() + m->pos, n);
    m->pos += static_cast<off_t>(n);
    return static_cast<mpg123_ssize_t>(n);
}

// Moves the read position for libmpg123, which needs seeking for the scan in mpegDuration. A
// target outside the bytes returns -1 and keeps the position; the exact end is allowed, and the
// next read there returns 0.
off_t memSeek(void* handle, off_t offset, int whence)
{
    auto* m = static_cast<MemoryReader*>(handle);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : static_cast<off_t>(m->bytes->size());
    off_t to = base + offset;
    if (to < 0 || to > static_cast<off_t>(m->bytes->size())) return -1;
    m->pos = to;
    return to;
}

// An open decoder over the bytes; closes itself.
class Mpeg {
public:
    explicit Mpeg(const std::vector<unsigned char>& bytes)
    {
        // Older libmpg123 needs mpg123_init before the first handle; call_once makes decoders
        // built at the same time on other threads wait until it is done.
        static std::once_flag once;
        std::call_once(once, [] {
#if MPG123_API_VERSION < 46
            mpg123_init();
#endif
        });
        reader_.bytes = &bytes;
        handle_ = mpg123_new(nullptr, nullptr);
        // open_ stays false here, so callers must test ok() before they use get().
        if (!handle_) return;
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // One output encoding at every rate the decoder may produce; resampled afterwards.
        mpg123_format_none(handle_);
        const long* rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        for (size_t i = 0; i < count; ++i)
            mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        // The callbacks must be in place before the handle is opened, as opening already reads
        // through them. No cleanup function is given, because reader_ belongs to this object.
        open_ = mpg123_replace_reader_handle(handle_, memRead, memSeek, nullptr) == MPG123_OK &&
                mpg123_open_handle(handle_, &reader_) == MPG123_OK;
    }
    ~Mpeg()
    {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }
    // libmpg123 holds the address of reader_, and the destructor frees the handle; a copy would
    // share both.
    Mpeg(const Mpeg&) = delete;
    Mpeg& operator=(const Mpeg&) = delete;

    bool ok() const { return open_; }
    mpg123_handle* get() const { return handle_; }

private:
    MemoryReader reader_;
    mpg123_handle* handle_ = nullptr;
    bool open_ = false;
};

// Collects the whole stream in pcm at its own rate and channel count, then widens and resamples
// it. An error midway still yields the part decoded so far.
bool decodeMpeg(const std::vector<unsigned char>& bytes, AudioClip& clip)
{
    Mpeg m(bytes);
    if (!m.ok()) return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    std::vector<int16_t> pcm;  // as decoded: mono or stereo
    std::vector<unsigned char> buf(64 * 1024);
    for (;;) {
        size_t done = 0;
        int r = mpg123_read(m.get(), buf.data(), buf.size(), &done);
        // Reported before the first samples, so rate and channels are known by the time any are
        // stored; rate 0 means no format has been seen yet.
        if (r == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            mpg123_getformat(m.get(), &newRate, &newChannels, &encoding);
            // A stream that changes its format midway is not something this engine plays.
            if (rate != 0 && (newRate != rate || newChannels != channels)) break;
            rate = newRate;
            channels = newChannels;
        }
        if (done > 0 && channels > 0) {
            size_t n = done / sizeof(int16_t);
            size_t at = pcm.size();
            pcm.resize(at + n);
            std::memcpy(pcm.data() + at, buf.data(), n * sizeof(int16_t));
        }
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;  // MPG123_DONE or an error: keep what was decoded
    }
    // Bytes in which libmpg123 found no audio end here, with no format or no samples.
    if (rate <= 0 || channels < 1 || pcm.empty()) return false;
    std::vector<int16_t> stereo;
    if (channels == 1) {
        stereo.resize(pcm.size() * 2);
        for (size_t i = 0; i < pcm.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = pcm[i];
    } else {
        // Drops an unpaired last sample, so that the buffer holds whole left/right frames.
        pcm.resize(pcm.size() / 2 * 2);
        stereo.swap(pcm);
    }
    double frames = static_cast<double>(stereo.size() / 2);
    clip.samples = AudioDecoder::resampleStereo(stereo, static_cast<int>(rate), AudioDecoder::kOutputRate);
    clip.duration = frames / rate;
    return true;
}

double mpegDuration(const std::vector<unsigned char>& bytes)
{
    Mpeg m(bytes);
    // The scan walks the entire stream, which makes the length below exact instead of an estimate
    // from the first frames.
    if (!m.ok() || mpg123_scan(m.get()) != MPG123_OK) return -1.0;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(m.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return -1.0;
    off_t length = mpg123_length(m.get());
    if (length <= 0) return -1.0;
    return static_cast<double>(length) / rate;
}

}  // namespace

// Maps each output frame back to a fractional source position and blends the two frames around it,
// per channel. Equal or non-positive rates return the input unchanged.
std::vector<int16_t> AudioDecoder::resampleStereo(const std::vector<int16_t>& in, int fromRate, int toRate)
{
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0) return in;
    int64_t inFrames = static_cast<int64_t>(in.size() / 2);
    if (inFrames == 0) return {};
    // Rounds to the nearest frame: 3 frames from 48000 to 44100 give (132300 + 24000) / 48000 = 3.
    // A very short input can round to none: 1 frame at 384000 gives 0.
    int64_t outFrames = (inFrames * toRate + fromRate / 2) / fromRate;
    std::vector<int16_t> out(static_cast<size_t>(outFrames) * 2);
    const double step = static_cast<double>(fromRate) / toRate;
    for (int64_t i = 0; i < outFrames; ++i) {
        double src = i * step;
        // From 22050 to 44100 the step is 0.5, so output frame 3 reads position 1.5, halfway
        // between frames 1 and 2. Past the last source frame a and b are equal, and that frame is
        // held.
        int64_t a = std::min<int64_t>(static_cast<int64_t>(src), inFrames - 1);
        int64_t b = std::min<int64_t>(a + 1, inFrames - 1);
        double t = src - static_cast<double>(a);
        for (int c = 0; c < 2; ++c) {
            double v = in[2 * a + c] + (in[2 * b + c] - in[2 * a + c]) * t;
            out[2 * i + c] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
        }
    }
    return out;
}

bool AudioDecoder::decode(const std::vector<unsigned char>& bytes, AudioClip& clip)
{
    if (bytes.empty()) return false;
    // The tags decide for good: a WAVE file that parseWav refuses is not tried as MPEG audio.
    if (isWav(bytes)) return decodeWav(bytes, clip);
    return decodeMpeg(bytes, clip);
}

double AudioDecoder::duration(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty()) return -1.0;
    if (isWav(bytes)) {
        WavInfo w;
        if (!parseWav(bytes, w)) return -1.0;
        // For 16-bit stereo at 44100, 176400 data bytes are 44100 frames, or 1 second.
        return static_cast<double>(w.dataBytes / (w.channels * (w.bits / 8))) / w.rate;
    }
    return mpegDuration(bytes);
}

}  // namespace ve
