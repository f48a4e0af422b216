/*
 * Converts recorded actions to and from JSON. Each override first runs its base version, then
 * handles its own members, so a saved record grows from the general keys to the game's own.
 * Writing leaves out empty lists, and reading treats a missing or wrongly typed member as absent,
 * which makes the two sides fit together. Key strings are repeated in the save and load code and
 * must be changed in both.
 */
#include "table/records/card_action_info.h"

namespace Client::Info::Game {
namespace {

using Saved = nlohmann::ordered_json;
using Loaded = nlohmann::json;

// A missing key or a value that is not an integer, such as 3.0 or "3", leaves the field as it was,
// so the caller's default survives.
void ReadInt(const Loaded& json, const char* key, int& field) {
    auto it = json.find(key);
    if (it != json.end() && it->is_number_integer()) field = static_cast<int>(it->get<int64_t>());
}

void ReadBool(const Loaded& json, const char* key, bool& field) {
    auto it = json.find(key);
    if (it != json.end() && it->is_boolean()) field = it->get<bool>();
}

// Adds to whatever out already holds. Elements that are not integers are dropped, so [1, "x", 2]
// adds just 1 and 2.
void AppendInts(const Loaded& json, const char* key, std::vector<int>& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    for (const auto& v : *it) {
        if (v.is_number_integer()) out.push_back(static_cast<int>(v.get<int64_t>()));
    }
}

// Unlike AppendInts, this keeps one entry per array element: an element that is not an object
// becomes an entry with default members, so the count and order match the file.
template <class Entry, class Read>
void AppendEntries(const Loaded& json, const char* key, std::vector<Entry>& out, Read read) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    for (const auto& element : *it) {
        Entry entry;
        if (element.is_object()) read(element, entry);
        out.push_back(std::move(entry));
    }
}

Saved Ints(const std::vector<int>& list) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Saved array = Saved::array();
    for (int v : list) array.push_back(v);
    return array;
}

Saved TrashEntries(const std::vector<TrashCardEntry>& list) {
    Saved array = Saved::array();
    for (const auto& e : list) {
        Saved item = Saved::object();
        item["play_slot_uid"] = e.play_slot_uid;
        item["trash_slot_uid"] = e.trash_slot_uid;
        // The key is left out for an empty list; AppendInts then finds nothing on loading and the
        // list stays empty, so the entry still compares equal.
        if (!e.trash_card_uid.empty()) item["trash_card_uid"] = Ints(e.trash_card_uid);
        array.push_back(std::move(item));
    }
    return array;
}

// Both ids are written even when they are 0, so an entry has the same two keys whatever it holds.
Saved DealEntries(const std::vector<OpenDeckEntry>& list) {
    Saved array = Saved::array();
    for (const auto& e : list) {
        Saved item = Saved::object();
        item["slot_uid"] = e.slot_uid;
        item["card_uid"] = e.card_uid;
        array.push_back(std::move(item));
    }
    return array;
}

// The key name is fixed here, so the Spider move and deal records share one format for their
// completed runs.
void ReadTrashEntries(const Loaded& json, std::vector<TrashCardEntry>& out) {
    AppendEntries(json, "trash_card_list", out, [](const Loaded& e, TrashCardEntry& entry) {
        ReadInt(e, "play_slot_uid", entry.play_slot_uid);
        ReadInt(e, "trash_slot_uid", entry.trash_slot_uid);
        AppendInts(e, "trash_card_uid", entry.trash_card_uid);
    });
}

void ReadDealEntries(const Loaded& json, std::vector<OpenDeckEntry>& out) {
    AppendEntries(json, "open_deck_list", out, [](const Loaded& e, OpenDeckEntry& entry) {
        ReadInt(e, "slot_uid", entry.slot_uid);
        ReadInt(e, "card_uid", entry.card_uid);
    });
}

}  // namespace

// The ordered JSON type keeps insertion order, so unique_id comes first in every record, because
// the overrides add their keys after this call.
Saved CardActionInfoImpl::SaveToJsonData() const {
    Saved json = Saved::object();
    json["unique_id"] = unique_id_;
    return json;
}

bool CardActionInfoImpl::LoadFromJsonData(const Loaded* json) {
    // This check also protects the overrides, which dereference json only after this function has
    // returned true.
    if (json == nullptr || !json->is_object()) return false;
    // Without a saved id, the one given to the constructor stays.
    ReadInt(*json, "unique_id", unique_id_);
    return true;
}

Saved MoveCardActionInfoImpl::SaveToJsonData() const {
    Saved json = CardActionInfoImpl::SaveToJsonData();
    json["clear_game"] = clear_game_;
    // An action that moved nothing has no move_card_list at all, while clear_game is always
    // written.
    if (!move_card_uid_list_.empty()) {
        Saved array = Saved::array();
        for (const auto& e : move_card_uid_list_) {
            Saved item = Saved::object();
            item["original_slot_uid"] = e.original_slot_uid;
            item["target_slot_uid"] = e.target_slot_uid;
            if (!e.card_uid.empty()) item["card_uid"] = Ints(e.card_uid);
            array.push_back(std::move(item));
        }
        json["move_card_list"] = std::move(array);
    }
    return json;
}

