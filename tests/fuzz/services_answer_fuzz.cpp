// The platform services' answer handlers on arbitrary input: the first byte picks the world-time,
// country or conversion-data handler, the rest is the answer's body.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "services/adjust_events.h"
#include "services/kv_app_helper.h"
#include "services/time_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    switch (data[0] % 3) {
        case 0: {
            PJ::Helper::TimeData clock;
            if (auto text = PJ::Helper::KV_AppHelper::WorldTimeText(reply)) clock.SetServerTime(*text);
            clock.SetServerTime(body);
            (void)clock.NowText();
            break;
        }
        case 1:
            (void)PJ::Helper::KV_AppHelper::CountryText(reply);
            break;
        default:
            PJ::Helper::InstallAttribution::didReceiveConversionData(body);
            break;
    }
    return 0;
}
