// CGOptions: the player's options (background music, sound effects, landscape
// layout, the music choice), kept in the plain file "options.dat" in the
// engine's writable folder.
//
// File layout (little-endian, no cipher):
//   0  1 byte   music flag
//   1  1 byte   sound-effects flag
//   2  1 byte   fit-to-screen flag (kept, not consulted)
//   3  1 byte   landscape flag
//   4  int32    length L of the music choice (0 to 65534 accepted when read)
//   8  L bytes  the music choice, no NUL
// Main thread only (no locks).
#pragma once

#include <cstdint>
#include <string>

class CGOptions {
public:
    // The music choices that are modes rather than a track path.
    static constexpr const char* kShuffle = "@shuffle@";
    static constexpr const char* kRandom = "@random@";

    // The game's one set of options, built on first use: the defaults, then
    // SetFileName("options.dat") and Load(); then the layout constants
    // (Globaldef) are pointed at its landscape option. Build it at start-up,
    // before the first layout. Main thread.
    static CGOptions* Instance();

    // The defaults (music on, effects on, fit on, portrait, default music), no
    // file. The game uses Instance(); tests may make their own.
    CGOptions() = default;

    // The file path becomes the engine's writable folder joined with name.
    void SetFileName(const std::string& name);
    const std::string& GetFileName() const { return path_; }

    // Reads the file: the four flags, then the music choice, each only while
    // nothing came short. Fields not read keep their values; the changed flag
    // is untouched. True when everything was read; false for an empty path or
    // a missing, short or damaged file.
    bool Load();
    // Writes the whole file (atomically) when something changed. True when it
    // was written, which clears the changed flag; false when nothing changed,
    // no path is set or the write failed (then the change stays pending).
    bool Save();
    bool IsChanged() const { return changed_ != 0; }

    bool GetMusic() const { return (music_ & 1) != 0; }
    bool GetSoundFx() const { return (soundFx_ & 1) != 0; }
    bool GetLandscapeMode() const { return (landscape_ & 1) != 0; }
    // Always true, whatever the stored fit-to-screen flag holds.
    bool GetFitForScreen() const { return true; }
    std::string GetMusicUrl() const { return musicUrl_; }

    // Flips the music flag and switches the music player at once (plays the
    // current track looped, or stops it, and tells the ad side).
    void ToggleMusic();
    // Stores a new music choice ("" default, "@shuffle@", "@random@" or a track
    // path) and starts it at once; the current choice again does nothing.
    void SetMusicUrl(const std::string& url);
    // Flip their flag; nothing else (the caller applies a new layout).
    void ToggleSoundFx();
    void ToggleLandscapeMode();

private:
    uint8_t music_ = 1;
    uint8_t soundFx_ = 1;
    uint8_t fitScreen_ = 1;
    uint8_t landscape_ = 0;
    std::string musicUrl_;
    uint8_t changed_ = 0;
    std::string path_;
};
