#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/app_helper.h"
#include "core/base/helper_facade.h"
#include "core/base/rewarded_ad.h"
#include "core/base/url_opener.h"
#include "engine/component.h"

namespace engine {
class Preferences;
}
namespace Client::Rule {
class InterstitialAdPlatformImpl;
}

namespace app {

// The outside services the program has no real platform for: each answers on a later frame,
// exactly once, and records its calls. Frame counts are scriptable; a negative count never answers.
class StandInServices {
public:
    struct Script {
        int helper_start_frames = 1;
        int sdk_load_frames = 1;
        int rewarded_frames = 3;
        bool rewarded_grants = true;
    };

    class AppHelperImpl final : public Client::Base::AppHelper {
    public:
        explicit AppHelperImpl(StandInServices& owner) : owner_(owner) {}
        void InitHelper(bool dev_mode, std::function<void()> callback) override;
        bool DevMode() const override { return dev_mode_; }
        void Add_AdsTestDeviceIDs(const std::vector<std::string>& ids) override;
        void LoadSDK() override;
        bool LoadSdkComplete() const override { return sdk_complete_; }
        const std::vector<std::string>& testDeviceIDs() const { return test_device_ids_; }

    private:
        friend class StandInServices;
        StandInServices& owner_;
        bool dev_mode_ = false;
        bool sdk_complete_ = false;
        std::vector<std::string> test_device_ids_;
    };

    // The terms consent lives in the two preference keys.
    class HelperFacadeImpl final : public Client::Base::HelperFacade {
    public:
        static constexpr const char* kPolicyKey = "GOSPOLICY";
        static constexpr const char* kSendAgreeKey = "SEND_AGREE";
        bool IsPolicyAgree() const override;
        void PolicyAgree() override;
        void LoadGameDataComplete() override;
        void InitAds() override;
        void InitDone() override;
        void TermsCheck() override;
        void TermsAccept() override;
    };

    class UrlOpenerImpl final : public Client::Base::UrlOpener {
    public:
        bool OpenURL(const std::string& url) override;
        const std::vector<std::string>& opened() const { return opened_; }

    private:
        std::vector<std::string> opened_;
    };

    class RewardedAdImpl final : public Client::Base::RewardedAd {
    public:
        explicit RewardedAdImpl(StandInServices& owner) : owner_(owner) {}
        void ShowRewardVideo(std::function<void()> on_reward) override;
        int requestCount() const { return request_count_; }

    private:
        StandInServices& owner_;
        int request_count_ = 0;
        uint64_t generation_ = 0;
    };

    StandInServices();
    ~StandInServices();
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

    // Makes every stand-in the current one of its interface and wires the game scene's hooks.
    void Install();
    void Uninstall();
    // Once per frame: the due answers.
    void MoveFrame();

    Script script;
    AppHelperImpl& appHelper() { return app_helper_; }
    HelperFacadeImpl& facade() { return facade_; }
    UrlOpenerImpl& urlOpener() { return url_opener_; }
    RewardedAdImpl& rewardedAd() { return rewarded_; }
    std::shared_ptr<Client::Rule::InterstitialAdPlatformImpl> interstitial() const { return interstitial_; }
    int exitAdRequests() const { return exit_ad_requests_; }

private:
    struct Due {
        int frames_left;
        std::function<void()> answer;
    };
    // A negative count never answers.
    void Later(int frames, std::function<void()> answer);

    AppHelperImpl app_helper_;
    HelperFacadeImpl facade_;
    UrlOpenerImpl url_opener_;
    RewardedAdImpl rewarded_;
    std::shared_ptr<Client::Rule::InterstitialAdPlatformImpl> interstitial_;
    std::vector<Due> due_;
    int exit_ad_requests_ = 0;
};

// Ticks the stand-ins once per frame from the main scene.
class StandInServiceTicker final : public engine::Component {
public:
    void SetServices(StandInServices* services) { services_ = services; }

protected:
    void Update() override {
        if (services_) services_->MoveFrame();
    }

private:
    StandInServices* services_ = nullptr;
};

}  // namespace app
