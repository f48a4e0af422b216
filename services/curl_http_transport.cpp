/*
 * Runs HTTP requests without blocking, on one libcurl multi handle driven by the caller. Start()
 * sets up a Transfer under a new id, Poll() moves the open transfers along and hands ended ones to
 * Finish(), and Take() gives a result out once and forgets the id. A refused request gets its
 * result at once and is collected the same way. Between calls, a Transfer with an easy handle and
 * no result is attached to the multi handle, and one with a result is not; the clean-up code
 * relies on this.
 */
#include "services/curl_http_transport.h"

#include <curl/curl.h>

#include <cctype>
#include <string>

#include "engine/base/log.h"

namespace PJ::Helper {
namespace {

constexpr std::string_view kCategory = "net";

// libcurl's global set-up must come before its other calls; the function-local static runs it
// once, however many transports are made.
void GlobalInit() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size() + 3) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return url.substr(scheme.size(), 3) == "://";
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// Owns what libcurl reaches by pointer during a transfer: the header list, the form bytes and this
// object as callback argument. Its address must stay fixed meanwhile, which the unique_ptr in
// transfers_ ensures.
struct CurlHttpTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string form;
    std::string body;
    size_t max_bytes = 0;
    bool too_large = false;
    std::optional<HttpResult> result;

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // The cap itself is still allowed: with max_bytes 100 and 90 held, a block of 10 is kept
        // and one of 11 ends the transfer.
        if (t->body.size() + n > t->max_bytes) {
            t->too_large = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }
};

CurlHttpTransport::CurlHttpTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    // The order matters: detach open transfers, destroy them with their easy handles, then clean
    // up the multi handle.
    for (auto& [id, t] : transfers_) {
        if (t->easy && !t->result) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

uint64_t CurlHttpTransport::Start(const HttpRequest& request) {
    const uint64_t id = ++next_id_;
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    transfers_[id] = std::move(transfer);
    t.max_bytes = request.max_bytes;
    // Stores the failure as a finished result and still returns the id, so callers learn of a
    // refusal through Take().
    auto refuse = [&](const char* why) {
        t.result = HttpResult{true, why, 0, {}};
        return id;
    };
    if (!HasScheme(request.url, "http") && !HasScheme(request.url, "https")) return refuse("BAD_SCHEME");
    if (HasLineBreak(request.url)) return refuse("BAD_URL");
    for (const auto& [name, value] : request.headers) {
        if (HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos || name.empty()) {
            return refuse("BAD_HEADER");
        }
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    }
    t.easy = curl_easy_init();
    if (!multi_ || !t.easy) return refuse("NETWORK_UNAVAILABLE");
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Both limits are needed: the first covers the request's own URL, the second the targets of
    // redirects.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
    // Ends the transfer early when the server announces a larger size; Transfer::Write covers
    // answers whose size is not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (request.form_body) {
        // CURLOPT_POSTFIELDS keeps only the pointer, so the bytes must live in the Transfer and
        // not in the caller's request.
        t.form = *request.form_body;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.form.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.form.c_str());
        t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
    }
    // Set after the last append, since appending to an empty list is what creates its head.
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return refuse("NETWORK_UNAVAILABLE");
    return id;
}

void CurlHttpTransport::Finish(Transfer& t, int curl_code) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    const auto code = static_cast<CURLcode>(curl_code);
    // Tested first because an abort by Transfer::Write reaches here as a general write error;
    // too_large tells the two apart.
    if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = true;
        result.error_text = "RESPONSE_TOO_LARGE";
    } else if (code != CURLE_OK) {
        result.error = true;
        result.error_text = curl_easy_strerror(code);
    } else if (status >= 400) {
        // libcurl reports CURLE_OK for a 404, so the status decides here. The status is kept and
        // the body dropped.
        result.error = true;
        result.error_text = "HTTP " + std::to_string(status);
    } else {
        result.body = std::move(t.body);
    }
    t.body.clear();
    t.result = std::move(result);
}

void CurlHttpTransport::Poll() {
    if (!multi_) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // The result code is read before Finish() runs, because removing the handle there
        // invalidates msg.
        if (t && !t->result) Finish(*t, msg->data.result);
    }
}

std::optional<HttpResult> CurlHttpTransport::Take(uint64_t id) {
    auto it = transfers_.find(id);
    // An unknown id and an unfinished transfer give the same empty answer.
    if (it == transfers_.end() || !it->second->result) return std::nullopt;
    std::optional<HttpResult> result = std::move(it->second->result);
    transfers_.erase(it);
    return result;
}

void CurlHttpTransport::Abort(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    // Detached first because erasing destroys the easy handle. A transfer with a result is already
    // detached, and its untaken result is dropped.
    if (it->second->easy && !it->second->result) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    }
    transfers_.erase(it);
}

size_t CurlHttpTransport::activeCount() const {
    size_t n = 0;
    for (const auto& [id, t] : transfers_) n += t->result ? 0 : 1;
    return n;
}

}  // namespace PJ::Helper
