// CAudio: the process-wide player of background music and short sound effects,
// on the engine's audio engine.
//
// The music choice of the options is looked up in a fixed table by exact byte
// equality: "@shuffle@" plays the device music list in cycle order, "@random@"
// a random track of it, "" the default track looped; any other choice is the
// path of one track. Effects play only while the sound option is on. Every
// switch of the music option, and the building of the player, tells the ad
// side whether the sound of ads is to be muted.
//
// Threads: every call on the main thread. The audio engine calls the finish
// callback of a track on its own thread; that callback only posts the next
// StartMusic() to the main thread.
#pragma once

#include <cstdint>
#include <string>

class CAudio {
public:
    // Music modes of the table.
    enum MusicMode {
        kModeRandom = 0,
        kModeShuffle = 1,
        kModeDefault = 2,
        kModeTrack = -1,  // no row matched: the choice is a track path
    };
    // A music mode offered to the player ahead of the device's own tracks.
    struct ModeRow {
        const char* title;
        const char* key;
        MusicMode mode;
    };
    // The table, in lookup order: "Shuffle", "Random", "Default - Korvo".
    static const ModeRow kModes[3];
    // The mode of a music choice (kModeTrack when it matches no key).
    static MusicMode ModeOf(const std::string& choice);

    // The effect files, preloaded when the player is built.
    static constexpr const char* kClick = "click.wav";
    static constexpr const char* kVictory = "victory.mp3";
    static constexpr const char* kHit = "hit.wav";
    static constexpr const char* kSlide = "slide.wav";

    // The one player, built on first use: preloads the four effects, then
    // tells the ad side to mute ads when the music option is off (and not to
    // when it is on). Main thread.
    static CAudio* Instance();

    // Chooses the track for the current music choice and plays it (looped in
    // the default mode only).
    void StartMusic();
    // Stores path as the current track; with the music option on, stops the
    // playing track, plays path at the music volume and, when it plays and the
    // mode does not loop, asks to be told of its end (which starts the next
    // choice). With the music option off nothing is played or stopped.
    void PlayMusic(const std::string& path, bool loop);
    // True when the music choice is the default mode.
    bool IsNeedLoop() const;
    // The shuffle mode's next track: the track at the cycle position kept in
    // the storage record (reset to 0 when out of range), which then advances
    // by one (not saved here). The default track when the list is empty.
    std::string GetCycleUrl();
    // The random mode's track: a random track of the list, drawn once more
    // when it equals the current track and the list holds more than one. The
    // default track when the list is empty.
    std::string GetRandomUrl();
    // On: plays the current track again, looped (when there is one). Off:
    // stops the playing track. Either way tells the ad side to mute ads when
    // the music goes off.
    void TurnMusic(bool on);
    // Plays an effect once or looped at the effect volume when the sound
    // option is on; returns the audio id, or -1 when the option is off or the
    // file does not play.
    int PlaySoundFx(const std::string& file, bool loop = false);
    // Pause and resume every sound.
    void Pause();
    void Resume();
    // Volumes in percent: the music's applies at once to the playing track,
    // the effects' to effects played afterwards.
    void SetMusicVol(int percent);
    void SetSoundVol(int percent);
    // Shuts the audio engine down (the player is leaving the app).
    void End();

    // The asset played when no other track is chosen.
    const std::string& GetDefaultTrack() const { return defaultTrack_; }
    // The path last handed to PlayMusic, played or not.
    const std::string& GetCurrentTrack() const { return currentTrack_; }
    // The audio id of the playing track, or -1.
    int GetMusicSound() const { return musicSound_; }
    int GetMusicVol() const { return musicVolume_; }
    int GetSoundVol() const { return effectVolume_; }

private:
    CAudio();

    std::string defaultTrack_ = "background1.mp3";
    std::string currentTrack_;
    int musicSound_ = -1;
    int musicVolume_ = 50;
    int effectVolume_ = 50;
};
