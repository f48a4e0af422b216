#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Client::Base {

// An analytics parameter value: text, integer or float, kept as given.
using EvValue = std::variant<std::string, int64_t, double>;
// Parameters in the order they are sent.
using EvParams = std::vector<std::pair<std::string, EvValue>>;
// Attribution parameters: text pairs.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// The text form of a value: text unchanged, integers in decimal, floats in the shortest form that
// reads back ("0.5").
std::string EvValueText(const EvValue& value);

// One record handed to a sink.
struct AnalyticsEvent {
    enum class Kind { Event, UserProperty, UserId, AttributionEvent };

    Kind kind = Kind::Event;
    std::string name;
    EvParams params;

    // The text form of a parameter; empty when it was not sent.
    std::string Param(std::string_view key) const;
    const EvValue* Value(std::string_view key) const;
    std::vector<std::string> Keys() const;
    // Every parameter in its text form.
    AnalyticsParams TextParams() const;
};

// Where analytics events, user properties, the user id and attribution events go. Everything is
// handed over by value.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(std::string_view name, EvParams params) = 0;
    virtual void LogEventAF(std::string_view name, AnalyticsParams params) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;
    // The user id that attribution events carry ("user_id"); empty where no platform is wired in.
    virtual std::string UserId() const { return {}; }

    // An event with text values.
    void SendEvent(std::string_view name, const AnalyticsParams& params);
};

// Keeps every record in memory, oldest first.
class AnalyticsSinkImpl final : public AnalyticsSink {
public:
    void LogEvent(std::string_view name, EvParams params) override;
    void LogEventAF(std::string_view name, AnalyticsParams params) override;
    void SetUserId(std::string_view id) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;

    // Analytics events only (kind Event).
    std::vector<AnalyticsEvent> events() const;
    const std::vector<AnalyticsEvent>& records() const { return records_; }
    // Analytics events of that name.
    int Count(std::string_view name) const;
    int Count(AnalyticsEvent::Kind kind, std::string_view name) const;
    // The newest analytics event of that name; null when none was sent.
    const AnalyticsEvent* Last(std::string_view name) const;
    const AnalyticsEvent* Last(AnalyticsEvent::Kind kind, std::string_view name) const;
    // The newest value of a user property, or nothing.
    std::optional<std::string> UserProperty(std::string_view key) const;
    void Clear() { records_.clear(); }

private:
    std::vector<AnalyticsEvent> records_;
};

}  // namespace Client::Base
