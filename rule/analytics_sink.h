#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Client::Rule {

// Event parameters in the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;

    // The value of a parameter; empty when it was not sent.
    std::string Param(std::string_view key) const;
};

// Where the analytics agent sends its events.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void SendEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

// No analytics service is linked: the events are kept in memory, oldest first.
class AnalyticsSinkImpl final : public AnalyticsSink {
public:
    void SendEvent(std::string_view name, const AnalyticsParams& params) override;

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    int Count(std::string_view name) const;
    // The newest event of that name; null when none was sent.
    const AnalyticsEvent* Last(std::string_view name) const;
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace Client::Rule
