/*
 * Keeps a table of playing sounds and a cache of decoded clips, and moves the sounds forward by
 * the frames that mix consumes. play resolves the path, gets the clip from loadClip and adds a
 * Sound; mix adds up the samples, removes sounds that have ended and then calls their callbacks.
 * In silent mode advance turns seconds into frames and runs mix without a buffer, called by the
 * host or by the clock thread. The methods share one Engine, whose mutex is not recursive, so file
 * reading, decoding and finish callbacks happen with it released.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/io/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ve {

namespace {

// One playing or paused sound. clip is never null while the sound is in the table: play adds it
// only with a loaded clip, and stop and mix erase the sound in the same locked section in which
// they move the clip out.
struct Sound {
    std::string path;  // as given to play
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
    int64_t pos = 0;  // next frame
    AudioEngine::FinishCallback onFinish;
};

// The weak pointer finds a clip for as long as anything owns it; kept is the owner that preloading
// adds. An entry whose clip has expired counts as a miss.
struct CacheEntry {
    std::weak_ptr<const AudioClip> clip;    // while any sound plays it
    std::shared_ptr<const AudioClip> kept;  // while preloaded
};

// What a finish callback needs, taken out of the Sound before it is erased, so the call can be
// made after unlocking.
struct Finished {
    int id;
    std::string path;
    AudioEngine::FinishCallback cb;
};

struct Engine {
    std::mutex mutex;
    std::map<int, Sound> sounds;
    std::map<std::string, CacheEntry> cache;  // by resolved path
    int nextId = 0;
    // While true, advance returns at once, so only direct calls of mix move the sounds.
    bool pulled = false;
    double carry = 0.0;  // fraction of a frame left by advance()

    // Lock order: clockMutex first, then mutex. Taking them the other way round could deadlock
    // with startClock or stopClock.
    std::mutex clockMutex;  // guards the clock thread's start and stop
    std::thread clock;
    std::condition_variable clockCv;
    bool clockRun = false;         // under mutex
    unsigned clockGeneration = 0;  // under mutex; a detached old clock thread sees it change
};

Engine& engine()
{
    static Engine* e = new Engine;  // never destroyed: a device callback may still run at exit
    return *e;
}

float clampVolume(float v)
{
    // Written as a negated comparison so that NaN also becomes 0; v < 0 would let it through into
    // the mix.
    if (!(v >= 0.0f)) return 0.0f;
    return std::min(v, 1.0f);
}

std::string resolve(const std::string& path)
{
    if (path.empty()) return "";
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// The decoded clip of a resolved path, from the cache or decoded now (outside the lock).
std::shared_ptr<const AudioClip> loadClip(const std::string& fullPath, bool keep)
{
    Engine& e = engine();
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        auto it = e.cache.find(fullPath);
        if (it != e.cache.end()) {
            // lock() takes ownership in the same step as the test, so the clip cannot be freed
            // between finding and returning it.
            if (auto c = it->second.clip.lock()) {
                if (keep) it->second.kept = c;
                return c;
            }
        }
    }
    std::vector<unsigned char> bytes;
    // The mutex is free from here through the decoding, so a slow file does not hold up mix; the
    // price is that two threads may decode the same path at once, which is settled below.
    if (!FileUtils::getInstance()->getContents(fullPath, bytes)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    if (!AudioDecoder::decode(bytes, *clip)) return nullptr;
    std::shared_ptr<const AudioClip> result = clip;
    std::lock_guard<std::mutex> lock(e.mutex);
    CacheEntry& entry = e.cache[fullPath];
    if (auto other = entry.clip.lock())
        result = other;  // decoded twice at once: share the first
    else
        entry.clip = result;
    // kept must own the clip that won, not the local duplicate, or the weak pointer could expire
    // while the file counts as preloaded.
    if (keep) entry.kept = result;
    // Drop entries whose clips are gone.
    for (auto it = e.cache.begin(); it != e.cache.end();)
        it = it->second.clip.expired() ? e.cache.erase(it) : std::next(it);
    return result;
}

void callFinished(std::vector<Finished>& done)
{
    for (auto& f : done)
        if (f.cb) f.cb(f.id, f.path);
}

}  // namespace

int AudioEngine::play(const std::string& path, bool loop, float volume)
{
    std::string full = resolve(path);
    if (full.empty()) return INVALID_AUDIO_ID;
    auto clip = loadClip(full, false);
    if (!clip) return INVALID_AUDIO_ID;
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    // Ids count upwards, wrap from INT_MAX to 0 and skip those still in the table. A stopped
    // sound's id is thus not handed out again at once, and a stale id normally finds nothing.
    int id = e.nextId;
    while (e.sounds.count(id)) id = id == INT_MAX ? 0 : id + 1;
    e.nextId = id == INT_MAX ? 0 : id + 1;
    Sound& s = e.sounds[id];
    s.path = path;
    s.clip = std::move(clip);
    s.loop = loop;
    s.volume = clampVolume(volume);
    return id;
}

void AudioEngine::stop(int id)
{
    Engine& e = engine();
    std::shared_ptr<const AudioClip> release;  // freed outside the lock
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    if (it != e.sounds.end()) {
        release = std::move(it->second.clip);
        e.sounds.erase(it);
    }
}

void AudioEngine::pause(int id)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    if (it != e.sounds.end()) it->second.paused = true;
}

void AudioEngine::resume(int id)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    if (it != e.sounds.end()) it->second.paused = false;
}

void AudioEngine::stopAll()
{
    Engine& e = engine();
    // Declared outside the locked block, so the swapped-out sounds, with their clips and
    // callbacks, are destroyed after the mutex is released.
    std::map<int, Sound> gone;
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        gone.swap(e.sounds);
    }
}

void AudioEngine::pauseAll()
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    for (auto& kv : e.sounds) kv.second.paused = true;
}

void AudioEngine::resumeAll()
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    for (auto& kv : e.sounds) kv.second.paused = false;
}

AudioState AudioEngine::getState(int id)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    if (it == e.sounds.end()) return AudioState::NONE;
    return it->second.paused ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine::setVolume(int id, float volume)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    if (it != e.sounds.end()) it->second.volume = clampVolume(volume);
}

float AudioEngine::getVolume(int id)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    return it == e.sounds.end() ? 0.0f : it->second.volume;
}

bool AudioEngine::isLoop(int id)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    return it != e.sounds.end() && it->second.loop;
}

// A looping sound goes back to position 0 only when more frames are mixed, so right at the end of
// a pass this can equal the clip's full length.
double AudioEngine::getCurrentTime(int id)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    if (it == e.sounds.end()) return -1.0;
    return static_cast<double>(it->second.pos) / kOutputRate;
}

// A clip that is still in memory answers directly; otherwise the file is read and measured,
// without adding anything to the cache.
double AudioEngine::getDuration(const std::string& path)
{
    std::string full = resolve(path);
    if (full.empty()) return -1.0;
    Engine& e = engine();
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        auto it = e.cache.find(full);
        if (it != e.cache.end())
            if (auto c = it->second.clip.lock()) return c->duration;
    }
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance()->getContents(full, bytes)) return -1.0;
    return AudioDecoder::duration(bytes);
}

bool AudioEngine::setFinishCallback(int id, FinishCallback cb)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.sounds.find(id);
    if (it == e.sounds.end()) return false;
    it->second.onFinish = std::move(cb);
    return true;
}

bool AudioEngine::preload(const std::string& path)
{
    std::string full = resolve(path);
    return !full.empty() && loadClip(full, true) != nullptr;
}

void AudioEngine::uncache(const std::string& path)
{
    std::string full = resolve(path);
    Engine& e = engine();
    // Declared before the lock and so destroyed after it: if this was the last owner, the samples
    // are freed with the mutex released. The entry itself stays until loadClip next sweeps expired
    // ones.
    std::shared_ptr<const AudioClip> release;
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.cache.find(full);
    if (it != e.cache.end()) release = std::move(it->second.kept);
}

void AudioEngine::uncacheAll()
{
    Engine& e = engine();
    std::map<std::string, CacheEntry> release;
    std::lock_guard<std::mutex> lock(e.mutex);
    for (auto& kv : e.cache) kv.second.kept.reset();
}

// Works in two stages: under the lock it mixes, moves and removes sounds; after unlocking it clips
// the sum and runs the callbacks. The sum is clipped once at the end, since clipping after each
// sound would make the result depend on their order.
void AudioEngine::mix(float* out, int frames)
{
    if (frames <= 0) return;
    if (out) std::fill(out, out + static_cast<size_t>(frames) * kOutputChannels, 0.0f);
    Engine& e = engine();
    std::vector<Finished> done;
    std::vector<std::shared_ptr<const AudioClip>> release;
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        for (auto it = e.sounds.begin(); it != e.sounds.end();) {
            Sound& s = it->second;
            const int64_t total = s.clip->frames();
            bool ended = false;
            if (!s.paused) {
                int64_t left = frames;
                int64_t at = 0;  // output frame
                // One pass per stretch of the clip. A looping clip of 100 frames at position 90,
                // asked for 50, gives 10 frames, wraps to 0, gives 40 more and stops at position
                // 40.
                while (left > 0) {
                    if (s.pos >= total) {
                        if (!s.loop) {
                            ended = true;
                            break;
                        }
                        if (total == 0) break;  // an empty loop plays silence until it is stopped
                        s.pos = 0;
                    }
                    int64_t n = std::min(left, total - s.pos);
                    if (out) {
                        // Scales int16 to -1..1 and applies the volume in one factor: a sample of
                        // 16384 at volume 0.5 adds 0.25.
                        const float g = s.volume / 32768.0f;
                        const int16_t* src = s.clip->samples.data() + 2 * s.pos;
                        float* dst = out + 2 * at;
                        for (int64_t i = 0; i < 2 * n; ++i) dst[i] += src[i] * g;
                    }
                    s.pos += n;
                    at += n;
                    left -= n;
                }
                // A sound whose last frame fills the block exactly ends in this call; the test
                // inside the loop would notice it only in the next one.
                if (!s.loop && s.pos >= total) ended = true;
            }
            if (ended) {
                done.push_back({it->first, s.path, std::move(s.onFinish)});
                // Keeps the clip alive past the erase, so that a large buffer is not freed while
                // other threads wait for the mutex.
                release.push_back(std::move(s.clip));
                it = e.sounds.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (out)
        for (size_t i = 0, n = static_cast<size_t>(frames) * kOutputChannels; i < n; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Drops the ended clips before the callbacks run, so that a callback that starts further
    // sounds does not find this call still holding them.
    release.clear();
    callFinished(done);
}

void AudioEngine::setOutputPulled(bool pulled)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.pulled = pulled;
}

bool AudioEngine::isOutputPulled()
{
    Engine& e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.pulled;
}

void AudioEngine::advance(double seconds)
{
    // The negated test turns away NaN as well as zero and negative times.
    if (!(seconds > 0.0)) return;
    Engine& e = engine();
    int64_t frames;
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        if (e.pulled) return;
        // Without the carry, short steps would lose time. Two steps of 0.016 s are 705.6 frames
        // each: the first mixes 705 and carries 0.6, the second has 706.2, mixes 706 and carries
        // 0.2.
        double exact = seconds * kOutputRate + e.carry;
        double whole = std::floor(exact);
        e.carry = exact - whole;
        frames = static_cast<int64_t>(whole);
    }
    // The lock is released by now because mix takes it itself. Finish callbacks therefore run
    // inside this loop, on the caller's thread.
    while (frames > 0) {
        int n = static_cast<int>(std::min<int64_t>(frames, INT_MAX));
        mix(nullptr, n);
        frames -= n;
    }
}

void AudioEngine::startClock()
{
    Engine& e = engine();
    std::lock_guard<std::mutex> guard(e.clockMutex);
    unsigned generation;
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        // A second start while the clock is running changes nothing.
        if (e.clockRun) return;
        e.clockRun = true;
        generation = ++e.clockGeneration;
    }
    if (e.clock.joinable()) e.clock.join();
    e.clock = std::thread([&e, generation] {
        auto last = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(e.mutex);
        // The flag alone is not enough: after a detach and a new start it is true again, and the
        // old thread would go on beside the new one. Its outdated generation number ends it.
        auto running = [&] { return e.clockRun && e.clockGeneration == generation; };
        while (running()) {
            // Sleeps about 10 ms, or less when stopClock notifies; the condition is tested again
            // afterwards because either may have ended the wait.
            e.clockCv.wait_for(lock, std::chrono::milliseconds(10));
            if (!running()) break;
            auto now = std::chrono::steady_clock::now();
            // Uses the time that really passed, so a late wake-up is made good: 25 ms moves the
            // sounds by 25 ms, not by 10.
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // advance locks the same mutex, and the callbacks it runs may call the engine, so it
            // must be free here.
            lock.unlock();
            advance(dt);
            lock.lock();
        }
    });
}

void AudioEngine::stopClock()
{
    Engine& e = engine();
    std::lock_guard<std::mutex> guard(e.clockMutex);
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        e.clockRun = false;
    }
    // The flag is cleared under the mutex before this, so the woken thread sees it and leaves its
    // loop.
    e.clockCv.notify_all();
    if (e.clock.joinable()) {
        // Called from a finish callback on the clock thread itself: let it run out.
        if (e.clock.get_id() == std::this_thread::get_id())
            e.clock.detach();
        else
            e.clock.join();
    }
}

void AudioEngine::end()
{
    // Comes before the lock below: the clock thread needs the mutex to finish, so joining it while
    // holding the mutex would hang.
    stopClock();
    Engine& e = engine();
    // Both maps are declared before the lock, so they are destroyed after it is released, and with
    // them the sounds, their callbacks and the cached clips.
    std::map<int, Sound> sounds;
    std::map<std::string, CacheEntry> cache;
    std::lock_guard<std::mutex> lock(e.mutex);
    sounds.swap(e.sounds);
    cache.swap(e.cache);
    e.nextId = 0;
    e.carry = 0.0;
}

}  // namespace ve
