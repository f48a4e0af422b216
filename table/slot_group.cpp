/*
 * Manages a row of piles as one group, placing and ordering them and gathering their cards. The
 * group stores only the unique ids of its piles; the piles live in the SlotManager and are looked
 * up on each use, so an id that no longer resolves is skipped. Indexes therefore count the piles
 * that resolve, not the stored ids. The group's scene object supplies the parent, the positions
 * and the size for the piles, and Refresh applies the first two together with the drawing orders.
 */
#include "table/slot_group.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/card.h"
#include "table/group_layout.h"
#include "table/slot.h"
#include "table/slot_manager.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "SlotGroup";
}

void SlotGroupImpl::SetIDs(int unique_id, int slot_group_id, SlotGroupType slot_group_type) {
    unique_id_ = unique_id;
    slot_group_id_ = slot_group_id;
    slot_group_type_ = slot_group_type;
}

// Does nothing when the scene object already exists or no world can be found.
void SlotGroupImpl::Init(const engine::Object* group_template, engine::Object* root) {
    if (slot_group_object_) return;
    engine::World* world = engine::World::Current();
    if (!world && root) world = &root->world();
    if (!world) return;
    engine::Object* object = nullptr;
    if (group_template) {
        object = world->Instantiate(*group_template, root);
    } else {
        engine::Log::Error(kCategory, "group " + std::to_string(unique_id_) + " has no template; made bare");
        object = world->CreateObject("SlotGroup", root);
    }
    if (!object) return;
    SlotGroupObject* group_object = object->GetComponent<SlotGroupObject>();
    if (!group_object) group_object = object->AddComponent<SlotGroupObject>();
    slot_group_object_ = group_object;
    group_object->Init(this);
    // A missing layout is only logged; the group stays usable with the object it has.
    if (!group_object->activeOrientationObject()) {
        engine::Log::Error(kCategory, "group " + std::to_string(unique_id_) + " has no portrait layout");
    }
}

void SlotGroupImpl::UnInit() {
    // The piles go first, while the scene object they are parented to still exists.
    DestroySlotAll();
    if (SlotGroupObject* o = slot_group_object_.get()) {
        o->UnInit();
        o->object().world().Destroy(&o->object());
    }
    slot_group_object_.Reset();
}

const Data::Definition::SlotGroupData* SlotGroupImpl::slotGroupData() const {
    // The cached row is replaced when the group id changes, and a failed lookup is tried again on
    // the next call.
    if (!slot_group_data_ || slot_group_data_->slotGroupID() != slot_group_id_) {
        const auto* rows = Data::Definition::SlotGroupDataManagerImpl::instance();
        slot_group_data_ = rows ? rows->GetSlotGroupDataBySlotGroupID(slot_group_id_) : nullptr;
    }
    return slot_group_data_;
}

// The pointers are borrowed and should not be kept past the destruction of a pile. With ids 7, 8
// and 9 and no pile for 8, the result holds two piles, and 9 is at index 1.
std::vector<Slot*> SlotGroupImpl::Slots() const {
    std::vector<Slot*> out;
    const SlotManager* slots = SlotManager::instance();
    if (!slots) return out;
    out.reserve(slot_list_.size());
    for (int uid : slot_list_) {
        if (Slot* s = slots->GetSlotByUniqueID(uid)) out.push_back(s);
    }
    return out;
}

int SlotGroupImpl::GetCountOfSlot() const { return static_cast<int>(Slots().size()); }

Slot* SlotGroupImpl::GetSlotByIndex(int index) const {
    const auto slots = Slots();
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(index)];
}

Slot* SlotGroupImpl::GetSlotByReverseIndex(int reverse_index) const {
    if (reverse_index < 0) return nullptr;
    return GetSlotByIndex(GetCountOfSlot() - 1 - reverse_index);
}

Slot* SlotGroupImpl::GetSlotByUniqueID(int unique_id) const {
    // Membership is tested first, so a pile of another group is not returned even though the
    // registry knows it.
    if (std::find(slot_list_.begin(), slot_list_.end(), unique_id) == slot_list_.end()) return nullptr;
    const SlotManager* slots = SlotManager::instance();
    return slots ? slots->GetSlotByUniqueID(unique_id) : nullptr;
}

int SlotGroupImpl::GetIndexOfSlot(const Slot& slot) const {
    const auto slots = Slots();
    const auto it = std::find(slots.begin(), slots.end(), &slot);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

std::vector<Card*> SlotGroupImpl::GetCardListAll() const {
    std::vector<Card*> out;
    for (const Slot* s : Slots()) {
        const auto cards = s->GetCardListAll();
        out.insert(out.end(), cards.begin(), cards.end());
    }
    return out;
}

// Collects the cards level by level from the bottom, across the piles. Piles with a0, a1, a2 and
// b0 give a0, b0, a1, a2, because shorter piles are passed over once they run out.
std::vector<Card*> SlotGroupImpl::GetCardListByHorizon() const {
    const auto slots = Slots();
    int depth = 0;
    for (const Slot* s : slots) depth = std::max(depth, s->GetCountOfCard());
    std::vector<Card*> out;
    for (int d = 0; d < depth; ++d) {
        for (const Slot* s : slots) {
            if (Card* c = s->GetCardByIndex(d)) out.push_back(c);
        }
    }
    return out;
}

std::vector<Card*> SlotGroupImpl::GetCardListAtSlotLast() const {
    std::vector<Card*> out;
    // An empty pile adds a null, which keeps the result aligned with Slots; callers must test each
    // entry.
    for (const Slot* s : Slots()) out.push_back(s->GetCardAtLast());
    return out;
}

std::vector<Card*> SlotGroupImpl::GetCardListByOpened() const {
    std::vector<Card*> out;
    for (const Slot* s : Slots()) {
        const auto cards = s->GetCardListByOpened();
        out.insert(out.end(), cards.begin(), cards.end());
    }
    return out;
}

Card* SlotGroupImpl::GetCardOfFirstSlotAtLast() const {
    const Slot* first = GetSlotAtFirst();
    return first ? first->GetCardAtLast() : nullptr;
}

int SlotGroupImpl::GetCountOfEmptySlot() const {
    const auto slots = Slots();
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot* s) { return s->IsEmptySlot(); }));
}

