#pragma once

#include <functional>
#include <string>

namespace Client::Scene::Game {

// The exit ad of the back key on Android: the maker's ad SDK prepares its interstitial for the
// placement "interstitial" with the handler object "interstitialhandler", whose handler shows the
// ad and may quit the app when it closes.
class ExitAd {
public:
    static constexpr const char* kPlacementId = "interstitial";
    static constexpr const char* kHandlerName = "interstitialhandler";

    // placement id, handler object name
    using Prepare = std::function<void(const std::string&, const std::string&)>;
    static void SetPrepare(Prepare prepare);
    static void Request();
    static int requestCount() { return request_count_; }

private:
    static inline Prepare prepare_;
    static inline int request_count_ = 0;
};

}  // namespace Client::Scene::Game
