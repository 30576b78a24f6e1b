/*
 * Calls the ad proxy as the game would and compares the commands that reach the platform with the
 * expected text. Banner and mute requests each send one command, while the remaining ad requests
 * must send none and answer false. The proxy is a single shared object, so its state lasts from
 * one call to the next.
 */
#include "services/AdCtrlProxy.h"

#include "framework/events/CEventDispatcher.h"
#include "tests/services/ServicesTestSupport.h"

using namespace services_test;

namespace {
class AdBridge : public ServicesTest {};
}  // namespace

TEST_F(AdBridge, EveryBannerRequestHidesTheBanner)
{
    AdCtrlProxy* ads = AdCtrlProxy::Instance();
    ads->Enable(true);
    ASSERT_EQ(Commands(), std::vector<std::string>{"hide_ad" + kArg + "banner"})
        << "Enable(true) sends exactly one hide_ad banner";
    EXPECT_FALSE(ads->IsEnabled()) << "the banner state stays false";

    // Drops the command of the first Enable call, so that the ten below are counted alone.
    sent.clear();
    for (int i = 0; i < 10; ++i) {
        // Asks for on and off in turn, five times each; both must give the same hide command.
        ads->Enable(i % 2 == 0);
    }
    EXPECT_EQ(Commands(), std::vector<std::string>(10, "hide_ad" + kArg + "banner"))
        << "ten screen changes send ten hide_ad commands, whatever they ask for";
}

TEST_F(AdBridge, MutingFollowsTheArgument)
{
    AdCtrlProxy::Instance()->MutesAds(false);
    AdCtrlProxy::Instance()->MutesAds(true);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"mute_ads" + kArg + "false", "mute_ads" + kArg + "true"}))
        << "mute_ads carries \"true\" or \"false\"";
}

TEST_F(AdBridge, OtherAdRequestsNeverReachThePlatform)
{
    AdCtrlProxy* ads = AdCtrlProxy::Instance();
    // A platform notice that a full-screen ad is ready changes no answer.
    char empty[] = "";
    // The second argument is the notice itself: 1 sets the flag and the 0 sent at the end clears
    // it. The flag must not influence the answers checked in between.
    Korvo::CEventDispatcher::Instance()->Dispatch(AdCtrlProxy::kEventFullAdReady, 1, empty);
    EXPECT_TRUE(ads->IsFullADReadyNoticed()) << "the notice of event 12 is recorded";

    EXPECT_FALSE(ads->ShowFullAD()) << "no full-screen ad is shown";
    EXPECT_FALSE(ads->IsFullADAvailable()) << "a full-screen ad is never offered";
    EXPECT_FALSE(ads->ShowOpenAd()) << "no opening ad is shown";
    ads->ShowPauseAD(true);
    EXPECT_FALSE(ads->PauseADIsShow()) << "the pause ad stays hidden";
    ads->ShowNativeAD(3, true);
    ads->PrepareAds(7);
    EXPECT_TRUE(sent.empty()) << "none of these sends anything";

    Korvo::CEventDispatcher::Instance()->Dispatch(AdCtrlProxy::kEventFullAdReady, 0, empty);
    EXPECT_FALSE(ads->IsFullADReadyNoticed()) << "a later notice replaces the first";
}
