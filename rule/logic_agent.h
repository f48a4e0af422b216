#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/interstitial_ad_platform.h"
#include "core/data/definition_enums.h"
#include "records/adv_control_info_manager.h"
#include "rule/protocol/spider/init_slot_ack.h"
#include "rule/protocol/spider/move_card_ack.h"
#include "rule/protocol/spider/open_deck_ack.h"
#include "rule/protocol/spider/undo_ack.h"
#include "table/records/game_play_info.h"

namespace PJ::Logic {
class LogicManager;
}

namespace Client::Rule {

// The game's door to the logic engine for Spider: starts or resumes the engine's game, forwards
// layout, move, deal and undo requests, reads each answer into its record and keeps the current play
// record in step with the engine after every accepted step. Every request has called its callback
// (exactly once, whatever the answer) when it returns. The agent also carries the interstitial ad
// request of the platform services. The single instance registers itself on construction.
class LogicAgent {
public:
    using SpiderSuitType = Data::Definition::SpiderSuitType;
    using GameModeType = Info::Game::GameModeType;
    using AdvViewType = Info::User::AdvViewType;
    using OnInitSlot = std::function<void(const Protocol::Spider::InitSlotAck&)>;
    using OnMoveCard = std::function<void(const Protocol::Spider::MoveCardAck&)>;
    using OnOpenDeck = std::function<void(const Protocol::Spider::OpenDeckAck&)>;
    using OnUndo = std::function<void(const Protocol::Spider::UndoAck&)>;
    using OnAdResult = std::function<void()>;
    // A uniform integer in [min, max].
    using KeyDraw = std::function<int(int min, int max)>;

    static constexpr int kAdKeyMin = 1'000'000;
    static constexpr int kAdKeyMax = 9'999'999;

    // On the process engine (LogicManager::Instance()), with the default ad platform.
    LogicAgent();
    explicit LogicAgent(PJ::Logic::LogicManager& logic);
    ~LogicAgent();
    LogicAgent(const LogicAgent&) = delete;
    LogicAgent& operator=(const LogicAgent&) = delete;

    static LogicAgent* instance() { return instance_; }

    void Init() {}
    // Drops the ad requests still waiting; their callbacks are not called.
    void UnInit();
    // Once per frame: ticks the ad platform and hands its answers to the waiting requests.
    void MoveFrame();

    PJ::Logic::LogicManager& logic() const { return logic_; }

    // Resumes the current play record's engine text when there is one; otherwise deals a new game of
    // that suit count with the adaptive level's difficulty (seed 0 lets the engine choose). A saved
    // text that cannot be resumed (not JSON, no Spider "Info", a pile array missing, or refused by the
    // engine) is logged, the saved game is dropped and a new game is dealt. A new game also empties the
    // move history. True when a saved game was resumed.
    bool Init_Spider(int seed, SpiderSuitType suit_type);
    // What the last Init_Spider did.
    bool isResumedGame() const { return resumed_; }

    // The layout. Accepted: a resumed game's play record takes the engine text, score and move count;
    // otherwise a new play record is made from the answer and becomes current.
    void RequestInitGame_Spider(SpiderSuitType suit_type, GameModeType game_mode, const OnInitSlot& on_result);
    // Moves `card_uid_list` (deepest card first) from pile `slot_id` onto `target_slot_id`.
    void RequestMoveCard_Spider(int slot_id, int target_slot_id, const std::vector<int>& card_uid_list,
                                const OnMoveCard& on_result);
    void RequestOpenDeck_Spider(const OnOpenDeck& on_result);
    void RequestUndo_Spider(const OnUndo& on_result);

    // Local notifications are not offered: both do nothing.
    void UseLocalPush(bool enable);
    void RegistLocalPush();

