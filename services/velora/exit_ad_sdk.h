#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velora {

enum class BannerPosition { Top = 0, Bottom = 1, Center = 2 };

// The maker's own ad SDK (its Android plugin class). It answers by messages to a named scene object.
class ExitAdSdk {
public:
    virtual ~ExitAdSdk() = default;
    virtual void setCOPPA(bool is_coppa) = 0;
    virtual void setGDPR(bool is_gdpr) = 0;
    virtual void prepareInterstitialAd(std::string_view placement_id) = 0;
    virtual void prepareInterstitialAd(std::string_view placement_id, std::string_view handler_name) = 0;
    virtual void showInterstitialAd(std::string_view placement_id) = 0;
    virtual void showBannerAd(std::string_view placement_id, int position) = 0;
    virtual void showBannerAd(std::string_view placement_id, int position, std::string_view handler_name) = 0;
    virtual void removeBannerAd(std::string_view placement_id) = 0;
    virtual void setCustomData(std::string_view key, std::string_view data) = 0;
    virtual void deleteCustomData(std::string_view key) = 0;
    virtual void clearCustomData() = 0;
    // Delivers the messages that are due; once per frame.
    virtual void MoveFrame() = 0;
};

// Scripted: a prepare answers onLoadBinding(placement) or onFailureBinding(error), or never; a show
// answers onShowBinding, [onClickBinding], [onVideoCompletedBinding], onCloseBinding(close text), each
// on a later frame, sent to the handler object by name. An unknown object or method is dropped with a
// warning.
class ExitAdSdkStandIn final : public ExitAdSdk {
public:
    enum class Load { Ok, Fail, Never };
    struct Script {
        Load load = Load::Ok;
        std::string error = "no fill";
        bool click = false;
        std::string video;  // sent when not empty
        std::string close = "0";
        bool close_never = false;
        int frames = 2;  // between messages
    };
    struct Call {
        uint64_t frame = 0;
        std::string name;
        std::string arguments;
    };

    void SetScript(Script script) { script_ = std::move(script); }
    const std::vector<Call>& calls() const { return calls_; }

    void setCOPPA(bool is_coppa) override;
    void setGDPR(bool is_gdpr) override;
    void prepareInterstitialAd(std::string_view placement_id) override;
    void prepareInterstitialAd(std::string_view placement_id, std::string_view handler_name) override;
    void showInterstitialAd(std::string_view placement_id) override;
    void showBannerAd(std::string_view placement_id, int position) override;
    void showBannerAd(std::string_view placement_id, int position, std::string_view handler_name) override;
    void removeBannerAd(std::string_view placement_id) override;
    void setCustomData(std::string_view key, std::string_view data) override;
    void deleteCustomData(std::string_view key) override;
    void clearCustomData() override;
    void MoveFrame() override;

    // Sends one message at once (tests of unknown objects and methods).
    static void Send(const std::string& object_name, const std::string& method, const std::string& argument);

private:
    struct Message {
        int frames_left = 1;
        std::string object;
        std::string method;
        std::string argument;
    };
    void Record(std::string name, std::string arguments);

    Script script_;
    std::vector<Call> calls_;
    std::vector<Message> queue_;
    std::string handler_ = "interstitialhandler";
};

}  // namespace Velora
