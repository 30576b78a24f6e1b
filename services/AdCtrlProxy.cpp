/*
 * Answers the screens' ad requests with fixed results and sends just two commands, one hiding the
 * banner and one muting ad sound.
 */
#include "services/AdCtrlProxy.h"

#include "framework/files/Help.h"

AdCtrlProxy* AdCtrlProxy::Instance()
{
    // The listener joins when this object is made, so a notice sent before the first call of
    // Instance is not recorded.
    static AdCtrlProxy bridge;
    return &bridge;
}

AdCtrlProxy::AdCtrlProxy()
{
    // Only recorded; other receivers of the notice still get it.
    m_fullAdListener.Join([this](unsigned int param, void*) {
        m_fullAdReady = param != 0;
        return false;
    });
}

void AdCtrlProxy::Enable(bool /*want*/)
{
    Help::Cmd("hide_ad", "banner");
    m_bannerShown = false;
}

void AdCtrlProxy::MutesAds(bool mute) { Help::Cmd("mute_ads", mute ? "true" : "false"); }

void AdCtrlProxy::ShowPauseAD(bool /*show*/) {}

bool AdCtrlProxy::ShowFullAD() { return false; }

bool AdCtrlProxy::IsFullADAvailable() const { return false; }

bool AdCtrlProxy::ShowOpenAd() { return false; }

void AdCtrlProxy::ShowNativeAD(int /*id*/, bool /*show*/) {}

void AdCtrlProxy::PrepareAds(int /*flags*/) {}
