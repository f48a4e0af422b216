#pragma once

#include <string>

#include "services/service_environment.h"

namespace app {

// What the platform services do in the game: a rewarded video counts on the selected profile and
// raises the watched-ad achievements on the cloud-save service, a completed store review marks the
// profile, and an ad failure shows the message box (Ok and Close) with no-op answers.
PJ::Helper::ServiceEnvironment::Hooks GameServiceHooks();

// The win sequence's store review through the services' review routine; Uninstall removes it.
void InstallStoreReview();
void UninstallStoreReview();

// The back key's exit ad on Android: the handler object (made on first need) and the SDK's prepare.
void PrepareExitAd(const std::string& placement, const std::string& handler);

}  // namespace app
