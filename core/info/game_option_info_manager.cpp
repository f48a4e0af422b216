/*
 * Owns the option records and turns them into one JSON object and back, with a member for each
 * record under its type's name. Init must come first, because a load or DefaultSetting on an empty
 * list would mark the options loaded without touching a record. After that either LoadFromJsonText
 * or DefaultSetting sets loaded_, which opens saving and closes further loads until UnInit or
 * ReInit.
 */
#include "core/info/game_option_info_manager.h"

#include "core/base/extend_method.h"
#include "core/info/option_infos.h"
#include "engine/base/log.h"

namespace Client::Info {
namespace {

constexpr std::string_view kLogCategory = "GameOptionInfoManager";

template <class T>
std::unique_ptr<GameOptionInfo<>> Make() {
    return std::make_unique<T>();
}

}  // namespace

GameOptionInfoManager::GameOptionInfoManager() {
    // The first manager stays the instance; a later one works but is not published.
    if (instance_ == nullptr) instance_ = this;
}

GameOptionInfoManager::~GameOptionInfoManager() {
    // Runs while the records still exist; they are destroyed after this body.
    UnInit();
    if (instance_ == this) instance_ = nullptr;
}

// The map is ordered by enum value, which fixes the order of creation, of Init and of the saved
// members.
const std::map<GameOptionType, GameOptionInfoManager::Factory>& GameOptionInfoManager::Registry() {
    static const std::map<GameOptionType, Factory> registry{
        {GameOptionType::Base, Make<BaseGameOptionInfoImpl>},
        {GameOptionType::Localization, Make<LocalizationGameOptionInfoImpl>},
        {GameOptionType::Spider, Make<SpiderOptionInfoImpl>},
        {GameOptionType::FreeCell, Make<FreeCellOptionInfoImpl>},
        {GameOptionType::Klondike, Make<KlondikeOptionInfoImpl>},
    };
    return registry;
}

void GameOptionInfoManager::Init() {
    // Records are built once. UnInit keeps them, so a later Init reuses the same objects with
    // their current values.
    if (info_list_.empty()) {
        for (const auto& [type, factory] : Registry()) {
            auto info = factory();
            // The raw pointer is taken before the move empties info.
            info_dict_[info->gameOptionType()] = info.get();
            info_list_.push_back(std::move(info));
        }
    }
    // All records are published before the first Init runs, so an Init can reach any other record
    // through instance(). UnInit mirrors this.
    for (auto& info : info_list_) info->InitInstance();
    for (auto& info : info_list_) info->Init();
    inited_ = true;
}

void GameOptionInfoManager::UnInit() {
    for (auto& info : info_list_) info->UnInit();
    for (auto& info : info_list_) info->UnInitInstance();
    inited_ = false;
    loaded_ = false;
}

void GameOptionInfoManager::ReInit() {
    for (auto& info : info_list_) {
        info->UnInit();
        info->Init();
    }
    loaded_ = false;
}

std::string GameOptionInfoManager::SaveToJsonText() const {
    // Before a load the result is empty text, not the initial values.
    if (!loaded_) return {};
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& info : info_list_) {
        if (auto member = info->SaveToJsonData()) json[std::string(ExtendMethod::EnumName(info->gameOptionType()))] = std::move(*member);
    }
    // Compact output that leaves non-ASCII text as it is. Invalid UTF-8 is replaced, where the
    // default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool GameOptionInfoManager::LoadFromJsonText(std::string_view text) {
    if (text.empty()) return false;
    // With exceptions off, malformed text comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(kLogCategory, "options are not a JSON object");
        return false;
    }
    if (loaded_) {
        engine::Log::Warn(kLogCategory, "options already loaded; second load refused");
        return false;
    }
    for (auto& info : info_list_) {
        const auto it = json.find(ExtendMethod::EnumName(info->gameOptionType()));
        // A missing member or one that is not an object becomes null, which makes the record
        // refuse it and take its defaults. Thus {"Spider":{}} leaves Spider's values alone and
        // resets the others.
        const nlohmann::json* member = it != json.end() && it->is_object() ? &*it : nullptr;
        if (!info->LoadFromJsonData(member)) info->DefaultSetting();
    }
    loaded_ = true;
    return true;
}

void GameOptionInfoManager::DefaultSetting() {
    if (loaded_) return;
    for (auto& info : info_list_) info->DefaultSetting();
    loaded_ = true;
}

}  // namespace Client::Info
