#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/app_helper.h"
#include "core/base/helper_facade.h"
#include "core/base/rewarded_ad_platform.h"
#include "engine/component.h"

namespace Client::Info {
class CloudSaveService;
}

namespace app {

// The game scene's side of the platform services for one run: the app helper and the helper facade
// behind the title's interfaces, the rewarded videos of the game-wide manager, the cloud sign-in and
// load, the exit ad, the store review and the game-services report. Where the platform has no
// service the stand-in answers on a later frame, exactly once, and records its calls.
class StandInServices {
public:
    class AppHelperImpl final : public Client::Base::AppHelper {
    public:
        void InitHelper(bool dev_mode, std::function<void()> callback) override;
        bool DevMode() const override;
        void Add_AdsTestDeviceIDs(const std::vector<std::string>& ids) override;
        void LoadSDK() override;
        bool LoadSdkComplete() const override;
        const std::vector<std::string>& testDeviceIDs() const { return test_device_ids_; }

    private:
        std::vector<std::string> test_device_ids_;
    };

    class HelperFacadeImpl final : public Client::Base::HelperFacade {
    public:
        bool IsPolicyAgree() const override;
        void PolicyAgree() override;
        void LoadGameDataComplete() override;
        void InitAds() override;
        void InitDone() override;
        void TermsCheck() override;
        void TermsAccept() override;
        void Send_MailCS(std::string_view game_title, std::string_view uid) override;
    };

    // The game-wide manager's rewarded videos through the platform's rewarded ads.
    class RewardedAdImpl final : public Client::Base::RewardedAdPlatform {
    public:
        void ShowRewardVideo(OnReward on_reward) override;
        bool IsRewardedVideoAvailable() const override;
        int requestCount() const { return request_count_; }

    private:
        int request_count_ = 0;
    };

    explicit StandInServices(const std::filesystem::path& data_dir);
    ~StandInServices();
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

    // Makes each one the current one of its interface and wires the game scene's hooks.
    void Install();
    void Uninstall();
    // Once per frame: the cloud service's due answers.
    void MoveFrame();

    AppHelperImpl& appHelper() { return app_helper_; }
    RewardedAdImpl& rewardedAd() { return rewarded_; }
    Client::Info::CloudSaveService* cloud() const;
    int exitAdRequests() const { return exit_ad_requests_; }

private:
    AppHelperImpl app_helper_;
    HelperFacadeImpl facade_;
    RewardedAdImpl rewarded_;
    std::unique_ptr<Client::Info::CloudSaveService> cloud_;
    int exit_ad_requests_ = 0;
};

// Ticks the services once per frame from the main scene.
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
