/*
 * Turns game events into flat lists of alternating keys and values. The analytics events go
 * through Log to HelperManager; the AF_ ones go to KV_AppHelper and are skipped while no helper
 * exists. Counts and times in PlayEnd travel as integers, the other values as text. The one thing
 * stored from here is the interstitial impression count, in the service preferences.
 */
#include "services/analytic_manager.h"

#include <vector>

#include "core/base/analytics_sink.h"
#include "engine/preferences.h"
#include "services/adjust_events.h"
#include "services/helper_manager.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace PJ::Helper {
namespace {

using Client::Base::EvValue;
using Values = std::vector<EvValue>;

// Copies the view into an owned string, so the list does not depend on the caller's buffer. It
// wraps keys as well as text values.
EvValue T(std::string_view text) { return std::string(text); }
EvValue I(int64_t value) { return value; }

// Entries must come in pairs, a key and then its value; a missing one would shift everything after
// it.
void Log(std::string_view ev, const Values& values = {}) { HelperManager::Instance().LogEvent(ev, values); }

// Gives the three ad events one shape, so a key changed here changes in all of them. The integer
// ad_key goes out as text: 3 becomes "3".
void AdEvent(std::string_view ev, std::string_view ad_type, int ad_key, std::string_view log_type,
             std::string_view play_mode) {
    Log(ev, {T("ad_type"), T(ad_type), T("ad_key"), T(std::to_string(ad_key)), T("log_type"), T(log_type),
             T("play_mode"), T(play_mode)});
}

}  // namespace

AnalyticManager& AnalyticManager::Instance() {
    // Built on the first call and shared from then on; C++ guarantees that simultaneous first
    // calls build it once.
    static AnalyticManager manager;
    return manager;
}

void AnalyticManager::InitAppHelperComplete() { Log("init_appHelper_complete"); }
void AnalyticManager::SignUp(std::string_view method) { Log("sign_up", {T("method"), T(method)}); }
void AnalyticManager::ClickLocalPush() { Log("click_local_push"); }
void AnalyticManager::LoadGameData() { Log("load_gamedata"); }
void AnalyticManager::AccountCheck(std::string_view user_type) { Log("account_check", {T("user_type"), T(user_type)}); }
void AnalyticManager::TermsCheck() { Log("terms_check"); }
void AnalyticManager::TermsAccept() { Log("terms_accept"); }
void AnalyticManager::LoadingComplete() { Log("loading_complete"); }

void AnalyticManager::PlayStart(std::string_view start_type, std::string_view play_key, std::string_view play_mode,
                                std::string_view play_theme, std::string_view play_seed) {
    Log("play_start", {T("start_type"), T(start_type), T("play_key"), T(play_key), T("play_mode"), T(play_mode),
                       T("play_theme"), T(play_theme), T("play_seed"), T(play_seed)});
}

void AnalyticManager::PlayEnd(std::string_view end_type, int64_t play_time, std::string_view play_key,
                              int64_t result_score, int64_t result_time, int64_t result_move,
                              std::string_view new_record_flag, int64_t stat_plays, int64_t stat_wins,
                              std::string_view use_item, std::string_view play_mode, std::string_view play_theme,
                              std::string_view play_seed) {
    Log("play_end", {T("end_type"),     T(end_type),     T("play_time"),       I(play_time),
                     T("play_key"),     T(play_key),     T("result_score"),    I(result_score),
                     T("result_time"),  I(result_time),  T("result_move"),     I(result_move),
                     T("new_record_flag"), T(new_record_flag), T("stat_plays"), I(stat_plays),
                     T("stat_wins"),    I(stat_wins),    T("use_item"),        T(use_item),
                     T("play_mode"),    T(play_mode),    T("play_theme"),      T(play_theme),
                     T("play_seed"),    T(play_seed)});
}

void AnalyticManager::ItemInout(std::string_view item_type, std::string_view item_sub_type,
                                std::string_view trans_type, std::string_view log_type, std::string_view log_sub_type,
                                std::string_view play_mode, std::string_view play_theme, std::string_view play_seed) {
    Log("item_inout", {T("item_type"), T(item_type), T("item_sub_type"), T(item_sub_type), T("trans_type"),
                       T(trans_type), T("log_type"), T(log_type), T("log_sub_type"), T(log_sub_type), T("play_mode"),
                       T(play_mode), T("play_theme"), T(play_theme), T("play_seed"), T(play_seed)});
}

void AnalyticManager::AdsImps(std::string_view ad_type, int ad_key, std::string_view log_type,
                              std::string_view play_mode) {
    AdEvent("ads_imps", ad_type, ad_key, log_type, play_mode);
    // Each impression also raises the stored attribution count, whatever the ad_type, so AdsImps
    // should be called once per impression. AdsStart and AdsEnd do not touch the count.
    AF_AD_Imp_Interstitial();
}

void AnalyticManager::AdsStart(std::string_view ad_type, int ad_key, std::string_view log_type,
                               std::string_view play_mode) {
    AdEvent("ads_start", ad_type, ad_key, log_type, play_mode);
}

void AnalyticManager::AdsEnd(std::string_view ad_type, int ad_key, std::string_view log_type,
                             std::string_view play_mode) {
    AdEvent("ads_end", ad_type, ad_key, log_type, play_mode);
}

void AnalyticManager::OtherGame(std::string_view play_mode, std::string_view banner_position,
                                std::string_view recommened_game, std::string_view landing_URL) {
    // Keys go out exactly as spelled here, so whatever reads the events must use the same
    // spelling.
    Log("other_games", {T("play_mode"), T(play_mode), T("banner_position"), T(banner_position), T("recommened_game"),
                        T(recommened_game), T("landing_URL"), T(landing_URL)});
}

void AnalyticManager::MenuMove(std::string_view menu_status) { Log("menu_move", {T("menu_status"), T(menu_status)}); }

void AnalyticManager::ModeChange(std::string_view past_mode, std::string_view cur_mode) {
    Log("mode_change", {T("past_mode"), T(past_mode), T("cur_mode"), T(cur_mode)});
}

void AnalyticManager::AF_FirstPlayOpen() {
    // Nothing is remembered here: a call made while there is no helper is not sent later.
    if (auto* helper = KV_AppHelper::instance()) helper->LogOnceAF("af_first_play_start");
}

void AnalyticManager::AF_Tutorial() {
    if (auto* helper = KV_AppHelper::instance()) helper->LogOnceAF("af_tutorial");
}

void AnalyticManager::AF_AD_Imp_Interstitial() {
    auto* helper = KV_AppHelper::instance();
    // Leaving here keeps the count unchanged, so an impression without a helper is neither sent
    // nor counted.
    if (!helper) return;
    engine::Preferences* prefs = &ServicePreferences();
    // The count includes this impression: a stored 4 sends "5" and stores 5. The preference shares
    // its key with the event, and renaming it would lose the running count.
    const int count = prefs->GetInt("af_ad_imp_interstitial") + 1;
    helper->LogEventAF("af_ad_imp_interstitial", {"user_id", helper->ev_uuid(), "count", std::to_string(count)});
    prefs->SetInt("af_ad_imp_interstitial", count);
    prefs->Save();
}

void AnalyticManager::AdjustInit() { AdjustEvents::Init(); }

}  // namespace PJ::Helper
