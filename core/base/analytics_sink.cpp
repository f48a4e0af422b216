/*
 * Turns analytics calls into records and keeps them in one list in call order, which the queries
 * then scan. Events, attribution events, user ids and user properties share that list and are told
 * apart by their kind. Text parameters are wrapped as typed values on the way in, and EvValueText
 * turns values back into text on the way out. The pointers that Last and Value return point into
 * the stored records, so adding a record or calling Clear can invalidate them.
 */
#include "core/base/analytics_sink.h"

#include <algorithm>
#include <charconv>

namespace Client::Base {

std::string EvValueText(const EvValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range. The shortest
    // form of a double needs at most 24 characters, so 32 are enough.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value));
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string AnalyticsEvent::Param(std::string_view key) const {
    const EvValue* value = Value(key);
    // A missing key and an empty text look the same here; Value tells them apart by returning
    // null.
    return value ? EvValueText(*value) : std::string();
}

const EvValue* AnalyticsEvent::Value(std::string_view key) const {
    // If a key was sent twice, the first one wins.
    for (const auto& [k, v] : params) {
        if (k == key) return &v;
    }
    return nullptr;
}

std::vector<std::string> AnalyticsEvent::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : params) keys.push_back(k);
    return keys;
}

AnalyticsParams AnalyticsEvent::TextParams() const {
    AnalyticsParams out;
    for (const auto& [k, v] : params) out.emplace_back(k, EvValueText(v));
    return out;
}

void AnalyticsSink::SendEvent(std::string_view name, const AnalyticsParams& params) {
    EvParams typed;
    for (const auto& [k, v] : params) typed.emplace_back(k, v);
    // Goes through the virtual LogEvent, so each sink handles text events and typed events in one
    // place.
    LogEvent(name, std::move(typed));
}

void AnalyticsSinkImpl::LogEvent(std::string_view name, EvParams params) {
    records_.push_back({AnalyticsEvent::Kind::Event, std::string(name), std::move(params)});
}

void AnalyticsSinkImpl::LogEventAF(std::string_view name, AnalyticsParams params) {
    EvParams typed;
    // The parameters were taken by value, so their strings can be moved out instead of copied.
    for (auto& [k, v] : params) typed.emplace_back(std::move(k), std::move(v));
    records_.push_back({AnalyticsEvent::Kind::AttributionEvent, std::string(name), std::move(typed)});
}

void AnalyticsSinkImpl::SetUserId(std::string_view id) {
    records_.push_back({AnalyticsEvent::Kind::UserId, "", {{"user_id", std::string(id)}}});
}

void AnalyticsSinkImpl::SetUserProperty(std::string_view key, std::string_view value) {
    // The property's key becomes the record's name, which is how UserProperty finds it again
    // through Last.
    records_.push_back({AnalyticsEvent::Kind::UserProperty, std::string(key), {{"value", std::string(value)}}});
}

std::vector<AnalyticsEvent> AnalyticsSinkImpl::events() const {
    std::vector<AnalyticsEvent> out;
    for (const auto& r : records_) {
        if (r.kind == AnalyticsEvent::Kind::Event) out.push_back(r);
    }
    return out;
}

int AnalyticsSinkImpl::Count(std::string_view name) const { return Count(AnalyticsEvent::Kind::Event, name); }

int AnalyticsSinkImpl::Count(AnalyticsEvent::Kind kind, std::string_view name) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [&](const auto& e) { return e.kind == kind && e.name == name; }));
}

const AnalyticsEvent* AnalyticsSinkImpl::Last(std::string_view name) const {
    return Last(AnalyticsEvent::Kind::Event, name);
}

const AnalyticsEvent* AnalyticsSinkImpl::Last(AnalyticsEvent::Kind kind, std::string_view name) const {
    // Searched from the back, so the newest match is found first.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->kind == kind && it->name == name) return &*it;
    }
    return nullptr;
}

std::optional<std::string> AnalyticsSinkImpl::UserProperty(std::string_view key) const {
    const AnalyticsEvent* last = Last(AnalyticsEvent::Kind::UserProperty, key);
    // Nothing means the property was never set, while a property set to empty text gives an empty
    // string.
    if (!last) return std::nullopt;
    return last->Param("value");
}

}  // namespace Client::Base
