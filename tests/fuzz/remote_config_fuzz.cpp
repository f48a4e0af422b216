// libFuzzer entry: remote configuration documents, saved "RemoteConfig" members and picture cache
// names. The first byte picks the input kind; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "records/picture_cache.h"
#include "records/remote_config_info_manager.h"

namespace {

using Client::Info::User::AdvViewType;
using Client::Info::User::RemoteConfigInfoManagerImpl;

// Turns the fuzzer's bytes into a manager state or a file name and aborts when a rule about it is
// broken. Remote documents are laid over default settings, while saved members go into a fresh
// manager. Both routes end in CheckInvariants whatever the load answered, so refused input must
// leave a consistent state too.
void Check(bool condition) {
    if (!condition) std::abort();
}

// The saved member reloads to the same bytes; placements are unique and real; ids are unique.
void CheckInvariants(RemoteConfigInfoManagerImpl& config) {
    const std::string saved = config.SaveToJsonData()->dump();
    const auto json = nlohmann::json::parse(saved);
    RemoteConfigInfoManagerImpl reloaded;
    Check(reloaded.LoadFromJsonData(&json));
    // Text is compared rather than trees, because json equality takes 1 and 1.0 as the same value.
    Check(reloaded.SaveToJsonData()->dump() == saved);

    std::set<int> placements;
    auto& pacing = config.pacing();
    for (int i = 0; i < pacing.GetCountOfAdvControlInfo(); ++i) {
        const int type = static_cast<int>(pacing.GetAdvControlInfoByIndex(i)->advViewType());
        Check(type >= 0 && type <= 13);
        // insert reports false for a value already in the set, so a repeated placement aborts.
        Check(placements.insert(type).second);
    }
    std::set<int> ids;
    auto& games = config.otherGames();
    for (int i = 0; i < games.GetCountOfOtherGameInfo(); ++i) {
        const auto* entry = games.GetOtherGameInfoByIndex(i);
        Check(ids.insert(entry->otherGameID()).second);
        for (const std::string* url : {&entry->mainImageUrl(), &entry->iconImageUrl(), &entry->interImageUrl()}) {
            const std::string name = Client::Info::User::PictureCache::FileName(*url);
            // The name has to work as a single path component, hence no separators here and no dot
            // directories below.
            Check(!name.empty() && name.size() <= 100 && name.find_first_of("/\\%?#") == std::string::npos);
            Check(name != "." && name != "..");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    // The kind byte must exist; with size 0 the text length size - 1 would wrap.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            RemoteConfigInfoManagerImpl config;
            config.DefaultSetting();
            config.LoadFromRemoteConfigData(text);
            CheckInvariants(config);
            break;
        }
        case 1: {
            RemoteConfigInfoManagerImpl config;
            const auto json = nlohmann::json::parse(text, nullptr, false);
            // A discarded parse is not loaded, so the checks then run on an untouched manager.
            if (!json.is_discarded()) config.LoadFromJsonData(&json);
            CheckInvariants(config);
            break;
        }
        default: {
            const std::string name = Client::Info::User::PictureCache::FileName(text);
            Check(!name.empty() && name.size() <= 100 && name.find_first_of("/\\%?#") == std::string::npos);
            Check(name != "." && name != "..");
            break;
        }
    }
    return 0;
}
