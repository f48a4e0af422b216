/*
 * Keeps the slots in memory and moves them to and from one preferences entry. slot_list_ owns the
 * slots and sets their order, while slot_dict_ and selected_slot_ point into it, so both must let
 * go of a slot before the list frees it. loaded_ guards the store: Save refuses until Load has
 * read a JSON object or CreateSaveSlot has run. Load appends to the slots already held, and UnInit
 * empties them.
 */
#include "core/info/save_slot_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/preferences.h"

namespace Client::Info {
namespace {

constexpr std::string_view kLogCategory = "SaveSlotManager";

// Compact output. The replace handler swaps bytes that are not valid UTF-8 for U+FFFD; the default
// handler would throw, and the slot texts come from outside.
std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

SaveSlotManager::SaveSlotManager() {
    // The first manager keeps the role; one built while it lives works but is not published.
    if (instance_ == nullptr) instance_ = this;
}

SaveSlotManager::~SaveSlotManager() {
    if (instance_ == this) instance_ = nullptr;
}

// Clears the borrowed pointers before the list frees the slots. With loaded_ false, a Save after
// this cannot replace the stored entry with an empty one. id_count_ is kept.
void SaveSlotManager::UnInit() {
    selected_slot_ = nullptr;
    slot_dict_.clear();
    slot_list_.clear();
    inited_ = false;
    loaded_ = false;
}

void SaveSlotManager::KeepUnreadable(std::string_view suffix, std::string_view text) {
    auto* prefs = engine::Preferences::Current();
    if (prefs == nullptr) return;
    const std::string base = std::string(kUnreadableKey) + std::string(suffix);
    std::string key = base;
    // Stops at a free key or at one that already holds this same text, so loading the same damaged
    // entry again adds no further copy. With an empty suffix and other texts under
    // "_data_.unreadable" and "_data_.unreadable.1", the new one goes to "_data_.unreadable.2".
    for (int n = 1; prefs->HasKey(key) && prefs->GetString(key) != text; ++n) key = base + "." + std::to_string(n);
    prefs->SetString(key, text);
    engine::Log::Error(kLogCategory, "unreadable saved text kept under \"" + key + "\"");
}

void SaveSlotManager::Load() {
    auto* prefs = engine::Preferences::Current();
    if (prefs == nullptr) {
        engine::Log::Error(kLogCategory, "no preferences to load from");
        return;
    }
    const std::string text = prefs->GetString(kDataKey);
    if (text.empty()) {
        // Stored as another type than text: kept aside like any unreadable text, then the first-run path.
        if (const std::string stored = prefs->GetStoredText(kDataKey); !stored.empty() && stored != "\"\"") {
            KeepUnreadable("", stored);
        }
        // loaded_ stays false here, as on the other early returns, so Save writes nothing until
        // CreateSaveSlot sets it.
        return;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(kLogCategory, "\"_data_\" is not a JSON object; starting without slots");
        KeepUnreadable("", text);
        return;
    }
    bool whole = true;
    if (auto it = json.find("id_count"); it != json.end()) {
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= INT32_MAX) {
            id_count_ = it->get<int>();
        } else {
            engine::Log::Warn(kLogCategory, "\"id_count\" unreadable; taken from the slots");
            // Zero lets the loop after the list rebuild the counter: slots 3 and 7 give 7.
            id_count_ = 0;
            whole = false;
        }
    }
    if (auto it = json.find("info_list"); it != json.end()) {
        if (!it->is_array()) {
            engine::Log::Warn(kLogCategory, "\"info_list\" is not an array; dropped");
            whole = false;
        } else {
            for (const auto& element : *it) {
                if (!element.is_object()) {
                    engine::Log::Warn(kLogCategory, "slot entry that is not an object dropped");
                    whole = false;
                    continue;
                }
                auto slot = std::make_unique<SaveSlotImpl>();
                // Init comes first so that a slot whose create_time is missing or dropped gets the
                // current time instead of the minimum date.
                slot->Init();
                if (!slot->LoadFromJsonData(&element)) whole = false;
                // emplace does not replace, so the first slot keeps the id. The second still joins
                // the list below, where it is counted, saved and reachable by index; nothing is
                // lost, so whole stays as it is.
                if (!slot_dict_.emplace(slot->uniqueID(), slot.get()).second) {
                    engine::Log::Error(kLogCategory, "two slots with unique id " + std::to_string(slot->uniqueID()) +
                                                         "; the first is used");
                }
                slot_list_.push_back(std::move(slot));
            }
        }
    }
    // GenerateID hands out id_count_ + 1, so the counter must not lie below a slot's id. With
    // slots 2 and 5 and a stored count of 3, it is raised to 5 and the next new slot gets 6.
    for (const auto& slot : slot_list_) {
        if (slot->uniqueID() > id_count_) {
            engine::Log::Warn(kLogCategory, "\"id_count\" below a slot id; raised to " + std::to_string(slot->uniqueID()));
            id_count_ = slot->uniqueID();
        }
    }
    if (auto it = json.find("selected_slot_uid"); it != json.end() && it->is_number_integer()) {
        const auto uid = it->get<int64_t>();
        // An id that no slot has leaves the selection empty, and the fallback below then picks the
        // first slot.
        if (uid >= INT32_MIN && uid <= INT32_MAX) SelectSaveSlot(static_cast<int>(uid));
    }
    if (selected_slot_ == nullptr && !slot_list_.empty()) {
        engine::Log::Warn(kLogCategory, "no valid selected slot; the first slot is selected");
        selected_slot_ = slot_list_.front().get();
    }
    // The next Save writes back just what was understood, so the full original text is put aside
    // first.
    if (!whole) KeepUnreadable("", text);
    loaded_ = true;
}

bool SaveSlotManager::Save() {
    // Without this, a Save before a successful Load would write an empty store over the saved one.
    if (!loaded_) return false;
    auto* prefs = engine::Preferences::Current();
    if (prefs == nullptr) {
        engine::Log::Error(kLogCategory, "no preferences to save to");
        return false;
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id_count"] = id_count_;
    if (!slot_list_.empty()) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& slot : slot_list_) list.push_back(slot->SaveToJsonData());
        json["info_list"] = std::move(list);
    }
    if (selected_slot_ != nullptr) json["selected_slot_uid"] = selected_slot_->uniqueID();
    prefs->SetString(kDataKey, Dump(json));
    // If the flush fails, the preferences object has already been given the new text; the slots in
    // memory are unchanged.
    if (!prefs->Save()) {
        engine::Log::Error(kLogCategory, "saving the slots failed");
        return false;
    }
    return true;
}

