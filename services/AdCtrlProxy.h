// AdCtrlProxy: the one place through which the game speaks to the platform side
// about ads. The app shows its player no ads: every banner request keeps the
// banner hidden, and only the muting of ad sound follows the music option. The
// other ad requests of the screens are answered here without reaching the
// platform side.
//
// Main thread only; commands go out synchronously through the command channel.
#pragma once

#include "framework/events/CEventListener.h"

class AdCtrlProxy {
public:
    // Framework event through which the platform side reports whether a
    // full-screen ad is ready (parameter not 0).
    static constexpr unsigned int kEventFullAdReady = 12;

    // The one bridge, made on first use (it then joins event 12) and kept until
    // the process ends.
    static AdCtrlProxy* Instance();

    AdCtrlProxy(const AdCtrlProxy&) = delete;
    AdCtrlProxy& operator=(const AdCtrlProxy&) = delete;

    // Sends "hide_ad" with "banner" on every call, whatever `want` is; the
    // banner state stays false.
    void Enable(bool want);
    // The banner state: always false.
    bool IsEnabled() const { return m_bannerShown; }

    // Sends "mute_ads" with "true" or "false".
    void MutesAds(bool mute);

    // Pause ads: nothing is sent; the state stays false.
    void ShowPauseAD(bool show);
    bool PauseADIsShow() const { return m_pauseAdShown; }

    // Full-screen and opening ads: nothing is sent, the results are false, so a
    // screen that would show one first acts at once.
    bool ShowFullAD();
    bool IsFullADAvailable() const;
    bool ShowOpenAd();

    // Native ads and preparation: nothing is sent.
    void ShowNativeAD(int id, bool show);
    void PrepareAds(int flags);

    // The last notice of event 12 (recorded only; it changes no answer above).
    bool IsFullADReadyNoticed() const { return m_fullAdReady; }

private:
    AdCtrlProxy();
    ~AdCtrlProxy() = default;

    bool m_bannerShown = false;
    bool m_pauseAdShown = false;
    bool m_fullAdReady = false;
    Korvo::CEventListener m_fullAdListener{kEventFullAdReady};
};