bool MoveCardActionInfoImpl::LoadFromJsonData(const Loaded* json) {
    if (!CardActionInfoImpl::LoadFromJsonData(json)) return false;
    ReadBool(*json, "clear_game", clear_game_);
    // The entries are added to the record's list, so load into a fresh record; a second load would
    // double them.
    AppendEntries(*json, "move_card_list", move_card_uid_list_, [](const Loaded& e, MoveCardEntry& entry) {
        ReadInt(e, "original_slot_uid", entry.original_slot_uid);
        ReadInt(e, "target_slot_uid", entry.target_slot_uid);
        AppendInts(e, "card_uid", entry.card_uid);
    });
    return true;
}

Saved OpenDeckCardActionInfoImpl::SaveToJsonData() const {
    Saved json = CardActionInfoImpl::SaveToJsonData();
    json["clear_game"] = clear_game_;
    return json;
}

bool OpenDeckCardActionInfoImpl::LoadFromJsonData(const Loaded* json) {
    if (!CardActionInfoImpl::LoadFromJsonData(json)) return false;
    ReadBool(*json, "clear_game", clear_game_);
    return true;
}

namespace Spider {

Saved MoveCardActionInfoImpl::SaveToJsonData() const {
    // The Game:: prefix is needed: inside this class the bare name means the class itself, and the
    // call would recurse without end.
    Saved json = Game::MoveCardActionInfoImpl::SaveToJsonData();
    if (!open_card_uid_list_.empty()) json["open_card_uid_list"] = Ints(open_card_uid_list_);
    if (!trash_card_list_.empty()) json["trash_card_list"] = TrashEntries(trash_card_list_);
    return json;
}

// A false result comes from the base check alone and leaves both lists untouched; missing lists
// are not an error.
bool MoveCardActionInfoImpl::LoadFromJsonData(const Loaded* json) {
    if (!Game::MoveCardActionInfoImpl::LoadFromJsonData(json)) return false;
    AppendInts(*json, "open_card_uid_list", open_card_uid_list_);
    ReadTrashEntries(*json, trash_card_list_);
    return true;
}

Saved OpenDeckCardActionInfoImpl::SaveToJsonData() const {
    Saved json = Game::OpenDeckCardActionInfoImpl::SaveToJsonData();
    // Written even when it is 0, unlike the lists, which appear only when they hold something.
    json["deck_slot_id"] = deck_slot_id_;
    if (!open_deck_list_.empty()) json["open_deck_list"] = DealEntries(open_deck_list_);
    if (!open_card_uid_list_.empty()) json["open_card_uid_list"] = Ints(open_card_uid_list_);
    if (!trash_card_list_.empty()) json["trash_card_list"] = TrashEntries(trash_card_list_);
    return json;
}

// The order of the reads does not matter, as each looks up its own key, but the base call must
// come first for its null check.
bool OpenDeckCardActionInfoImpl::LoadFromJsonData(const Loaded* json) {
    if (!Game::OpenDeckCardActionInfoImpl::LoadFromJsonData(json)) return false;
    ReadInt(*json, "deck_slot_id", deck_slot_id_);
    ReadDealEntries(*json, open_deck_list_);
    AppendInts(*json, "open_card_uid_list", open_card_uid_list_);
    ReadTrashEntries(*json, trash_card_list_);
    return true;
}

}  // namespace Spider

namespace Klondike {

// Adds just the turned-up cards to the general move; this game's record has no list of completed
// runs.
Saved MoveCardActionInfoImpl::SaveToJsonData() const {
    Saved json = Game::MoveCardActionInfoImpl::SaveToJsonData();
    if (!open_card_uid_list_.empty()) json["open_card_uid_list"] = Ints(open_card_uid_list_);
    return json;
}

bool MoveCardActionInfoImpl::LoadFromJsonData(const Loaded* json) {
    if (!Game::MoveCardActionInfoImpl::LoadFromJsonData(json)) return false;
    AppendInts(*json, "open_card_uid_list", open_card_uid_list_);
    return true;
}

Saved OpenDeckCardActionInfoImpl::SaveToJsonData() const {
    Saved json = Game::OpenDeckCardActionInfoImpl::SaveToJsonData();
    // The key is deck_slot_id although the member is deck_slot_uid_; renaming the key would make
    // existing saves lose the value.
    json["deck_slot_id"] = deck_slot_uid_;
    if (!open_deck_list_.empty()) json["open_deck_list"] = DealEntries(open_deck_list_);
    return json;
}

// The reload flag and the free pile keep the values they had before the call, since no key is read
// for them.
bool OpenDeckCardActionInfoImpl::LoadFromJsonData(const Loaded* json) {
    if (!Game::OpenDeckCardActionInfoImpl::LoadFromJsonData(json)) return false;
    ReadInt(*json, "deck_slot_id", deck_slot_uid_);
    ReadDealEntries(*json, open_deck_list_);
    return true;
}

}  // namespace Klondike
}  // namespace Client::Info::Game
