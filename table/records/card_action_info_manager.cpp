/*
 * Keeps the history of performed and undone actions and saves it with the game. PushNew builds the
 * record type that fits the current game and puts it on redo_list_, and Move later carries records
 * between the two stacks without copying them. The stacks own the records, so pointers handed out
 * last until a stack is cleared or the manager goes away. The game type must be set before records
 * are made or loaded.
 */
#include "table/records/card_action_info_manager.h"

#include <algorithm>

#include "core/base/extend_method.h"
#include "core/data/game_data_manager.h"

namespace Client::Info::Game {

// Drops the records but leaves id_count_ alone; Clear also resets it, so the next id is 1 again.
void CardActionInfoManagerImpl::UnInit() {
    undo_list_.clear();
    redo_list_.clear();
}

void CardActionInfoManagerImpl::CreateGame(const Data::Definition::GameData* game_data) {
    game_type_ = game_data ? game_data->gameType() : GameType::Spider;
}

void CardActionInfoManagerImpl::Clear() {
    undo_list_.clear();
    redo_list_.clear();
    id_count_ = 0;
}

// Gives null for a pair with no record class, such as a FreeCell deal or the type Unknown.
std::unique_ptr<CardActionInfoImpl> CardActionInfoManagerImpl::MakeVariant(CardActionType type, int unique_id) const {
    switch (game_type_) {
        case GameType::Spider:
            if (type == CardActionType::MoveCard) return std::make_unique<Spider::MoveCardActionInfoImpl>(unique_id);
            if (type == CardActionType::OpenDeck) return std::make_unique<Spider::OpenDeckCardActionInfoImpl>(unique_id);
            break;
        case GameType::FreeCell:
            if (type == CardActionType::MoveCard) return std::make_unique<FreeCell::MoveCardActionInfoImpl>(unique_id);
            break;
        case GameType::Klondike:
            if (type == CardActionType::MoveCard) return std::make_unique<Klondike::MoveCardActionInfoImpl>(unique_id);
            if (type == CardActionType::OpenDeck) return std::make_unique<Klondike::OpenDeckCardActionInfoImpl>(unique_id);
            break;
    }
    return nullptr;
}

CardActionInfo* CardActionInfoManagerImpl::PushNew(CardActionType type) {
    // A trial record is built first so that an unsupported type uses up no id and leaves both
    // stacks as they were.
    if (!MakeVariant(type, 0)) return nullptr;
    auto record = MakeVariant(type, GenrateID());
    CardActionInfo* raw = record.get();
    redo_list_.push_back(std::move(record));
    // A new action ends the chance to redo older undone ones, which are destroyed here.
    undo_list_.clear();
    return raw;
}

// An empty entry on top is moved like any other, so a null result does not always mean that from
// was empty.
CardActionInfo* CardActionInfoManagerImpl::Move(Stack& from, Stack& to) {
    if (from.empty()) return nullptr;
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back().get();
}

CardActionInfoManagerImpl::SavedJson CardActionInfoManagerImpl::SaveStack(const Stack& stack) {
    SavedJson array = SavedJson::array();
    // Written from the top down: a stack of 1, 2, 3 is saved as 3, 2, 1, and LoadStack turns it
    // round again.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        SavedJson entry = SavedJson::object();
        // An empty entry keeps its place with the type Unknown.
        entry["type"] = *it ? ExtendMethod::EnumText((*it)->cardActionType()) : "Unknown";
        entry["info"] = *it ? (*it)->SaveToJsonData() : SavedJson::object();
        array.push_back(std::move(entry));
    }
    return array;
}

std::optional<GameInfo<>::SavedJson> CardActionInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["game_type"] = ExtendMethod::EnumText(game_type_);
    if (!undo_list_.empty()) json["undo_list"] = SaveStack(undo_list_);
    if (!redo_list_.empty()) json["redo_list"] = SaveStack(redo_list_);
    return json;
}

void CardActionInfoManagerImpl::LoadStack(const LoadedJson& json, const char* key, Stack& stack) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    Stack entries;
    for (const auto& element : *it) {
        std::unique_ptr<CardActionInfoImpl> record;
        if (element.is_object()) {
            if (auto type = element.find("type"); type != element.end() && type->is_string()) {
                // The id 0 is a placeholder that the saved unique_id replaces.
                record = MakeVariant(ExtendMethod::ToEnum<CardActionType>(type->get_ref<const std::string&>()), 0);
                if (record) {
                    auto info = element.find("info");
                    record->LoadFromJsonData(info != element.end() ? &*info : nullptr);
                }
            }
        }
        // Elements that give no record are pushed as null, which keeps the other entries in their
        // places.
        entries.push_back(std::move(record));
    }
    std::reverse(entries.begin(), entries.end());
    for (auto& entry : entries) stack.push_back(std::move(entry));
}

bool CardActionInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr || !json->is_object()) return false;
    // Must come before the stacks are loaded, because MakeVariant picks the record classes by
    // game_type_.
    if (auto it = json->find("game_type"); it != json->end() && it->is_string()) {
        game_type_ = ExtendMethod::ToEnum<GameType>(it->get_ref<const std::string&>());
    }
    LoadStack(*json, "undo_list", undo_list_);
    LoadStack(*json, "redo_list", redo_list_);
    return true;
}

}  // namespace Client::Info::Game