// The slot is allocated on its own, so the returned reference survives growth of the list. It ends
// when the slot is destroyed or UnInit runs.
SaveSlot& SaveSlotManager::CreateSaveSlot() {
    auto slot = std::make_unique<SaveSlotImpl>(GenerateID());
    slot->Init();
    SaveSlotImpl* raw = slot.get();
    slot_list_.push_back(std::move(slot));
    slot_dict_.emplace(raw->uniqueID(), raw);
    if (selected_slot_ == nullptr) selected_slot_ = raw;
    // On a first run Load finds nothing and leaves this false; the new slot is what allows Save to
    // write.
    loaded_ = true;
    return *raw;
}

void SaveSlotManager::DestroySaveSlot(int unique_id) {
    auto it = slot_dict_.find(unique_id);
    if (it == slot_dict_.end()) return;
    SaveSlotImpl* slot = it->second;
    slot_dict_.erase(it);
    // The selection does not pass to another slot; it stays empty until a later select, create or
    // load.
    if (selected_slot_ == slot) selected_slot_ = nullptr;
    std::erase_if(slot_list_, [slot](const auto& s) { return s.get() == slot; });
    // A second slot with the same id (from a damaged store) now answers for it.
    for (const auto& s : slot_list_) {
        if (s->uniqueID() == unique_id) {
            slot_dict_.emplace(unique_id, s.get());
            break;
        }
    }
}

void SaveSlotManager::SelectSaveSlot(int unique_id) {
    auto it = slot_dict_.find(unique_id);
    // An unknown id leaves the current selection in place.
    if (it != slot_dict_.end()) selected_slot_ = it->second;
}

SaveSlot* SaveSlotManager::GetSaveSlotByIndex(int index) const {
    if (index < 0 || index >= GetCountOfSaveSlot()) return nullptr;
    return slot_list_[static_cast<size_t>(index)].get();
}

SaveSlot* SaveSlotManager::GetSaveSlotByUniqueID(int unique_id) const {
    auto it = slot_dict_.find(unique_id);
    return it == slot_dict_.end() ? nullptr : it->second;
}

std::string SaveSlotManager::gameInfoTextOfSelectSlot() const {
    return selected_slot_ ? selected_slot_->gameInfoText() : std::string();
}

void SaveSlotManager::SetGameInfoTextOfSelectSlot(std::string text) {
    // With no slot selected the text is dropped without a log entry.
    if (selected_slot_) selected_slot_->SetGameInfoText(std::move(text));
}

std::string SaveSlotManager::userInfoTextOfSelectSlot() const {
    return selected_slot_ ? selected_slot_->userInfoText() : std::string();
}

void SaveSlotManager::SetUserInfoTextOfSelectSlot(std::string text) {
    if (selected_slot_) selected_slot_->SetUserInfoText(std::move(text));
}

}  // namespace Client::Info
