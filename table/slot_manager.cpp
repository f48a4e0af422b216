/*
 * Owns the table's piles, ticks them, passes screen changes to them and relays their drop and
 * select events. The list owns each pile and the map finds it by unique id. A destroyed pile
 * leaves both but waits in graveyard_ until the next MoveFrame, Init or OnDestroy, so code still
 * running inside it keeps a live object. Init must come before MoveFrame has any pile to tick, and
 * it also reads the screen and finds the root for new piles.
 */
#include "table/slot_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/game_root.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "SlotManager";
}  // namespace

void SlotManager::Init() {
    if (inited_) UnInit();
    graveyard_.clear();
    screen_ = TableScreen::Current();
    engine::Object* root = GameRoot::Find(object().world());
    if (!root) engine::Log::Error(kCategory, "no object tagged \"GameRoot\"; piles go under the scene root");
    game_root_ = root;
    // Lets the missing-handler warning appear once more after each Init.
    missing_handler_logged_ = false;
    inited_ = true;
}

void SlotManager::UnInit() {
    // The registry is emptied before any pile is closed, so lookups made from UnInit or from an
    // onDestroySlot handler find nothing.
    auto slots = std::move(slot_list_);
    slot_list_.clear();
    slot_dict_.clear();
    for (auto& slot : slots) {
        // An entry is null when its pile was destroyed earlier in a tick that is still running.
        if (!slot) continue;
        slot->UnInit();
        Unsubscribe(*slot);
        onDestroySlot.Raise(*slot);
        graveyard_.push_back(std::move(slot));
    }
    inited_ = false;
}

void SlotManager::OnDestroy() {
    UnInit();
    graveyard_.clear();
    engine::Singleton<SlotManager>::OnDestroy();
}

void SlotManager::MoveFrame() {
    // Comes before the inited_ check so that piles retired by UnInit are freed even when the
    // manager is not started again.
    graveyard_.clear();
    if (!inited_) return;
    // While this is above zero, DestroySlot empties an entry without removing it, so the indexes
    // of the loop stay valid.
    ++ticking_;
    const size_t count = slot_list_.size();
    // The saved count leaves piles created during the tick for the next frame, and the size check
    // ends the loop if UnInit empties the list midway.
    for (size_t i = 0; i < count && i < slot_list_.size(); ++i) {
        if (SlotImpl* slot = slot_list_[i].get()) slot->MoveFrame();
    }
    --ticking_;
    // Closes the gaps left by the tick. If the second of three piles destroys the first, entry 0
    // is null while the third is still reached at index 2, and the list shrinks to two here.
    if (ticking_ == 0) std::erase(slot_list_, nullptr);
}

Slot* SlotManager::GetSlotByIndex(int index) const {
    if (index < 0 || index >= GetCountOfSlot()) return nullptr;
    // Can be null for a valid index during a tick, because emptied entries still count.
    return slot_list_[static_cast<size_t>(index)].get();
}

Slot* SlotManager::GetSlotByUniqueID(int slot_uid) const {
    const auto it = slot_dict_.find(slot_uid);
    return it == slot_dict_.end() ? nullptr : it->second;
}

Slot* SlotManager::GetSlotBySlotTypeAtFirst(SlotGroupType slot_type) const {
    for (const auto& slot : slot_list_) {
        if (slot && slot->slotGroupType() == slot_type) return slot.get();
    }
    return nullptr;
}

void SlotManager::SetSlotSize(engine::Vector2 slot_size) {
    for (auto& slot : slot_list_) {
        if (slot) slot->SetSlotSize(slot_size);
    }
}

void SlotManager::ChangeLeftMode(bool left_mode) {
    for (auto& slot : slot_list_) {
        if (slot) slot->ChangeLeftMode(left_mode);
    }
}

void SlotManager::ChangeOrientation(engine::ScreenOrientation orientation) {
    const TableScreen current = TableScreen::Current();
    // Copies just the measured size and takes the orientation from the argument; the other screen
    // values stay as they were. This is done before the loop because the piles were given the
    // address of screen_.
    screen_.real_width = current.real_width;
    screen_.real_height = current.real_height;
    screen_.orientation = orientation;
    for (auto& slot : slot_list_) {
        if (slot) slot->ChangeOrientation(orientation);
    }
}

SlotImpl* SlotManager::CreateSlot(int slot_uid, int slot_id, SlotGroupType slot_group_type) {
    if (slot_dict_.contains(slot_uid)) {
        engine::Log::Error(kCategory, "pile " + std::to_string(slot_uid) + " is already on the table");
        return nullptr;
    }
    auto slot = std::make_unique<SlotImpl>();
    // Events, ids and screen are connected before Init, so the pile has them from the start of its
    // setup.
    slot->onDropCard.Add(this, &SlotManager::OnSlotDrop);
    slot->onSelectSlot.Add(this, &SlotManager::OnSlotSelect);
    slot->SetDisableHandler([this](int uid) { return DisableReverseIndex(uid); });
    slot->SetIDs(slot_uid, slot_id, slot_group_type);
    slot->SetScreen(&screen_);
    const engine::Object* slot_template = nullptr;
    if (const auto* data = slot->slotData()) {
        // Without a data row the template stays null, and the pile is still created and
        // registered.
        slot_template = templates_.Get(object().world(), data->slotObjectPath());
    } else {
        engine::Log::Error(kCategory, "no pile row " + std::to_string(slot_id) + " for pile " + std::to_string(slot_uid));
    }
    slot->Init(slot_template, game_root_.get());
    SlotImpl* raw = slot.get();
    slot_list_.push_back(std::move(slot));
    slot_dict_.emplace(slot_uid, raw);
    // Raised once the pile is in both the list and the map, so handlers can look it up.
    onCreateSlot.Raise(*raw);
    return raw;
}

void SlotManager::DestroySlot(int unique_id) {
    const auto it = slot_dict_.find(unique_id);
    if (it == slot_dict_.end()) return;
    SlotImpl* slot = it->second;
    // Removed first, so the pile can no longer be found by id while it closes, and a repeated call
    // for that id returns early.
    slot_dict_.erase(it);
    slot->UnInit();
    Unsubscribe(*slot);
    const auto pos = std::find_if(slot_list_.begin(), slot_list_.end(), [slot](const auto& s) { return s.get() == slot; });
    if (pos != slot_list_.end()) {
        // Moving the pointer leaves a null entry, which is erased now or, during a tick, by
        // MoveFrame. The pile itself stays alive for the event below.
        graveyard_.push_back(std::move(*pos));
        if (ticking_ == 0) slot_list_.erase(pos);
    }
    onDestroySlot.Raise(*slot);
}

int SlotManager::DisableReverseIndex(int slot_uid) const {
    if (onDisableReverseIndex.empty()) {
        if (!missing_handler_logged_) engine::Log::Warn(kCategory, "no disable handler; every card is disabled");
        missing_handler_logged_ = true;
        // Also the result when a handler is present but Raise yields no value.
        return -1;
    }
    return onDisableReverseIndex.Raise(slot_uid).value_or(-1);
}

// Cuts the links made in CreateSlot, so a pile waiting in graveyard_ can no longer call the
// manager.
void SlotManager::Unsubscribe(SlotImpl& slot) {
    slot.onDropCard.RemoveAll(this);
    slot.onSelectSlot.RemoveAll(this);
    slot.SetDisableHandler(nullptr);
}

}  // namespace Client::Object
