/*
 * Looks up the exit-ad SDK in the current service environment on every bridge call.
 */
#include "services/velora/plugin.h"

#include "services/service_environment.h"

namespace Velora {

Plugin& Plugin::Instance() {
    static Plugin plugin;
    return plugin;
}

ExitAdSdk& Plugin::Sdk() { return *PJ::Helper::ServiceEnvironment::Current().exit_ads; }

}  // namespace Velora
