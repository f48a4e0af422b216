// Event building of the app helper: the common parameters, then the caller's pairs.
#include <string>

#include "engine/preferences.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace PJ::Helper {
namespace {

using Client::Base::EvParams;
using Client::Base::EvValue;

// Makes a parameter name without spaces: "stage no" becomes "stage_no". Only keys pass through
// here; values keep their spaces.
std::string KeyText(std::string_view key) {
    std::string text(key);
    for (char& c : text) {
        if (c == ' ') c = '_';
    }
    return text;
}

}  // namespace

// Built anew for each event, so reg_date is the clock's text at the moment of logging, and
// date_flag tells whether that clock had server time by then.
EvParams KV_AppHelper::CommonParams() const {
    return {{"user_id", ev_uuid_},
            {"reg_date", time_pst_.NowText()},
            {"date_flag", std::string(time_pst_.isServerTime() ? "Online" : "Offline")},
            {"day_since_install", static_cast<int64_t>(day_from_install_)}};
}

void KV_AppHelper::LogEvent(std::string_view ev) { sink().LogEvent(ev, CommonParams()); }

void KV_AppHelper::LogEvent(std::string_view ev, std::string_view key, EvValue value) {
    EvParams params = CommonParams();
    params.emplace_back(KeyText(key), std::move(value));
    sink().LogEvent(ev, std::move(params));
}

// The list alternates key and value: {"stage", 3, "result", "win"} adds stage=3 and result=win
// after the common parameters. An empty or odd list drops the whole event.
void KV_AppHelper::LogEvent(std::string_view ev, const std::vector<EvValue>& pairs) {
    if (pairs.empty() || pairs.size() % 2 != 0) return;
    EvParams params = CommonParams();
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        params.emplace_back(KeyText(Client::Base::EvValueText(pairs[i])), pairs[i + 1]);
    }
    sink().LogEvent(ev, std::move(params));
}

void KV_AppHelper::LogEventAF(std::string_view ev) { sink().LogEventAF(ev, {}); }

// Sends no common parameters. Unlike LogEvent, an odd list still sends the event and only its
// last, unpaired key is left out: {"a", "1", "b"} gives a=1.
void KV_AppHelper::LogEventAF(std::string_view ev, const std::vector<std::string>& pairs) {
    Client::Base::AnalyticsParams params;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) params.emplace_back(KeyText(pairs[i]), pairs[i + 1]);
    sink().LogEventAF(ev, std::move(params));
}

void KV_AppHelper::LogSetUserID(std::string_view uid) { sink().SetUserId(uid); }

void KV_AppHelper::LogSetUserProperty(std::string_view property, std::string_view value) {
    sink().SetUserProperty(property, value);
}

// Sends an event once per flag and returns true only in the call that sent it.
bool KV_AppHelper::LogOnceAF(std::string_view flag_key) {
    engine::Preferences& prefs = ServicePreferences();
    if (prefs.GetInt(flag_key) != 0) return false;
    // "LGEV_AFFO" guards "af_first_open"; the other flags carry their event's name.
    const std::string ev = flag_key == "LGEV_AFFO" ? std::string("af_first_open") : std::string(flag_key);
    LogEventAF(ev, {"user_id", ev_uuid_});
    // The flag is set after the event and saved at once; if the process ends in between, the event
    // is sent again rather than lost.
    prefs.SetInt(flag_key, 1);
    prefs.Save();
    return true;
}

}  // namespace PJ::Helper
