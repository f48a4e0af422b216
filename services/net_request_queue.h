#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/analytics_sink.h"
#include "services/http_transport.h"

namespace PJ::Helper {

// One serial queue for every HTTP request: one request in flight at a time, answered in order.
// Each request is answered exactly once: (true, the body as JSON, or null when it is not JSON) or
// (false, the error text). A request still running after kTimeOut seconds of frame time is answered
// (false, "NETWORK_TIMEOUT"); a cleared one (false, "NETWORK_CANCELLED") on a later frame.
class NetRequestQueue {
public:
    static constexpr double kTimeOut = 30.0;
    using Callback = std::function<void(bool ok, const nlohmann::json& reply)>;
    using HeaderData = std::vector<std::pair<std::string, std::string>>;
    using FormData = std::vector<std::pair<std::string, Client::Base::EvValue>>;

    struct Entry {
        std::string url;
        std::optional<HeaderData> headers;
        std::optional<FormData> form;
        Callback callback;
        size_t max_bytes = 1u << 20;
        // The reply of a success is the body itself as a JSON string, unparsed (pictures, documents).
        bool raw_body = false;
        // Any status other than 200 is a failure ("HTTP <status>"), not only the 4xx and 5xx ones.
        bool only_ok_status = false;
    };

    void SetTransport(std::shared_ptr<HttpTransport> transport) { transport_ = std::move(transport); }
    HttpTransport* transport() const { return transport_.get(); }

    // Queues; starts the queue when it is idle.
    void Append(Entry entry);
    // true: starts the queue when it is idle; false: drops every request, each answered once.
    void Retry(bool allow);
    // Once per frame: polls the transport, then moves the queue on.
    void MoveFrame(double unscaled_delta);

    size_t size() const { return entries_.size(); }
    bool running() const { return running_; }
    bool inFlight() const { return in_flight_.has_value(); }

    // "a=1&b=x%20y": each value's text form, percent-encoded.
    static std::string FormBody(const FormData& form);
    // "http://" in front of an address with neither "http://" nor "https://" (any letter case) nor
    // another scheme ("file:", "ftp:"), which is left for the transport to refuse.
    static std::string WithScheme(const std::string& url);
    static bool HasOtherScheme(std::string_view url);

private:
    struct Queued {
        uint64_t id = 0;
        Entry entry;
    };
    struct InFlight {
        uint64_t entry_id = 0;
        uint64_t transfer = 0;
        double counter = 0.0;
    };

    void Step();
    void Answer(Queued queued, bool ok, const nlohmann::json& reply);

    std::shared_ptr<HttpTransport> transport_;
    std::vector<Queued> entries_;
    uint64_t next_id_ = 0;
    bool running_ = false;
    std::optional<InFlight> in_flight_;
    uint64_t answering_ = 0;
    std::vector<Callback> cancelled_;
};

}  // namespace PJ::Helper
