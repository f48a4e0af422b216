#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rule/analytics_sink.h"
#include "rule/game_rule_type.h"

namespace Client::Rule {

// The analytics agent: turns game situations into the catalogue's events. It may be absent: callers
// test instance() before use. The single instance registers itself on construction.
class EventAgent {
public:
    // Sends into the program's sink when one is wired in (Base::PlatformServices), else into an
    // AnalyticsSinkImpl of its own, until another sink is set.
    EventAgent();
    ~EventAgent();
    EventAgent(const EventAgent&) = delete;
    EventAgent& operator=(const EventAgent&) = delete;

    static EventAgent* instance() { return instance_; }

    // Null restores the default sink.
    void SetSink(std::shared_ptr<AnalyticsSink> sink);
    AnalyticsSink& sink() const { return *sink_; }

    // "background", "foreground" or "exit_back". Nothing is recorded or sent.
    void SendAppStatus(std::string_view status);

    // "play_start" for the current play record: start_type as given ("basic", "new", "retry" or empty),
    // play_key, play_mode (suit count 1, 2 or 4; 0 otherwise), play_theme (front, back, background and
    // win-animation theme ids) and play_seed. False (logged, nothing sent) without a current record.
    bool SendPlayStart_Spider(std::string_view start_type);
    // The same with the rule manager's current start type.
    bool SendPlayStart_Spider();

    // Facts of a finished deal and the lifetime statistics, for "play_end" and its user properties.
    struct PlayEndFacts {
        std::string end_type;
        int64_t play_time = 0;
        std::string play_key;
        int64_t result_score = 0;
        int64_t result_time = 0;
        int64_t result_move = 0;
        bool new_score = false, new_time = false, new_move = false;
        int64_t stat_plays = 0, stat_wins = 0;
        int hints = 0, undos = 0;
        std::string play_mode, play_theme, play_seed;
        // Lifetime statistics: plays of 1, 2 and 4 suits, wins over all, theme changes, and the best
        // score, time (seconds) and moves of each suit count (0 means "none yet").
        int64_t plays_1 = 0, plays_2 = 0, plays_4 = 0, wins = 0, theme_changes = 0;
        int64_t best_score[3] = {0, 0, 0};
        int64_t best_time[3] = {0, 0, 0};
        int64_t best_move[3] = {0, 0, 0};
    };
    // "play_end" with its 13 keys, then the seven user properties. No caller in the game.
    void SendPlayEnd_Spider(bool new_score, bool new_time, bool new_move);
    void SendPlayEnd(const PlayEndFacts& facts);

    // "item_inout": ("game_item", "hint"/"undo", "play") or a theme kind, its new id and "theme".
    void SendItemInOut(std::string_view item_type, std::string_view item_sub_type, std::string_view log_type);
    void SendImpsAds(int, std::string_view, std::string_view, std::string_view) {}
    // "ads_imps", "af_ad_imp_interstitial" and "ads_start". Their ad_type and log_type arguments are
    // not used: "interstitial" and the start type's ad label are sent.
    void SendStartAds(int ad_key, std::string_view ad_type, std::string_view log_type);
    // "ads_end" after an ad was shown and closed.
    void SendEndAds(int ad_key, std::string_view ad_type, std::string_view log_type);
    // Earlier name of SendEndAds, kept for its callers.
    void SendAdsEnd(std::string_view ad_type, int ad_key, std::string_view log_type) {
        SendEndAds(ad_key, ad_type, log_type);
    }
    void SendSelectMenu(std::string_view menu_name);
    // Nothing without a record of that id.
    void SendSelectOtherGame(int other_game_id);
    void SendChangeMode(int past_mode, int cur_mode);
    // Once per install each: "af_first_play_start", "af_tutorial".
    void SendFirstPlay();
    void SendFinishTutorialPlay();
    // User property "ab_uid" = the remote configuration's uid.
    void SendABUID();

    // The values the events carry.
    static GameRuleStartType CurrentStartType();
    static std::string PlayMode(bool fall_back_to_option);
    static std::string ThemeText();
    static std::string LogSubType();
    // "True, False, True".
    static std::string RecordFlags(bool a, bool b, bool c);

private:
    void AdEvent(std::string_view name, int ad_key);
    // A once-only attribution event with "user_id"; nothing when its flag preference is set.
    void SendOnce(const char* flag_key);

    static inline EventAgent* instance_ = nullptr;
    std::shared_ptr<AnalyticsSink> sink_;
};

}  // namespace Client::Rule