    // Service stubs: no banner, rewarded ad, achievement or game server goes through the agent. Each
    // answers only when a callback is given, on the next MoveFrame, never inside the call.
    using OnBool = std::function<void(bool)>;
    void ShowBannerAd(bool show, AdvViewType view_type, std::string_view log_type, OnBool on_result);
    void ShowRewardAd(int index, std::string_view log_type, std::string_view log_sub_type, OnBool on_result);
    template <class TInfo>
    void CompleteAchievement(const TInfo&) {}
    void UpdateAvatarInfo(OnBool on_result) { Answer(std::move(on_result), true); }
    void UpdateUserInfo(OnBool on_result) { Answer(std::move(on_result), false); }
    void UpdateAchievementInfo(int, OnBool on_result) { Answer(std::move(on_result), false); }
    void UpdateCardFrontSkinInfo(int, OnBool on_result) { Answer(std::move(on_result), false); }
    void UpdateCardBackSkinInfo(int, OnBool on_result) { Answer(std::move(on_result), false); }
    void UpdateGameBgSkinInfo(int, OnBool on_result) { Answer(std::move(on_result), false); }
    void UpdateCardFxSkinInfo(int, OnBool on_result) { Answer(std::move(on_result), false); }
    template <class TDay>
    void UpdateDailyChallengeInfo(const TDay&, OnBool on_result) { Answer(std::move(on_result), false); }
    void UpdateLevelChallengeInfo(int, OnBool on_result) { Answer(std::move(on_result), false); }
    template <class TStatistics>
    void UpdateStatisticsInfo(TStatistics, OnBool on_result = nullptr) { Answer(std::move(on_result), false); }
    void UpdateRanking(int, int64_t, OnBool on_result) { Answer(std::move(on_result), false); }
    void DonwloadRankingFromServer(int, OnBool on_result) { Answer(std::move(on_result), false); }
    void DownloadUserInfo(std::function<void(int)> on_result);

    bool isVisibleBanner() const { return visible_banner_; }
    int lastInterstitialAdsKey() const { return last_interstitial_key_; }
    int lastBannerAdsKey() const { return last_banner_ads_key_; }
    int lastRewardAdsKey() const { return last_reward_ads_key_; }
    size_t pendingStubAnswerCount() const { return stub_answers_.size(); }

    // Mutes the music and asks the platform for a full-screen ad. When the platform reports, the music
    // is unmuted; shown and closed sends "ads_end" and stamps the view time of the Deal placement and
    // of `view_type`, otherwise the ad key is forgotten; then `on_result` is called. It is called at
    // most once, never inside this call, and not at all when the platform never reports.
    void ShowInterstitialAd(AdvViewType view_type, std::string_view log_type, OnAdResult on_result);

    // Null restores the default: the program's platform when one is wired in, else the built-in one
    // (no ad platform).
    void SetAdPlatform(std::shared_ptr<Base::InterstitialAdPlatform> platform);
    Base::InterstitialAdPlatform& adPlatform() const { return *ad_platform_; }
    void SetKeyDraw(KeyDraw draw);
    // The key of the last interstitial; 0 once an ad was not shown.
    int lastInterstitialKey() const { return last_interstitial_key_; }
    size_t pendingAdCount() const { return pending_ads_.size(); }

private:
    struct PendingAd {
        int id = 0;
        AdvViewType view_type = AdvViewType::Unknown;
        std::string log_type;
        int key = 0;
        OnAdResult on_result;
        std::optional<int> outcome;
    };

    void FinishAd(PendingAd& ad);
    void Answer(OnBool on_result, bool value);
    void DropSavedGame();

    static inline LogicAgent* instance_ = nullptr;

    PJ::Logic::LogicManager& logic_;
    bool resumed_ = false;
    std::shared_ptr<Base::InterstitialAdPlatform> ad_platform_;
    KeyDraw key_draw_;
    int last_interstitial_key_ = 0;
    int ad_request_count_ = 0;
    std::vector<PendingAd> pending_ads_;
    std::vector<std::function<void()>> stub_answers_;
    bool visible_banner_ = false;
    int last_banner_ads_key_ = 0;
    int last_reward_ads_key_ = 0;
    // Platform answers that arrive after the agent is gone see it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Client::Rule