// True for a group without piles as well, since both counts are 0.
bool SlotGroupImpl::IsAllEmptySlot() const { return GetCountOfEmptySlot() == GetCountOfSlot(); }

bool SlotGroupImpl::IsExistCardByCardID(int card_id) const {
    const auto slots = Slots();
    return std::any_of(slots.begin(), slots.end(), [card_id](const Slot* s) { return s->IsExistCardByCardID(card_id); });
}

// Finds the highest number up to which every pile holds an unbroken run from 0. A pile with 0 to 4
// and one with 0, 1, 2 and 5 give 2, as the run of the second stops at the gap. A pile without a 0
// makes the result -1, and a group without piles gives 12.
int SlotGroupImpl::GetCardNumberTypeOfCommonMax() const {
    using Data::Definition::CardNumberType;
    const auto slots = Slots();
    int common = 12;
    for (const Slot* s : slots) {
        // Starts below the first number, so a pile that lacks it ends at -1.
        int n = -1;
        while (n < 12 && s->IsExistCardByCardNmberType(static_cast<CardNumberType>(n + 1))) ++n;
        common = std::min(common, n);
    }
    return common;
}

void SlotGroupImpl::RefreshParent() {
    SlotGroupObject* o = slot_group_object_.get();
    if (!o) return;
    for (Slot* s : Slots()) s->SetParent(o->slotParent());
}

void SlotGroupImpl::RefreshSortSlot() {
    SlotGroupObject* o = slot_group_object_.get();
    if (!o) return;
    const auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        // The position depends on the index among the resolved piles, so the row closes up when
        // one is gone.
        slots[i]->SetPosition(o->GetSlotPositionByIndex(static_cast<int>(i), pixels_per_unit_));
    }
}

void SlotGroupImpl::RefreshSlotOrder() {
    const auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i]->SetSlotOrder(GroupLayout::SlotOrderByIndex(start_order_, ascending_order_, static_cast<int>(i)));
    }
}

void SlotGroupImpl::Refresh() {
    // Parents come first, because a pile that gets a new parent loses its local position and
    // RefreshSortSlot then sets it.
    RefreshParent();
    RefreshSortSlot();
    RefreshSlotOrder();
    if (SlotGroupObject* o = slot_group_object_.get()) o->Refresh();
}

void SlotGroupImpl::ChangeLeftMode(bool left_mode) {
    if (SlotGroupObject* o = slot_group_object_.get()) o->ChangeLeftMode(left_mode);
    Refresh();
}

void SlotGroupImpl::ChangeOrientation(engine::ScreenOrientation orientation) {
    SlotGroupObject* o = slot_group_object_.get();
    // The scene object switches first, so the refresh and the size below read values of the new
    // orientation.
    if (o) o->ChangeOrientation(orientation);
    Refresh();
    const engine::Vector2 size = o ? o->slotSize() : engine::Vector2{};
    for (Slot* s : Slots()) s->SetSlotSize(size);
}

Slot* SlotGroupImpl::CreateSlot(int slot_uid, int slot_id) {
    SlotManager* slots = SlotManager::instance();
    if (!slots) {
        engine::Log::Error(kCategory, "no pile registry");
        return nullptr;
    }
    // A failed creation returns before the id is stored, so the group's list stays unchanged.
    SlotImpl* slot = slots->CreateSlot(slot_uid, slot_id, slot_group_type_);
    if (!slot) return nullptr;
    SlotGroupObject* o = slot_group_object_.get();
    slot->SetSlotSize(o ? o->slotSize() : engine::Vector2{});
    slot->ChangeOrientation(o ? o->currOrientation() : engine::ScreenOrientation::Portrait);
    slot_list_.push_back(slot_uid);
    // Sets the parent only; the place in the row and the drawing order come from a later Refresh.
    if (o) slot->SetParent(o->slotParent());
    return slot;
}

void SlotGroupImpl::DestroySlot(int slot_uid) {
    const auto it = std::find(slot_list_.begin(), slot_list_.end(), slot_uid);
    // Only ids of this group are accepted, so it cannot destroy a pile that belongs to another.
    if (it == slot_list_.end()) return;
    // The id is dropped before the pile is destroyed, so lookups made during the destruction no
    // longer find it in this group.
    slot_list_.erase(it);
    if (SlotManager* slots = SlotManager::instance()) slots->DestroySlot(slot_uid);
}

void SlotGroupImpl::DestroySlotAll() {
    // The ids are moved out first, so the group already counts as empty while its piles are being
    // destroyed.
    const auto ids = std::move(slot_list_);
    slot_list_.clear();
    if (SlotManager* slots = SlotManager::instance()) {
        for (int uid : ids) slots->DestroySlot(uid);
    }
}

void SlotGroupImpl::PlayFadeOut() {
    if (SlotGroupObject* o = slot_group_object_.get()) o->PlayFadeOut();
}

void SlotGroupImpl::PlayFadeIn() {
    if (SlotGroupObject* o = slot_group_object_.get()) o->PlayFadeIn();
}

}  // namespace Client::Object
