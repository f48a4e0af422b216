#pragma once

#include <memory>
#include <string_view>

#include "rule/analytics_sink.h"

namespace Client::Rule {

// The analytics agent. It may be absent: callers test instance() before use. The single instance
// registers itself on construction.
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

    // "ads_end" after an ad was shown and closed: ad_type, ad_key, log_type and the current record's
    // suit count as play_mode (0 without a record).
    void SendAdsEnd(std::string_view ad_type, int ad_key, std::string_view log_type);

    // The game scene's reports, each one event of its name with these parameters.
    // "first_play" at each deal's start.
    void SendFirstPlay();
    // "finish_tutorial_play" at each deal's end.
    void SendFinishTutorialPlay();
    // "select_menu" {menu_name}.
    void SendSelectMenu(std::string_view menu_name);
    // "item_in_out" {item_type, item_id, item_source}.
    void SendItemInOut(std::string_view item_type, std::string_view item_id, std::string_view source);
    // "change_mode" {post_mode, curr_mode} as suit numbers.
    void SendChangeMode(int post_mode, int curr_mode);
    // "select_other_game" {other_game_id}.
    void SendSelectOtherGame(int other_game_id);

private:
    static inline EventAgent* instance_ = nullptr;
    std::shared_ptr<AnalyticsSink> sink_;
};

}  // namespace Client::Rule
