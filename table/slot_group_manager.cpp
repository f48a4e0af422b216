/*
 * Creates the table's pile groups, finds them by index, unique id or type, and passes frame ticks,
 * left mode and orientation on to them. The list owns the groups, while the two maps hold raw
 * pointers into it, so all three must change together. Init comes first, as it finds the root
 * object that new groups are placed under. UnInit empties the registry and frees the groups.
 */
#include "table/slot_group_manager.h"

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/game_root.h"
#include "table/table_screen.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "SlotGroupManager";
}

void SlotGroupManager::Init() {
    // A second Init starts from an empty registry, so groups from the earlier round are torn down
    // and freed here. id_count_ is not reset, so new groups never reuse their ids.
    if (inited_) UnInit();
    game_root_ = GameRoot::Find(object().world());
    inited_ = true;
}

void SlotGroupManager::UnInit() {
    // The groups move to a local list and the maps are emptied before any group's UnInit runs. A
    // lookup made during teardown therefore finds nothing instead of a half-closed group. The
    // groups are freed when the local list goes out of scope.
    auto groups = std::move(slot_group_list_);
    slot_group_list_.clear();
    slot_group_dict_.clear();
    slot_group_type_dict_.clear();
    for (auto& group : groups) group->UnInit();
    inited_ = false;
}

void SlotGroupManager::OnDestroy() {
    UnInit();
    engine::Singleton<SlotGroupManager>::OnDestroy();
}

void SlotGroupManager::MoveFrame() {
    if (!inited_) return;
    for (auto& group : slot_group_list_) group->MoveFrame();
}

SlotGroup* SlotGroupManager::GetSlotGroupByIndex(int index) const {
    if (index < 0 || index >= GetCountOfSlotGroup()) return nullptr;
    return slot_group_list_[static_cast<size_t>(index)].get();
}

SlotGroup* SlotGroupManager::GetSlotGroupByUniqueID(int unique_id) const {
    const auto it = slot_group_dict_.find(unique_id);
    return it == slot_group_dict_.end() ? nullptr : it->second;
}

SlotGroup* SlotGroupManager::GetSlotGroupBySlotGroupType(SlotGroupType slot_group_type) const {
    const auto it = slot_group_type_dict_.find(slot_group_type);
    return it == slot_group_type_dict_.end() ? nullptr : it->second;
}

std::vector<Card*> SlotGroupManager::GetCardListBySlotGroupType(SlotGroupType slot_group_type) const {
    const SlotGroup* group = GetSlotGroupBySlotGroupType(slot_group_type);
    // An absent group gives the same empty list as a group without cards; use
    // GetSlotGroupBySlotGroupType to tell them apart.
    return group ? group->GetCardListAll() : std::vector<Card*>{};
}

void SlotGroupManager::ChangeLeftMode(bool left_mode) {
    for (auto& group : slot_group_list_) group->ChangeLeftMode(left_mode);
}

void SlotGroupManager::ChangeOrientation(engine::ScreenOrientation orientation) {
    for (auto& group : slot_group_list_) group->ChangeOrientation(orientation);
}

SlotGroupImpl* SlotGroupManager::CreateSlotGroup(int slot_group_id, SlotGroupType slot_group_type) {
    // The type map has room for one group per type, so a second one is refused before an id is
    // spent on it.
    if (slot_group_type_dict_.contains(slot_group_type)) {
        engine::Log::Error(kCategory, "a group of type " + std::to_string(static_cast<int>(slot_group_type)) +
                                          " is already on the table");
        return nullptr;
    }
    auto group = std::make_unique<SlotGroupImpl>();
    group->SetIDs(GenerateID(), slot_group_id, slot_group_type);
    const TableScreen screen = TableScreen::Current();
    group->SetPixelsPerUnit(screen.pixels_per_unit);
    const engine::Object* group_template = nullptr;
    if (const auto* data = group->slotGroupData()) {
        // Without a data row the template stays null, and the group is still created and
        // registered, just without a layout.
        group_template = templates_.Get(object().world(), data->slotGroupObjectPath());
    } else {
        engine::Log::Error(kCategory, "no group row " + std::to_string(slot_group_id));
    }
    group->Init(group_template, game_root_.get());
    // Has to follow Init, because SlotGroupObject::Init ends by choosing Portrait. On a landscape
    // screen this call makes the switch.
    group->ChangeOrientation(screen.orientation);
    // Taken before the move below, which leaves the unique_ptr null.
    SlotGroupImpl* raw = group.get();
    slot_group_list_.push_back(std::move(group));
    slot_group_dict_.emplace(raw->uniqueID(), raw);
    slot_group_type_dict_.emplace(slot_group_type, raw);
    // Raised last, so a handler can already find the group by id and by type.
    onCreateSlotGroup.Raise(*raw);
    return raw;
}

}  // namespace Client::Object
