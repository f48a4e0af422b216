/*
 * Builds the game records from a table of factories, starts and stops them as a group, and writes
 * them to one JSON text or reads them back. Init has to come first, because the records exist only
 * once it has found the definition tables loaded. A game then begins through CreateGame or
 * LoadFromJsonText; both set created_, and new_game_ tells them apart. Each record sits in that
 * text under the name of its type and starts afresh by itself when its part cannot be loaded.
 */
#include "table/records/game_info_manager.h"

#include "core/base/extend_method.h"
#include "core/data/definition_data_manager.h"
#include "core/data/game_data_manager.h"
#include "engine/base/log.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_play_info.h"

namespace Client::Info {
namespace {

constexpr std::string_view kLogCategory = "GameInfoManager";

template <class T>
std::unique_ptr<GameInfo<>> Make() {
    return std::make_unique<T>();
}

}  // namespace

GameInfoManager::GameInfoManager() {
    if (instance_ == nullptr) instance_ = this;
}

GameInfoManager::~GameInfoManager() {
    UnInit();
    if (instance_ == this) instance_ = nullptr;
}

const std::map<GameInfoType, GameInfoManager::Factory>& GameInfoManager::Registry() {
    static const std::map<GameInfoType, Factory> registry{
        {GameInfoType::CardAction, Make<Game::CardActionInfoManagerImpl>},
        {GameInfoType::GamePlay, Make<Game::GamePlayInfoManagerImpl>},
    };
    return registry;
}

void GameInfoManager::Init() {
    const auto* tables = Data::DefinitionDataManager::instance();
    if (tables == nullptr || !tables->isLoaded()) {
        engine::Log::Warn(kLogCategory, "definition tables not loaded; game records not initialised");
        return;
    }
    // Records are built once: UnInit keeps the objects, so a later Init starts the same ones again
    // and the raw pointers in info_dict_ stay valid.
    if (info_list_.empty()) {
        for (const auto& [type, factory] : Registry()) {
            auto info = factory();
            info_dict_[info->gameInfoType()] = info.get();
            info_list_.push_back(std::move(info));
        }
    }
    // Two passes, so instance() already answers for all records when the first Init runs; UnInit
    // mirrors this by clearing the instances last.
    for (auto& info : info_list_) info->InitInstance();
    for (auto& info : info_list_) info->Init();
    inited_ = true;
}

void GameInfoManager::UnInit() {
    for (auto& info : info_list_) info->UnInit();
    for (auto& info : info_list_) info->UnInitInstance();
    inited_ = false;
    created_ = false;
    game_id_ = 0;
    game_data_ = nullptr;
}

void GameInfoManager::ReInit() {
    for (auto& info : info_list_) {
        info->UnInit();
        info->Init();
    }
    created_ = false;
}

const Data::Definition::GameData* GameInfoManager::gameData() const {
    // The cached row counts only while its id equals game_id_, so changing the id is enough to
    // force a new lookup; a null result is looked up again on the next call.
    if (game_data_ != nullptr && game_data_->gameID() == game_id_) return game_data_;
    const auto* games = Data::DefinitionData<Data::Definition::GameDataManager>::instance();
    game_data_ = games ? games->GetGameDataByGameID(game_id_) : nullptr;
    return game_data_;
}

Data::Definition::GameType GameInfoManager::gameType() const {
    const auto* data = gameData();
    return data ? data->gameType() : Data::Definition::GameType::Spider;
}

void GameInfoManager::CreateGame(int game_id) {
    if (created_) DestoryGame();
    game_id_ = game_id;
    if (gameData() == nullptr) engine::Log::Error(kLogCategory, "no layout row for game " + std::to_string(game_id));
    for (auto& info : info_list_) info->CreateGame(gameData());
    created_ = true;
    new_game_ = true;
}

void GameInfoManager::DestoryGame() {
    for (auto& info : info_list_) info->DestroyGame();
    created_ = false;
}

std::string GameInfoManager::SaveToJsonText() const {
    if (!created_) return {};
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["game_id"] = game_id_;
    for (const auto& info : info_list_) {
        if (auto member = info->SaveToJsonData()) json[std::string(ExtendMethod::EnumName(info->gameInfoType()))] = std::move(*member);
    }
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool GameInfoManager::LoadFromJsonText(std::string_view text) {
    if (text.empty()) return false;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(kLogCategory, "game in progress is not a JSON object; a new game follows");
        return false;
    }
    if (created_) return false;
    if (auto it = json.find("game_id"); it != json.end()) {
        // The range is checked on 64 bits before narrowing: 2147483648 is above INT32_MAX, so the
        // old id stays.
        if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX) {
            game_id_ = it->get<int>();
        } else {
            engine::Log::Warn(kLogCategory, "\"game_id\" unreadable; kept " + std::to_string(game_id_));
        }
    }
    // Runs after game_id_ is set, because the fallback CreateGame takes its layout row from
    // gameData().
    for (auto& info : info_list_) {
        const auto it = json.find(ExtendMethod::EnumName(info->gameInfoType()));
        const nlohmann::json* member = it != json.end() && it->is_object() ? &*it : nullptr;
        if (!info->LoadFromJsonData(member)) info->CreateGame(gameData());
    }
    created_ = true;
    new_game_ = false;
    return true;
}

}  // namespace Client::Info
