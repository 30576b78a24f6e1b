// The audio engine: plays sound files (effects and music alike) by id.
//
// Files are read through FileUtils::getContents (search paths and the read hook
// apply) and decoded whole into interleaved stereo 16-bit samples at kOutputRate
// frames per second (WAV PCM 8/16-bit mono/stereo, MP3), resampled linearly.
// Decoded files are kept while a sound plays them or while they are preloaded.
//
// Time. Sounds advance only when the mixer runs, so the engine's clock is the
// number of frames mixed:
//   * Silent (the default): no device is opened. The clock moves only when
//     advance(seconds) is called (tests do it; deterministic), or, when the host
//     calls startClock(), on the engine's own clock thread in real time.
//   * Pulled: the host opened an audio device and called setOutputPulled(true);
//     its device callback calls mix() and that moves the clock. advance() and the
//     clock thread then do nothing, so time never runs twice.
//
// For audible output the host (SDL2) does:
//     SDL_AudioSpec want{}; want.freq = AudioEngine::kOutputRate;
//     want.format = AUDIO_F32SYS; want.channels = AudioEngine::kOutputChannels;
//     want.samples = 1024; want.callback = [](void*, Uint8* s, int len) {
//         ve::AudioEngine::mix(reinterpret_cast<float*>(s), len / (sizeof(float) * 2)); };
//     dev = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts if needed
//     ve::AudioEngine::setOutputPulled(true); SDL_PauseAudioDevice(dev, 0);
//   and at exit: SDL_CloseAudioDevice(dev); ve::AudioEngine::setOutputPulled(false).
//
// Threads. Every call may be made from any thread (one internal lock). Finish
// callbacks run on the thread that moved the clock: the device's audio thread,
// the clock thread, or the caller of advance(); a callback that touches game
// state must post to the main thread itself (Scheduler::performFunctionInMainThread).
// Callbacks run outside the lock, so they may call the engine.
#pragma once

#include <functional>
#include <string>

namespace ve {

enum class AudioState {
    NONE,  // no such sound: never played, failed, stopped or ended
    PLAYING,
    PAUSED,
};

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr int kOutputRate = 44100;
    static constexpr int kOutputChannels = 2;

    using FinishCallback = std::function<void(int id, const std::string& path)>;

    // Starts playing path (a name resolved by FileUtils) with the loop flag and a
    // volume in 0..1 (clamped). Returns the sound's id (>= 0), or INVALID_AUDIO_ID
    // when the file is missing or cannot be decoded. Decodes in this call unless
    // the file is preloaded or already playing.
    static int play(const std::string& path, bool loop = false, float volume = 1.0f);

    // Stops the sound; its finish callback is not called. Unknown ids are ignored.
    static void stop(int id);
    // Pauses/resumes one sound (a paused sound does not advance). Unknown ids are ignored.
    static void pause(int id);
    static void resume(int id);
    // Every sound at once.
    static void stopAll();
    static void pauseAll();
    static void resumeAll();

    static AudioState getState(int id);
    // Volume in 0..1 (clamped); getVolume of an unknown id is 0.
    static void setVolume(int id, float volume);
    static float getVolume(int id);
    static bool isLoop(int id);
    // Seconds played of the sound (within the current loop); -1 for an unknown id.
    static double getCurrentTime(int id);

    // Length of a file in seconds, from its header (WAV) or by scanning its frames
    // (MP3); -1 when the file is missing or not a supported format.
    static double getDuration(const std::string& path);

    // Calls cb(id, path as given to play) when the non-looping sound id plays to its
    // end; never when it is stopped, and never for a looping sound. Replaces an
    // earlier callback. Returns false for an unknown id. See "Threads" above.
    static bool setFinishCallback(int id, FinishCallback cb);

    // Decodes a file now and keeps it until uncache; returns false when it cannot.
    static bool preload(const std::string& path);
    // Forgets a preloaded file (sounds playing it go on).
    static void uncache(const std::string& path);
    static void uncacheAll();

    // Mixes the next `frames` frames of every playing sound into out
    // (interleaved stereo float, kOutputChannels * frames values, clipped to -1..1)
    // and advances them; out may be null to advance without output. Called by the
    // host's audio-device callback (any thread).
    static void mix(float* out, int frames);

    // The host's switch: true while its device callback calls mix().
    static void setOutputPulled(bool pulled);
    static bool isOutputPulled();

    // Silent mode: moves the clock by seconds (mixing into nothing). Does nothing
    // while the output is pulled. Fractions of a frame carry over to the next call.
    static void advance(double seconds);

    // Starts/stops the engine's clock thread, which advances silent mode in real
    // time (for a host that runs without an audio device).
    static void startClock();
    static void stopClock();

    // Shuts the engine down: stops every sound (no finish callbacks), stops the
    // clock thread, forgets every decoded file. The engine can be used again after.
    // Leaves the output-pulled switch as the host set it.
    static void end();
};

}  // namespace ve
