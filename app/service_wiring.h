#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform_profile.h"

namespace engine {
class UrlOpener;
}
namespace PJ::Helper {
class GameUserServiceImpl;
}

namespace app {

// Installs the platform services for one run: the environment of the app helper (platform kind,
// desktop device, stand-ins), the analytics recorder in the data folder with its consent gate, the
// URL opener of the back end, and the core slots through which the rules reach ads and analytics.
// Destroying it removes them all.
class ServiceWiring {
public:
    ServiceWiring(engine::PlatformProfile profile, const std::filesystem::path& data_dir, bool headless);
    ~ServiceWiring();
    ServiceWiring(const ServiceWiring&) = delete;
    ServiceWiring& operator=(const ServiceWiring&) = delete;

private:
    std::unique_ptr<engine::UrlOpener> opener_;
    std::unique_ptr<PJ::Helper::GameUserServiceImpl> users_;
};

}  // namespace app
