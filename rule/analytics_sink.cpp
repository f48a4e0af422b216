/*
 * Keeps sent events in sending order and finds them again by exact name; nothing here removes one.
 */
#include "rule/analytics_sink.h"

#include <algorithm>

namespace Client::Rule {

// The first matching key wins, and a missing key looks the same as an empty value.
std::string AnalyticsEvent::Param(std::string_view key) const {
    for (const auto& [k, v] : params) {
        if (k == key) return v;
    }
    return {};
}

void AnalyticsSinkImpl::SendEvent(std::string_view name, const AnalyticsParams& params) {
    events_.push_back({std::string(name), params});
}

int AnalyticsSinkImpl::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const auto& e) { return e.name == name; }));
}

// The pointer refers to the stored event, not a copy.
const AnalyticsEvent* AnalyticsSinkImpl::Last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

}  // namespace Client::Rule
