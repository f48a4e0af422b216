#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace PJ::Helper {

enum class EAdjustEvent {
    ad_reward_fin = 0,
    Stage_Clear_03time = 3,
    Stage_Clear_05time = 5,
    Stage_Clear_10time = 10,
    Stage_Clear_25time = 25,
    Stage_Clear_50time = 50,
    Stage_Clear_100time = 100,
};

// The attribution SDK: started once, then tracks events by token.
class AttributionSdk {
public:
    struct Config {
        std::string environment;  // "sandbox" or "production"
        std::string log_level;
        bool allow_suppress_log = false;
        bool send_in_background = false;
        bool event_buffering = false;
        bool deferred_deep_link = false;
        bool has_app_token = false;
    };
    virtual ~AttributionSdk() = default;
    virtual void Start(const Config& config) = 0;
    // Tokens are secrets: the SDK gets the token, records name it "token#<index>" (1 to 7).
    virtual void Track(int token_index, const std::string& token) = 0;
};

// Sends nothing anywhere: records each call, and hands it to the analytics recorder when one is the
// program's sink.
class AttributionSdkStandIn final : public AttributionSdk {
public:
    void Start(const Config& config) override;
    void Track(int token_index, const std::string& token) override;

    const std::vector<Config>& starts() const { return starts_; }
    const std::vector<int>& tracked() const { return tracked_; }

private:
    std::vector<Config> starts_;
    std::vector<int> tracked_;
};

// Attribution events, Android only.
class AdjustEvents {
public:
    static void Init();
    static void Send(EAdjustEvent event);
    // 3, 5, 10, 25, 50, 100 track tokens 2 to 7; other counts nothing.
    static void Send(int total_clear);
    // Token index for a win count (2 to 7), or 0.
    static int TokenForClearCount(int total_clear);
};

// The install-attribution callback: a JSON map is kept, anything else clears it.
class InstallAttribution {
public:
    static void didReceiveConversionData(const std::string& conversion_data);
    static const nlohmann::json& AF_ConvDataDic();
    static void Reset();
};

}  // namespace PJ::Helper
