#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace PJ::Helper {

// The notifications of the ads mediation SDK.
enum class AdsNotice {
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    RewardedOpened,
    RewardedClosed,
    RewardedAvailabilityChanged,
    RewardedStarted,
    RewardedEnded,
    Rewarded,
    RewardedShowFailed,
    RewardedClicked,
};
std::string_view AdsNoticeName(AdsNotice notice);

struct AdsNotification {
    AdsNotice notice = AdsNotice::InterstitialReady;
    int code = 0;           // error code of the failure notices
    bool available = false;  // RewardedAvailabilityChanged
    std::string placement;   // Rewarded, RewardedClicked
};

// The ads mediation SDK. Its notifications arrive on the main thread, on a later frame than the
// call that caused them, through the listener of each subscriber.
class AdsSdk {
public:
    using Listener = std::function<void(const AdsNotification&)>;

    virtual ~AdsSdk() = default;
    virtual void ValidateIntegration() = 0;
    virtual void Init(std::string_view app_key) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Delivers the notifications that are due; once per frame.
    virtual void MoveFrame() = 0;

    // Returns an id for Unsubscribe.
    virtual int Subscribe(Listener listener) = 0;
    virtual void Unsubscribe(int id) = 0;
};

}  // namespace PJ::Helper
