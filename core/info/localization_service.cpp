/*
 * Keeps the installed language service as a pointer it does not own, so a service must be replaced
 * before it dies.
 */
#include "core/info/localization_service.h"

namespace Client::Info {
namespace {

LocalizationService* g_current = nullptr;

}  // namespace

LocalizationService& LocalizationService::Current() {
    static InMemoryLocalizationService fallback;
    return g_current ? *g_current : fallback;
}

void LocalizationService::SetCurrent(LocalizationService* service) { g_current = service; }

}  // namespace Client::Info
