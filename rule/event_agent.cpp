/*
 * Gathers the facts of the current deal, the options and the themes, turns them into text and
 * hands them to one analytics sink. Most values are read at the moment of sending, so a call has
 * to come while the play record and start type it reports are still current. Records that are
 * absent mostly become "0" in the event, while a few events are dropped without them. Ad counts
 * and once-only flags live in the preferences and so outlast the agent.
 */
#include "rule/event_agent.h"

#include <string>

#include "core/base/extend_method.h"
#include "core/base/platform_services.h"
#include "core/info/game_option_info_manager.h"
#include "core/info/option_infos.h"
#include "engine/base/log.h"
#include "engine/preferences.h"
#include "records/other_game_info_manager.h"
#include "records/remote_config_info_manager.h"
#include "records/theme_info_managers.h"
#include "rule/game_rule_manager.h"
#include "table/records/game_play_info.h"

namespace Client::Rule {
namespace {

using Base::EvParams;
using Info::GameInfo;
using Info::UserInfo;
using Info::Game::GamePlayInfo;
using Info::Game::GamePlayInfoManager;

// Null both when there is no record manager and when no deal is current; callers treat the two
// alike.
GamePlayInfo* CurrentPlayRecord() {
    GamePlayInfoManager* plays = GameInfo<GamePlayInfoManager>::instance();
    return plays == nullptr ? nullptr : plays->currGamePlayInfo();
}

std::string SuitText(Data::Definition::SpiderSuitType type) {
    const int n = ExtendMethod::ToSuitNumber(type);
    // Counts other than 1, 2 and 4 are reported as "0", so an unexpected value does not create a
    // new mode in the events.
    return n == 1 || n == 2 || n == 4 ? std::to_string(n) : "0";
}

std::string SuitText(int suits) { return suits == 1 || suits == 2 || suits == 4 ? std::to_string(suits) : "0"; }

// The program's sink when one is wired in, else a memory sink of the agent's own.
std::shared_ptr<AnalyticsSink> DefaultSink() {
    // The wiring is read when this runs: a sink wired in after the agent was built is not picked
    // up until SetSink is called with null.
    if (auto wired = Base::PlatformServices::Current().analytics) return wired;
    return std::make_shared<AnalyticsSinkImpl>();
}

engine::Preferences* Prefs() { return engine::Preferences::Current(); }

// The lowest non-zero value, or 0 when every one is 0 ("none yet").
int64_t LowestSet(const int64_t (&values)[3]) {
    int64_t best = 0;
    for (int64_t v : values) {
        // Zero means "not set" and must not win as the minimum: 0, 120, 95 gives 95, where a plain
        // minimum would give 0. Negative values are skipped too.
        if (v > 0 && (best == 0 || v < best)) best = v;
    }
    return best;
}

}  // namespace

EventAgent::EventAgent() : sink_(DefaultSink()) {
    // The first agent alive stays the registered one; a further agent works but is not reachable
    // through instance().
    if (instance_ == nullptr) instance_ = this;
}

EventAgent::~EventAgent() {
    // Only the registered agent clears the pointer, so destroying a second one does not unregister
    // the first.
    if (instance_ == this) instance_ = nullptr;
}

// The sink is never left null here, which the sending methods rely on, as they use it without a
// test.
void EventAgent::SetSink(std::shared_ptr<AnalyticsSink> sink) { sink_ = sink ? std::move(sink) : DefaultSink(); }

void EventAgent::SendAppStatus(std::string_view) {}

GameRuleStartType EventAgent::CurrentStartType() {
    const GameRuleManager* manager = GameRuleManager::instance();
    return manager ? manager->gameRuleStartType() : GameRuleStartType::Unknown;
}

std::string EventAgent::PlayMode(bool fall_back_to_option) {
    // The running deal comes first, because the option may already have been changed for the next
    // deal.
    if (const GamePlayInfo* record = CurrentPlayRecord()) return SuitText(record->selectSuitType());
    // Callers that must report a played deal pass false, so that the option is not mistaken for
    // what was played.
    if (!fall_back_to_option) return "0";
    const auto* options = Info::GameOptionInfoManager::instance();
    const auto* spider =
        options ? options->GetGameInfoByGameOptionType<Info::SpiderOptionInfo>(Info::GameOptionType::Spider) : nullptr;
    return spider ? SuitText(spider->spiderSuitType()) : "0";
}

std::string EventAgent::ThemeText() {
    using namespace Info::User;
    const auto* front = UserInfo<CardFrontSkinInfoManager>::instance();
    const auto* back = UserInfo<CardBackSkinInfoManager>::instance();
    const auto* bg = UserInfo<GameBgSkinInfoManager>::instance();
    const auto* animation = UserInfo<CardAnimationInfoManager>::instance();
    // The order is fixed as front, back, background, animation, for example "3, 1, 0, 2". A
    // missing manager gives 0 in its place, so the positions do not shift.
    return std::to_string(front ? front->selectedCardFrontSkinID() : 0) + ", " +
           std::to_string(back ? back->selectedCardBackSkinID() : 0) + ", " +
           std::to_string(bg ? bg->selectedGameBgSkinID() : 0) + ", " +
           std::to_string(animation ? animation->selectedCardAnimationID() : 0);
}

std::string EventAgent::LogSubType() {
    const GamePlayInfo* record = CurrentPlayRecord();
    // Places an event within the deal by its move count: "move12" after twelve moves, "move0"
    // without a deal.
    return "move" + std::to_string(record ? record->moveCount() : 0);
}

std::string EventAgent::RecordFlags(bool a, bool b, bool c) {
    auto text = [](bool v) { return v ? "True" : "False"; };
    // The first piece is made a std::string because two plain character pointers cannot be joined
    // with +.
    return std::string(text(a)) + ", " + text(b) + ", " + text(c);
}

// The start type is read from the rule manager at this moment, so the manager must already hold
// the type of the deal being reported.
bool EventAgent::SendPlayStart_Spider() { return SendPlayStart_Spider(ToStartTypeString(CurrentStartType())); }

bool EventAgent::SendPlayStart_Spider(std::string_view start_type) {
    const GamePlayInfo* record = CurrentPlayRecord();
    if (record == nullptr) {
        engine::Log::Error("EventAgent", "play_start needs a current play record; not sent");
        return false;
    }
    sink_->SendEvent("play_start", {{"start_type", std::string(start_type)},
                                    {"play_key", record->playKey()},
                                    {"play_mode", SuitText(record->selectSuitType())},
                                    {"play_theme", ThemeText()},
                                    {"play_seed", std::to_string(record->seedID())}});
    return true;
}

void EventAgent::SendPlayEnd_Spider(bool new_score, bool new_time, bool new_move) {
    PlayEndFacts facts;
    // The end label is derived from the same start type that play_start uses, so it depends on
    // what the rule manager holds when this is called.
    facts.end_type = ToEndTypeString(CurrentStartType());
    if (const GamePlayInfo* record = CurrentPlayRecord()) {
        // Two times are taken from the record, the raw one for play_time and the other for
        // result_time. The cast drops fractions, so 59.9 seconds becomes 59.
        facts.play_time = static_cast<int64_t>(record->rawPlayTime().TotalSeconds());
        facts.result_time = static_cast<int64_t>(record->playTime().TotalSeconds());
        facts.play_key = record->playKey();
        facts.result_score = record->score();
        facts.result_move = record->moveCount();
        facts.hints = record->hintCount();
        facts.undos = record->undoCount();
        facts.play_seed = std::to_string(record->seedID());
    }
    facts.new_score = new_score;
    facts.new_time = new_time;
    facts.new_move = new_move;
    // No fallback to the option: without a record the mode is "0", in keeping with the zero
    // results left in the facts.
    facts.play_mode = PlayMode(false);
    facts.play_theme = ThemeText();
    // The statistics counts come from the statistics records once they carry them.
    SendPlayEnd(facts);
}

void EventAgent::SendPlayEnd(const PlayEndFacts& f) {
    // Numbers go in as numbers here, unlike the text-only events sent through SendEvent. Flags and
    // item uses are packed into one text each, so 2 hints and 1 undo give "2, 1".
    sink_->LogEvent("play_end", EvParams{{"end_type", f.end_type},
                                         {"play_time", f.play_time},
                                         {"play_key", f.play_key},
                                         {"result_score", f.result_score},
                                         {"result_time", f.result_time},
                                         {"result_move", f.result_move},
                                         {"new_record_flag", RecordFlags(f.new_score, f.new_time, f.new_move)},
                                         {"stat_plays", f.stat_plays},
                                         {"stat_wins", f.stat_wins},
                                         {"use_item", std::to_string(f.hints) + ", " + std::to_string(f.undos)},
                                         {"play_mode", f.play_mode},
                                         {"play_theme", f.play_theme},
                                         {"play_seed", f.play_seed}});
    // The total is built from the three suit counts and is independent of stat_plays. Plays of 3,
    // 2 and 5 with 4 wins give a total of 10 and a ratio of 0.4.
    const int64_t plays = f.plays_1 + f.plays_2 + f.plays_4;
    // No plays: 0 rather than the NaN of 0 / 0.
    const double ratio = plays > 0 ? static_cast<double>(f.wins) / static_cast<double>(plays) : 0.0;
    int64_t best_score = 0;
    // A higher score is better, so the plain maximum serves and 0 remains when no score is set.
    // Time and moves are better when lower and need LowestSet instead.
    for (int64_t v : f.best_score) best_score = std::max(best_score, v);
    sink_->SetUserProperty("mode_count", std::to_string(f.plays_1) + ", " + std::to_string(f.plays_2) + ", " +
                                             std::to_string(f.plays_4));
    sink_->SetUserProperty("game_count", std::to_string(plays));
    sink_->SetUserProperty("clear_ratio", Base::EvValueText(ratio));
    sink_->SetUserProperty("theme_change_count", std::to_string(f.theme_changes));
    sink_->SetUserProperty("new_record_score", std::to_string(best_score));
    sink_->SetUserProperty("new_record_time", std::to_string(LowestSet(f.best_time)));
    sink_->SetUserProperty("new_record_move", std::to_string(LowestSet(f.best_move)));
}

// Works without a current deal as well: the mode then comes from the Spider option, the sub type
// is "move0" and the seed "0".
void EventAgent::SendItemInOut(std::string_view item_type, std::string_view item_sub_type, std::string_view log_type) {
    const GamePlayInfo* record = CurrentPlayRecord();
    sink_->SendEvent("item_inout", {{"item_type", std::string(item_type)},
                                    {"item_sub_type", std::string(item_sub_type)},
                                    {"trans_type", "use"},
                                    {"log_type", std::string(log_type)},
                                    {"log_sub_type", LogSubType()},
                                    {"play_mode", PlayMode(true)},
                                    {"play_theme", ThemeText()},
                                    {"play_seed", record ? std::to_string(record->seedID()) : std::string("0")}});
}

// Shared body of the three ad events, so they differ only in name and carry the same set of keys.
void EventAgent::AdEvent(std::string_view name, int ad_key) {
    sink_->SendEvent(name, {{"ad_type", "interstitial"},
                            {"ad_key", std::to_string(ad_key)},
                            {"log_type", ToAdsTypeString(CurrentStartType())},
                            {"play_mode", PlayMode(true)}});
}

void EventAgent::SendStartAds(int ad_key, std::string_view, std::string_view) {
    AdEvent("ads_imps", ad_key);
    // Without preferences there is no running count, so the attribution event is left out while
    // the two ad events around it still go.
    if (engine::Preferences* prefs = Prefs()) {
        // The number sent includes this showing: a stored 4 sends 5 and then stores 5.
        const int count = prefs->GetInt("af_ad_imp_interstitial") + 1;
        sink_->LogEventAF("af_ad_imp_interstitial", {{"user_id", sink_->UserId()}, {"count", std::to_string(count)}});
        prefs->SetInt("af_ad_imp_interstitial", count);
        // Saved at once, so the count does not depend on a later save.
        prefs->Save();
    }
    AdEvent("ads_start", ad_key);
}

void EventAgent::SendEndAds(int ad_key, std::string_view, std::string_view) { AdEvent("ads_end", ad_key); }

void EventAgent::SendSelectMenu(std::string_view menu_name) {
    sink_->SendEvent("menu_move", {{"menu_status", std::string(menu_name)}});
}

void EventAgent::SendSelectOtherGame(int other_game_id) {
    const auto* games = Info::User::OtherGameInfoManagerImpl::instance();
    const Info::User::OtherGameInfo* game = games ? games->GetOtherGameInfoByOtherGameID(other_game_id) : nullptr;
    // Covers a missing manager as well as an unknown id, which is why the manager can be used
    // below without another test.
    if (!game) return;
    sink_->SendEvent("other_games", {{"play_mode", PlayMode(true)},
                                     {"banner_position", std::to_string(games->GetindexByOtherGameID(other_game_id))},
                                     {"recommened_game", game->gameTitle()},
                                     {"landing_URL", game->aosMarketUrl()}});
}

void EventAgent::SendChangeMode(int past_mode, int cur_mode) {
    // Both modes pass through the same mapping as play_mode, so a change from 1 to 4 suits reads
    // "1" and "4", and any other number reads "0".
    sink_->SendEvent("mode_change", {{"past_mode", SuitText(past_mode)}, {"cur_mode", SuitText(cur_mode)}});
}

void EventAgent::SendOnce(const char* flag_key) {
    engine::Preferences* prefs = Prefs();
    // With no preferences nothing is sent, because the sending could not be remembered and would
    // repeat on each call.
    if (!prefs || prefs->GetInt(flag_key) != 0) return;
    // The flag's key doubles as the event name, so renaming one also renames the other and would
    // let the event go out again on installs that already sent it.
    sink_->LogEventAF(flag_key, {{"user_id", sink_->UserId()}});
    // The flag is set after the event is handed over, so a stop in between leads to a repeat
    // rather than a lost event.
    prefs->SetInt(flag_key, 1);
    prefs->Save();
}

void EventAgent::SendFirstPlay() { SendOnce("af_first_play_start"); }

void EventAgent::SendFinishTutorialPlay() { SendOnce("af_tutorial"); }

void EventAgent::SendABUID() {
    const auto* remote = UserInfo<Info::User::RemoteConfigInfoManager>::instance();
    // Without a remote configuration the property is still set, to an empty text, so a value set
    // earlier does not linger.
    sink_->SetUserProperty("ab_uid", remote ? remote->uid() : std::string());
}

}  // namespace Client::Rule
