#pragma once

#include "core/base/analytics_sink.h"

namespace PJ::Helper {

// The analytics sink that the game's lower layers (the event agent) send to in the program: events
// go through the facade's routing, so they carry the common parameters; attribution events and
// user properties through the app helper.
class HelperEventSink final : public Client::Base::AnalyticsSink {
public:
    void LogEvent(std::string_view name, Client::Base::EvParams params) override;
    void LogEventAF(std::string_view name, Client::Base::AnalyticsParams params) override;
    void SetUserId(std::string_view id) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;
    // The app helper's event user id.
    std::string UserId() const override;
};

}  // namespace PJ::Helper
