#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "services/http_transport.h"

namespace PJ::Helper {

// HTTP over libcurl's multi interface, polled without waiting: http and https only (redirects
// included, at most 5), connect time-out 10 s, total 60 s, the request's answer cap; status 400 and
// above is an error ("HTTP 404"); a header with CR or LF is refused ("BAD_HEADER").
class CurlHttpTransport final : public HttpTransport {
public:
    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 60;
    static constexpr long kMaxRedirects = 5;

    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    uint64_t Start(const HttpRequest& request) override;
    void Poll() override;
    std::optional<HttpResult> Take(uint64_t id) override;
    void Abort(uint64_t id) override;
    size_t activeCount() const override;

private:
    struct Transfer;
    void Finish(Transfer& transfer, int curl_code);

    void* multi_ = nullptr;
    uint64_t next_id_ = 0;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace PJ::Helper
