#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PJ::Helper {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Present: a POST with this application/x-www-form-urlencoded body.
    std::optional<std::string> form_body;
    size_t max_bytes = 1u << 20;
};

struct HttpResult {
    bool error = false;
    // "HTTP 404", "RESPONSE_TOO_LARGE", "BAD_HEADER", "BAD_SCHEME" or the transfer's own error text.
    std::string error_text;
    long status = 0;
    std::string body;
};

// Transfers, polled without blocking once per frame on the game's thread.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // An id for Take and Abort; a request refused at once still gets an id and an error result.
    virtual uint64_t Start(const HttpRequest& request) = 0;
    // Moves every transfer on without waiting.
    virtual void Poll() = 0;
    // The result of a finished transfer (taken once), or nothing while it runs.
    virtual std::optional<HttpResult> Take(uint64_t id) = 0;
    virtual void Abort(uint64_t id) = 0;
    virtual size_t activeCount() const = 0;
};

}  // namespace PJ::Helper
