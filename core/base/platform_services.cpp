/*
 * Keeps one process-wide set of service slots, built empty on first use; Set replaces all the
 * slots together.
 */
#include "core/base/platform_services.h"

namespace Client::Base {
namespace {

PlatformServices& Storage() {
    static PlatformServices services;
    return services;
}

}  // namespace

const PlatformServices& PlatformServices::Current() { return Storage(); }

void PlatformServices::Set(PlatformServices services) { Storage() = std::move(services); }

}  // namespace Client::Base
