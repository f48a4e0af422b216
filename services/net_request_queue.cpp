#include "services/net_request_queue.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/base/log.h"
#include "services/url_escape.h"

namespace PJ::Helper {
namespace {

constexpr std::string_view kCategory = "net";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string NetRequestQueue::FormBody(const FormData& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        if (!body.empty()) body.push_back('&');
        body += EscapeUrlText(key) + "=" + EscapeUrlText(Client::Base::EvValueText(value));
    }
    return body;
}

bool NetRequestQueue::HasOtherScheme(std::string_view url) {
    size_t i = 0;
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' || url[i] == '-' ||
                              url[i] == '.')) {
        ++i;
    }
    if (i >= url.size() || url[i] != ':') return false;
    // "host:8080/path" is a host and a port, not a scheme.
    size_t j = i + 1;
    while (j < url.size() && std::isdigit(static_cast<unsigned char>(url[j]))) ++j;
    const bool port = j > i + 1 && (j == url.size() || url[j] == '/' || url[j] == '?');
    return !port;
}

std::string NetRequestQueue::WithScheme(const std::string& url) {
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) return url;
    // Another scheme stays as written, and the transport refuses it.
    if (HasOtherScheme(url)) return url;
    return "http://" + url;
}

void NetRequestQueue::Append(Entry entry) {
    entries_.push_back({++next_id_, std::move(entry)});
    running_ = true;
}

void NetRequestQueue::Retry(bool allow) {
    if (allow) {
        running_ = true;
        return;
    }
    if (in_flight_) {
        if (transport_) transport_->Abort(in_flight_->transfer);
        in_flight_.reset();
    }
    for (Queued& queued : entries_) {
        // The request whose callback is running now has its answer already.
        if (queued.id == answering_) continue;
        if (queued.entry.callback) cancelled_.push_back(std::move(queued.entry.callback));
    }
    entries_.clear();
    running_ = false;
}

void NetRequestQueue::MoveFrame(double unscaled_delta) {
    if (!cancelled_.empty()) {
        auto due = std::move(cancelled_);
        cancelled_.clear();
        for (auto& callback : due) {
            try {
                callback(false, nlohmann::json("NETWORK_CANCELLED"));
            } catch (const std::exception& e) {
                engine::Log::Error(kCategory, std::string("a request callback failed: ") + e.what());
            }
        }
    }
    if (transport_) transport_->Poll();
    if (in_flight_) {
        in_flight_->counter += unscaled_delta;
        std::optional<HttpResult> result;
        if (transport_) result = transport_->Take(in_flight_->transfer);
        const bool timed_out = in_flight_->counter >= kTimeOut;
        if (!result && !timed_out) return;
        const uint64_t entry_id = in_flight_->entry_id;
        const uint64_t transfer = in_flight_->transfer;
        in_flight_.reset();
        if (transport_ && !result) transport_->Abort(transfer);
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Queued& q) { return q.id == entry_id; });
        if (it != entries_.end()) {
            Queued queued = std::move(*it);
            // The time-out wins over an answer arriving in the same frame.
            if (timed_out) {
                Answer(std::move(queued), false, nlohmann::json("NETWORK_TIMEOUT"));
            } else if (result->error) {
                Answer(std::move(queued), false, nlohmann::json(result->error_text));
            } else if (queued.entry.only_ok_status && result->status != 200) {
                Answer(std::move(queued), false, nlohmann::json("HTTP " + std::to_string(result->status)));
            } else if (queued.entry.raw_body) {
                Answer(std::move(queued), true, nlohmann::json(std::move(result->body)));
            } else {
                nlohmann::json body = nlohmann::json::parse(result->body, nullptr, false);
                Answer(std::move(queued), true, body.is_discarded() ? nlohmann::json() : std::move(body));
            }
        }
    }
    if (running_) Step();
}

void NetRequestQueue::Answer(Queued queued, bool ok, const nlohmann::json& reply) {
    answering_ = queued.id;
    if (queued.entry.callback) {
        try {
            queued.entry.callback(ok, reply);
        } catch (const std::exception& e) {
            engine::Log::Error(kCategory, std::string("a request callback failed: ") + e.what());
        } catch (...) {
            engine::Log::Error(kCategory, "a request callback failed");
        }
    }
    answering_ = 0;
    std::erase_if(entries_, [&](const Queued& q) { return q.id == queued.id; });
}

void NetRequestQueue::Step() {
    if (in_flight_) return;
    while (!entries_.empty() && entries_.front().entry.url.empty()) entries_.erase(entries_.begin());
    if (entries_.empty()) {
        running_ = false;
        return;
    }
    Queued& head = entries_.front();
    HttpRequest request;
    request.url = WithScheme(head.entry.url);
    if (head.entry.headers) request.headers = *head.entry.headers;
    if (head.entry.form) request.form_body = FormBody(*head.entry.form);
    request.max_bytes = head.entry.max_bytes;
    if (!transport_) {
        Queued queued = std::move(head);
        entries_.erase(entries_.begin());
        Answer(std::move(queued), false, nlohmann::json("NO_TRANSPORT"));
        return;
    }
    in_flight_ = InFlight{head.id, transport_->Start(request), 0.0};
}

}  // namespace PJ::Helper
