/*
 * Declares the interface through which callers query and arrange one group of piles, and its final
 * implementation. A group keeps pile ids instead of pointers and leaves its scene side to a
 * SlotGroupObject, which reads the pile count back from the group and answers with positions,
 * sizes and the object to parent piles under. SlotGroupManager sets a new group up in a fixed
 * order: SetIDs, SetPixelsPerUnit, Init, then ChangeOrientation. It calls UnInit before the group
 * is freed.
 */
#pragma once

#include <vector>

#include "core/data/slot_group_data_manager.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "table/slot_group_object.h"
#include "table/slot_group_type.h"

namespace engine {
class Object;
}

namespace Client::Object {

class Card;
class Slot;

// The piles of one kind, laid out as a row or a column, with card queries over all of them.
class SlotGroup {
public:
    // SlotGroupManager owns the groups, so a SlotGroup pointer obtained from it is borrowed and
    // dangles once the manager's UnInit has run.
    virtual ~SlotGroup() = default;

    // Handed out by SlotGroupManager::GenerateID for this one group, whereas slotGroupID() is the
    // data row id passed in by the caller.
    virtual int uniqueID() const = 0;
    virtual int slotGroupID() const = 0;
    virtual SlotGroupType slotGroupType() const = 0;
    // Can be null when the id has no data row; SlotGroupManager::CreateSlotGroup logs that and
    // carries on without a template.
    virtual const Data::Definition::SlotGroupData* slotGroupData() const = 0;

    virtual int GetCountOfSlot() const = 0;
    virtual Slot* GetSlotByIndex(int index) const = 0;
    virtual Slot* GetSlotByReverseIndex(int reverse_index) const = 0;
    virtual Slot* GetSlotByUniqueID(int unique_id) const = 0;
    virtual Slot* GetSlotAtFirst() const = 0;
    virtual Slot* GetSlotAtLast() const = 0;
    virtual int GetIndexOfSlot(const Slot& slot) const = 0;

    virtual std::vector<Card*> GetCardListAll() const = 0;
    virtual std::vector<Card*> GetCardListByHorizon() const = 0;
    // The top card of each pile; null for an empty pile.
    virtual std::vector<Card*> GetCardListAtSlotLast() const = 0;
    virtual std::vector<Card*> GetCardListByOpened() const = 0;
    virtual Card* GetCardOfFirstSlotAtLast() const = 0;
    virtual int GetCountOfEmptySlot() const = 0;
    virtual bool IsAllEmptySlot() const = 0;
    virtual bool IsExistCardByCardID(int card_id) const = 0;
    virtual int GetCardNumberTypeOfCommonMax() const = 0;

    virtual void Refresh() = 0;
    virtual void SetStartOrder(int order) = 0;
    virtual void SetAscendingOrder(bool enable) = 0;
    virtual void ChangeLeftMode(bool left_mode) = 0;
    virtual void ChangeOrientation(engine::ScreenOrientation orientation) = 0;
    // slot_uid names the pile on the table and SlotManager refuses one already in use. slot_id
    // picks the pile's data row, and SlotManager does not require it to be unique.
    virtual Slot* CreateSlot(int slot_uid, int slot_id) = 0;
    virtual void DestroySlot(int slot_uid) = 0;
    virtual void DestroySlotAll() = 0;
    virtual void PlayFadeOut() = 0;
    virtual void PlayFadeIn() = 0;
};

class SlotGroupImpl final : public SlotGroup {
public:
    SlotGroupImpl() = default;
    // SlotGroupObject holds a raw pointer back to its group, so a copy would share a scene object
    // that still reports to the first group.
    SlotGroupImpl(const SlotGroupImpl&) = delete;
    SlotGroupImpl& operator=(const SlotGroupImpl&) = delete;

    // Must come before slotGroupData() and Init, since a fresh group has id 0 and type Unknown.
    void SetIDs(int unique_id, int slot_group_id, SlotGroupType slot_group_type);
    // A missing template gives a bare object: no layout, piles under the group's own object.
    void Init(const engine::Object* group_template, engine::Object* root);
    void UnInit();
    void MoveFrame() {}
    void RefreshParent();
    void RefreshSortSlot();
    void RefreshSlotOrder();
    // Keeps the scale above zero: 100 is stored as it is, while 0, a negative number or NaN
    // becomes 1.
    void SetPixelsPerUnit(float pixels_per_unit) { pixels_per_unit_ = pixels_per_unit > 0.f ? pixels_per_unit : 1.f; }

    int startOrder() const { return start_order_; }
    bool ascendingOrder() const { return ascending_order_; }
    // Null when there is no scene object, so check it before use.
    SlotGroupObject* slotGroupObject() const { return slot_group_object_.get(); }

    int uniqueID() const override { return unique_id_; }
    int slotGroupID() const override { return slot_group_id_; }
    SlotGroupType slotGroupType() const override { return slot_group_type_; }
    const Data::Definition::SlotGroupData* slotGroupData() const override;

    int GetCountOfSlot() const override;
    Slot* GetSlotByIndex(int index) const override;
    Slot* GetSlotByReverseIndex(int reverse_index) const override;
    Slot* GetSlotByUniqueID(int unique_id) const override;
    Slot* GetSlotAtFirst() const override { return GetSlotByIndex(0); }
    // An empty group asks for index -1 here, so GetSlotByIndex has to accept negative indexes.
    Slot* GetSlotAtLast() const override { return GetSlotByIndex(GetCountOfSlot() - 1); }
    int GetIndexOfSlot(const Slot& slot) const override;

    std::vector<Card*> GetCardListAll() const override;
    std::vector<Card*> GetCardListByHorizon() const override;
    std::vector<Card*> GetCardListAtSlotLast() const override;
    std::vector<Card*> GetCardListByOpened() const override;
    Card* GetCardOfFirstSlotAtLast() const override;
    int GetCountOfEmptySlot() const override;
    bool IsAllEmptySlot() const override;
    bool IsExistCardByCardID(int card_id) const override;
    int GetCardNumberTypeOfCommonMax() const override;

    void Refresh() override;
    // Stores the number and nothing more; piles already laid out do not change through this call.
    // The same holds for SetAscendingOrder.
    void SetStartOrder(int order) override { start_order_ = order; }
    void SetAscendingOrder(bool enable) override { ascending_order_ = enable; }
    void ChangeLeftMode(bool left_mode) override;
    void ChangeOrientation(engine::ScreenOrientation orientation) override;
    Slot* CreateSlot(int slot_uid, int slot_id) override;
    void DestroySlot(int slot_uid) override;
    void DestroySlotAll() override;
    void PlayFadeOut() override;
    void PlayFadeIn() override;

private:
    // The live piles, in layout order; ids whose pile is gone are skipped.
    std::vector<Slot*> Slots() const;

    // Real ids start at 1 because GenerateID increments before returning, so 0 means SetIDs has
    // not run.
    int unique_id_ = 0;
    int slot_group_id_ = 0;
    SlotGroupType slot_group_type_ = SlotGroupType::Unknown;
    int start_order_ = 100;
    bool ascending_order_ = true;
    float pixels_per_unit_ = 100.f;
    // Pile ids, resolved through the pile registry.
    std::vector<int> slot_list_;
    // The group reaches its layouts through this object, while the object's own pointer back is
    // raw and is cleared by SlotGroupObject::UnInit.
    engine::Ref<SlotGroupObject> slot_group_object_;
    // Mutable so that the const slotGroupData() can write it.
    mutable const Data::Definition::SlotGroupData* slot_group_data_ = nullptr;
};

}  // namespace Client::Object
