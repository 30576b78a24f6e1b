/*
 * Plays one music track at a time and short effects, as the options allow. StartMusic turns the
 * stored choice into a path and PlayMusic starts it; outside the default mode the end of a track
 * leads back to StartMusic on the main thread. The options operations at the end change the stored
 * value and then drive the player.
 */
#include "services/CAudio.h"

#include <cstdlib>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "services/AdCtrlProxy.h"
#include "services/CMusicMgr.h"

namespace {

void MuteAds(bool mute) { AdCtrlProxy::Instance()->MutesAds(mute); }

// Runs on the audio engine's thread: only hands the next choice to the main
// thread.
void OnTrackFinished(int, const std::string&)
{
    ve::Director::getInstance()->getScheduler()->performFunctionInMainThread([] { CAudio::Instance()->StartMusic(); });
}

}  // namespace

const CAudio::ModeRow CAudio::kModes[3] = {
    {"Shuffle", CGOptions::kShuffle, kModeShuffle},
    {"Random", CGOptions::kRandom, kModeRandom},
    {"Default - Korvo", "", kModeDefault},
};

CAudio::MusicMode CAudio::ModeOf(const std::string& choice)
{
    for (const ModeRow& row : kModes) {
        if (choice == row.key) return row.mode;
    }
    // A choice that matches no key is itself the path of a track.
    return kModeTrack;
}

CAudio* CAudio::Instance()
{
    static CAudio* const instance = new CAudio();
    return instance;
}

CAudio::CAudio()
{
    for (const char* effect : {kClick, kVictory, kHit, kSlide}) ve::AudioEngine::preload(effect);
    MuteAds(!CGOptions::Instance()->GetMusic());
}

void CAudio::StartMusic()
{
    const std::string choice = CGOptions::Instance()->GetMusicUrl();
    std::string track;
    switch (ModeOf(choice)) {
    case kModeRandom: track = GetRandomUrl(); break;
    case kModeShuffle: track = GetCycleUrl(); break;
    case kModeDefault: break;
    case kModeTrack: track = choice; break;
    }
    // The default mode leaves the track empty and gets its path here.
    if (track.empty()) track = defaultTrack_;
    PlayMusic(track, IsNeedLoop());
}

void CAudio::PlayMusic(const std::string& path, bool loop)
{
    // Remembered even while music is off, so that TurnMusic can start this track later.
    currentTrack_ = path;
    if (!CGOptions::Instance()->GetMusic()) return;
    if (musicSound_ != ve::AudioEngine::INVALID_AUDIO_ID) ve::AudioEngine::stop(musicSound_);
    musicSound_ = ve::AudioEngine::play(path, loop, static_cast<float>(musicVolume_) / 100.0f);
    // This callback keeps the music going: shuffle and random pick another track, and a single
    // chosen track starts again.
    if (musicSound_ != ve::AudioEngine::INVALID_AUDIO_ID && !IsNeedLoop()) {
        ve::AudioEngine::setFinishCallback(musicSound_, &OnTrackFinished);
    }
}

bool CAudio::IsNeedLoop() const { return ModeOf(CGOptions::Instance()->GetMusicUrl()) == kModeDefault; }

std::string CAudio::GetCycleUrl()
{
    const CMusicMgr* list = CMusicMgr::Instance();
    const int32_t n = list->Size();
    if (n < 1) return defaultTrack_;
    CStatistics& stats = CGStorageData::Instance()->Statistics();
    int32_t position = stats.MusicCycle();
    // The stored position can equal n after the last track, or exceed it when the list has shrunk.
    // With 3 tracks, position 2 plays the last one and stores 3, and the next call starts again at
    // 0.
    if (position < 0 || position >= n) position = 0;
    const std::string track = list->At(position)->GetPath();
    stats.SetMusicCycle(position + 1);
    return track;
}

std::string CAudio::GetRandomUrl()
{
    const CMusicMgr* list = CMusicMgr::Instance();
    const int32_t n = list->Size();
    if (n < 1) return defaultTrack_;
    std::string track = list->At(std::rand() % n)->GetPath();
    // One second draw makes a repeat rarer but does not rule it out: with 4 different tracks,
    // about 1 time in 16 instead of 1 in 4.
    if (track == currentTrack_ && n > 1) track = list->At(std::rand() % n)->GetPath();
    return track;
}

void CAudio::TurnMusic(bool on)
{
    if (on) {
        if (!currentTrack_.empty()) PlayMusic(currentTrack_, true);
    } else {
        if (musicSound_ != ve::AudioEngine::INVALID_AUDIO_ID) ve::AudioEngine::stop(musicSound_);
        // Clearing the id keeps SetMusicVol and the next PlayMusic from addressing a stopped
        // sound.
        musicSound_ = ve::AudioEngine::INVALID_AUDIO_ID;
    }
    MuteAds(!on);
}

int CAudio::PlaySoundFx(const std::string& file, bool loop)
{
    if (!CGOptions::Instance()->GetSoundFx()) return ve::AudioEngine::INVALID_AUDIO_ID;
    return ve::AudioEngine::play(file, loop, static_cast<float>(effectVolume_) / 100.0f);
}

void CAudio::Pause() { ve::AudioEngine::pauseAll(); }

void CAudio::Resume() { ve::AudioEngine::resumeAll(); }

void CAudio::SetMusicVol(int percent)
{
    musicVolume_ = percent;
    if (musicSound_ != ve::AudioEngine::INVALID_AUDIO_ID) {
        ve::AudioEngine::setVolume(musicSound_, static_cast<float>(percent) / 100.0f);
    }
}

// Applies from the next effect on; effects already playing keep their volume.
void CAudio::SetSoundVol(int percent) { effectVolume_ = percent; }

void CAudio::End() { ve::AudioEngine::end(); }

// The two options operations that drive the player; they live with it so that
// the options file code needs nothing of the sound side.
void CGOptions::ToggleMusic()
{
    changed_ = 1;
    // Stored before TurnMusic runs, because PlayMusic reads the option again and would return
    // without a sound if it were still off.
    music_ = GetMusic() ? 0 : 1;
    CAudio::Instance()->TurnMusic(GetMusic());
}

void CGOptions::SetMusicUrl(const std::string& url)
{
    // Choosing the current music again returns here, so the playing track is not restarted.
    if (url == musicUrl_) return;
    musicUrl_ = url;
    // StartMusic reads the choice back from the options, so the new one must already be stored.
    CAudio::Instance()->StartMusic();
    changed_ = 1;
}
