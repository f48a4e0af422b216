// The request queue, the service clock and the country of the app helper.
#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace PJ::Helper {

void KV_AppHelper::NetRequestUrl(std::string url, std::optional<FormData> send_data, NetCallback callback) {
    NetRequestUrl(std::move(url), std::nullopt, std::move(send_data), std::move(callback));
}

// Packs the request into one entry and appends it to the queue; the answer comes through the
// callback.
void KV_AppHelper::NetRequestUrl(std::string url, std::optional<HeaderData> header_data,
                                 std::optional<FormData> send_data, NetCallback callback) {
    NetRequestQueue::Entry entry;
    entry.url = std::move(url);
    entry.headers = std::move(header_data);
    entry.form = std::move(send_data);
    entry.callback = std::move(callback);
    net_queue_.Append(std::move(entry));
}

void KV_AppHelper::NetRequestRetry(bool allow) { net_queue_.Retry(allow); }

bool KV_AppHelper::isInternetConnected() const { return ServiceEnvironment::Current().device.reachable; }

// Asks for the time only on mobile and when online; otherwise the clock stays as it is.
void KV_AppHelper::LoadWorldTime() {
    if (!ServiceEnvironment::Current().profile.IsMobile() || !isInternetConnected()) return;
    NetRequestUrl(settings_.url_worldtime, std::nullopt,
                  [this, alive = EventLiveness()](bool ok, const nlohmann::json& reply) {
                      if (alive()) OnWorldTimeAnswer(ok, reply);
                  });
}

// Accepts the time as a JSON number or as text, so 1700000000 and "1700000000" give the same
// result. Any other type, or a reply that is no object, gives nothing.
std::optional<std::string> KV_AppHelper::WorldTimeText(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto it = reply.find("unixtime");
    if (it == reply.end()) return std::nullopt;
    if (it->is_number()) return it->dump();
    if (it->is_string()) return it->get<std::string>();
    return std::nullopt;
}

// A failed or unreadable answer changes nothing, so events keep the date_flag they had.
void KV_AppHelper::OnWorldTimeAnswer(bool ok, const nlohmann::json& reply) {
    if (!ok) return;
    const std::optional<std::string> text = WorldTimeText(reply);
    if (!text) return;
    if (!time_pst_.SetServerTime(*text)) engine::Log::Warn("net", "world time answer cannot be read; ignored");
}

// Takes the country from the device locale; "GO" stands for no known country and is what IsEU_GDPR
// tests for.
void KV_AppHelper::CheckDeviceCountryCode() {
    const auto& country = ServiceEnvironment::Current().device.locale_country;
    country_code_ = country && !country->empty() ? *country : "GO";
}

// The answer replaces the current country when it arrives; until then, and after any failure, the
// earlier value stays in use.
void KV_AppHelper::CheckCountryIP() {
    if (!isInternetConnected()) return;
    NetRequestUrl(settings_.url_ipcountry, std::nullopt,
                  [this, alive = EventLiveness()](bool ok, const nlohmann::json& reply) {
                      if (alive()) OnCountryAnswer(ok, reply);
                  });
}

// Checks the type before reading, as get on a non-string would throw. The letter case is kept as
// received.
std::optional<std::string> KV_AppHelper::CountryText(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto it = reply.find("country");
    if (it == reply.end() || !it->is_string()) return std::nullopt;
    std::string code = it->get<std::string>();
    // A country code is short; anything else is not one.
    if (code.empty() || code.size() > 8) return std::nullopt;
    return code;
}

void KV_AppHelper::OnCountryAnswer(bool ok, const nlohmann::json& reply) {
    if (!ok) return;
    if (auto code = CountryText(reply)) country_code_ = std::move(*code);
}

// Compares an upper-case copy, so "de" matches "DE"; the entries of list_iso_gdpr_ must therefore
// be in upper case. An unknown country counts as outside the list.
bool KV_AppHelper::IsEU_GDPR() const {
    if (country_code_ == "GO") return false;
    std::string upper = country_code_;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::find(list_iso_gdpr_.begin(), list_iso_gdpr_.end(), upper) != list_iso_gdpr_.end();
}

}  // namespace PJ::Helper
