/*
 * Adapts the analytics sink interface to the helpers by turning key and value pairs into one flat
 * list. Events and user properties go through HelperManager, attribution events and the user id
 * straight to the app helper; without an app helper the latter two are dropped and UserId() is
 * empty.
 */
#include "services/helper_event_sink.h"

#include <vector>

#include "services/helper_manager.h"
#include "services/kv_app_helper.h"

namespace PJ::Helper {

void HelperEventSink::LogEvent(std::string_view name, Client::Base::EvParams params) {
    // Keys and values alternate: the pair ("level", 3) becomes two neighbouring entries, the form
    // HelperManager::LogEvent() expects.
    std::vector<Client::Base::EvValue> values;
    for (auto& [k, v] : params) {
        values.emplace_back(std::move(k));
        values.push_back(std::move(v));
    }
    HelperManager::Instance().LogEvent(name, values);
}

void HelperEventSink::LogEventAF(std::string_view name, Client::Base::AnalyticsParams params) {
    std::vector<std::string> values;
    for (auto& [k, v] : params) {
        values.push_back(std::move(k));
        values.push_back(std::move(v));
    }
    if (auto* helper = KV_AppHelper::instance()) helper->LogEventAF(name, values);
}

void HelperEventSink::SetUserId(std::string_view id) {
    if (auto* helper = KV_AppHelper::instance()) helper->LogSetUserID(id);
}

void HelperEventSink::SetUserProperty(std::string_view key, std::string_view value) {
    HelperManager::Instance().LogSetUserProperty(key, value);
}

std::string HelperEventSink::UserId() const {
    auto* helper = KV_AppHelper::instance();
    return helper ? helper->ev_uuid() : std::string();
}

}  // namespace PJ::Helper
