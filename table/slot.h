/*
 * Describes a pile of cards to the rest of the table through the Slot interface and implements it
 * in SlotImpl. The pile borrows its cards: it keeps pointers in a list for order and in a map for
 * lookup by id, and tells a card when it joins or leaves. Set the ids and the screen before Init,
 * since Init passes both on to the scene object. After that, membership changes raise a flag and
 * MoveFrame does the layout work, while input events from the scene object are passed on as events
 * of the pile.
 */
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "core/data/slot_data_manager.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "table/fan_layout.h"
#include "table/slot_group_type.h"
#include "table/slot_object.h"
#include "table/table_screen.h"

namespace engine {
class Object;
}

namespace Client::Object {

class Card;

// A pile of cards, index 0 at the bottom: membership, drawing orders and the fan.
class Slot {
public:
    using Axis = SlotAxis;
    using Alignment = SlotAlignment;

    virtual ~Slot() = default;

    // Raised from the scene object's drop event, with this pile and the dropped card as arguments.
    // The pile does not attach the card by itself.
    engine::Event<Slot&, Card&> onDropCard;
    engine::Event<Slot&> onSelectSlot;

    virtual int uniqueID() const = 0;
    virtual int slotID() const = 0;
    virtual SlotGroupType slotGroupType() const = 0;
    // Base drawing order; the cards count upwards from it.
    virtual int slotOrder() const = 0;
    // Every card is at rest (true for an empty pile).
    virtual bool isSelectable() const = 0;
    // Only a positive count has an effect on the layout pass; the default of -1 leaves it off.
    virtual int visibleCount() const = 0;
    virtual Axis cardAlignmentAxis() const = 0;
    virtual Alignment cardAlignment() const = 0;
    virtual bool cardAlignmentReverse() const = 0;
    // The parent of the pile's cards; null without a scene object.
    virtual engine::Object* transformObject() const = 0;
    virtual engine::Vector3 position() const = 0;
    virtual engine::Vector2 slotSize() const = 0;
    // A borrowed row, null when the table is not loaded or has no row for the slot id.
    virtual const Data::Definition::SlotData* slotData() const = 0;

    virtual int GetCountOfCard() const = 0;
    // Null for an index outside the pile, which the other lookups rely on.
    virtual Card* GetCardByIndex(int index) const = 0;
    // Counts from the top card, which is 0; null when out of range.
    virtual Card* GetCardByReverseIndex(int reverse_index) const = 0;
    virtual Card* GetCardByUniqueID(int unique_id) const = 0;
    virtual Card* GetCardAtFirst() const = 0;
    virtual Card* GetCardAtLast() const = 0;
    virtual Card* GetCardOfOpenedStart() const = 0;
    // The lowest card that is both opened and not disabled, or null when there is none.
    virtual Card* GetCardOfEnableStart() const = 0;
    virtual Card* GetCardOfNext(const Card& card) const = 0;
    virtual std::vector<Card*> GetCardListAll() const = 0;
    // The given card and those above it, bottom first; empty when the card is not in this pile.
    virtual std::vector<Card*> GetCardListOfChildCard(const Card& card) const = 0;
    virtual std::vector<Card*> GetCardListByOpened() const = 0;
    virtual bool IsExistCardByCardID(int card_id) const = 0;
    virtual bool IsExistCardByCardNmberType(Data::Definition::CardNumberType number_type) const = 0;
    virtual bool IsEmptySlot() const = 0;
    // Position from the bottom, or -1 when the card is not in this pile.
    virtual int GetIndexOfCard(const Card& card) const = 0;
    // Equals the card count when no card is opened, so check it before using it as an index.
    virtual int GetIndexOfOpenedStartCard() const = 0;
    // Equals the card count when no card is both opened and enabled.
    virtual int GetIndexOfEnableStartCard() const = 0;
    virtual float GetSlotAddWidthByIndex(int index) const = 0;
    virtual float GetSlotAddHeightByIndex(int index) const = 0;
    // The size of the pile itself plus the fan length up to the top card.
    virtual float GetSlotWidth() const = 0;
    virtual float GetSlotHeight() const = 0;
    // Fan length between two indexes, without the size of a card.
    virtual float GetSlotWidthByRange(int start_index, int end_index) const = 0;
    virtual float GetSlotHeightByRange(int start_index, int end_index) const = 0;
    virtual engine::Vector3 GetCardLocalPositionByIndex(int index) const = 0;
    // The pile's position plus the local card position, with no rotation or scale applied.
    virtual engine::Vector3 GetCardPositionByindex(int index) const = 0;
    virtual engine::Vector3 GetCardLocalPositionByCard(const Card& card) const = 0;
    virtual engine::Vector3 GetCardPositionByCard(const Card& card) const = 0;

    // An optional hook that does nothing unless an implementation overrides it.
    virtual void Refresh() {}
    virtual void ShowSlotBg(bool show) = 0;
    // Moving to a different parent resets the local position.
    virtual void SetParent(engine::Object* parent) = 0;
    virtual void SetPosition(engine::Vector3 local_position) = 0;
    // Also resizes the cards already in the pile; later ones get the size when attached.
    virtual void SetSlotSize(engine::Vector2 size) = 0;
    virtual void SetSlotOrder(int order) = 0;
    // Only stores the value. Layout reads it on its next call, but no layout pass is requested.
    virtual void SetCardAlignmentAxis(Axis axis) = 0;
    virtual void SetCardAlignment(Alignment alignment) = 0;
    virtual void SetCardAlignmnetReverse(bool reverse) = 0;
    // Stored only; the layout pass sees it after the next flagged change.
    virtual void SetVisibleCount(int count) = 0;
    virtual void SetCheckDisableCard(bool check) = 0;
    virtual void SetCheckResizeSlot(bool check) = 0;
    // The card is borrowed and must stay alive until it is detached or the pile is shut down.
    virtual void AttachCard(Card& card) = 0;
    virtual void DetachCard(int unique_id) = 0;
    // An index of 0 leaves only the top card enabled, and -1 disables the whole pile.
    virtual void DisableCardByReverseIndex(int reverse_index) = 0;
    virtual void PlayFadeOut() = 0;
    virtual void PlayFadeIn() = 0;
    virtual void ChangeOrientation(engine::ScreenOrientation orientation) = 0;
};

// Not copyable, because the cards and the event handlers refer to this very object.
class SlotImpl final : public Slot {
public:
    using DisableHandler = std::function<int(int)>;

    SlotImpl() = default;
    // Does not call UnInit, so the owner has to do that first to release the cards and destroy the
    // scene object.
    ~SlotImpl() override;
    SlotImpl(const SlotImpl&) = delete;
    SlotImpl& operator=(const SlotImpl&) = delete;

    void SetIDs(int unique_id, int slot_id, SlotGroupType slot_group_type);
    // Makes the scene object from `slot_template` under `root`; a missing template gives a bare
    // object with default values.
    void Init(const engine::Object* slot_template, engine::Object* root);
    // Detaches all cards and destroys the scene object, after which Init can make a new one.
    void UnInit();
    // The once-per-change layout pass.
    void MoveFrame();
    void ChangeLeftMode(bool left_mode);
    void RefreshSlotCollider();
    // Recomputes the stored offsets and returns whether they changed, which MoveFrame uses to
    // decide if cards need restoring.
    bool CalcExceedsScreenHeight();
    bool CalcExceedsScreenWidth();
    // The screen is borrowed and must outlive its use here. With null, the pile falls back to 720
    // by 1280 pixels at 100 pixels per unit.
    void SetScreen(const TableScreen* screen) { screen_ = screen; }
    // Called with the pile's unique id; the result is the highest reverse index that stays
    // enabled.
    void SetDisableHandler(DisableHandler handler) { on_disable_reverse_index_ = std::move(handler); }

    bool isCheckDisableCard() const { return check_disable_card_; }
    bool isCheckResizeSlot() const { return check_resize_slot_; }
    bool isChanged() const { return changed_card_count_; }
    engine::Vector3 screenPosition() const;
    // Null before Init and after UnInit.
    SlotObject* slotObject() const { return slot_object_.get(); }
    // Pixels taken off each step of the face-down segment; the next two do the same for the
    // disabled and the enabled segments.
    float closeOffset() const { return close_offset_; }
    float disableOffset() const { return disable_offset_; }
    float openOffset() const { return open_offset_; }
    // The fan of the current cards and settings, with oS and eS counted once.
    FanLayout Layout() const;

    int uniqueID() const override { return unique_id_; }
    int slotID() const override { return slot_id_; }
    SlotGroupType slotGroupType() const override { return slot_group_type_; }
    int slotOrder() const override { return slot_order_; }
    bool isSelectable() const override;
    int visibleCount() const override { return visible_count_; }
    Axis cardAlignmentAxis() const override { return card_alignment_axis_; }
    Alignment cardAlignment() const override { return card_alignment_; }
    bool cardAlignmentReverse() const override { return card_alignment_reverse_; }
    engine::Object* transformObject() const override;
    engine::Vector3 position() const override;
    engine::Vector2 slotSize() const override;
    const Data::Definition::SlotData* slotData() const override;

    int GetCountOfCard() const override { return static_cast<int>(card_list_.size()); }
    Card* GetCardByIndex(int index) const override;
    Card* GetCardByReverseIndex(int reverse_index) const override;
    Card* GetCardByUniqueID(int unique_id) const override;
    Card* GetCardAtFirst() const override { return GetCardByIndex(0); }
    Card* GetCardAtLast() const override { return GetCardByIndex(GetCountOfCard() - 1); }
    Card* GetCardOfOpenedStart() const override { return GetCardByIndex(GetIndexOfOpenedStartCard()); }
    Card* GetCardOfEnableStart() const override { return GetCardByIndex(GetIndexOfEnableStartCard()); }
    Card* GetCardOfNext(const Card& card) const override;
    std::vector<Card*> GetCardListAll() const override { return card_list_; }
    std::vector<Card*> GetCardListOfChildCard(const Card& card) const override;
    std::vector<Card*> GetCardListByOpened() const override;
    bool IsExistCardByCardID(int card_id) const override;
    bool IsExistCardByCardNmberType(Data::Definition::CardNumberType number_type) const override;
    bool IsEmptySlot() const override { return card_list_.empty(); }
    int GetIndexOfCard(const Card& card) const override;
    int GetIndexOfOpenedStartCard() const override;
    int GetIndexOfEnableStartCard() const override;
    // Builds a whole layout for one value, so avoid calling it in a loop over the cards.
    float GetSlotAddWidthByIndex(int index) const override { return Layout().AddWidthByIndex(index); }
    float GetSlotAddHeightByIndex(int index) const override { return Layout().AddHeightByIndex(index); }
    float GetSlotWidth() const override;
    float GetSlotHeight() const override;
    float GetSlotWidthByRange(int start_index, int end_index) const override;
    float GetSlotHeightByRange(int start_index, int end_index) const override;
    engine::Vector3 GetCardLocalPositionByIndex(int index) const override;
    engine::Vector3 GetCardPositionByindex(int index) const override;
    engine::Vector3 GetCardLocalPositionByCard(const Card& card) const override;
    engine::Vector3 GetCardPositionByCard(const Card& card) const override;

    void ShowSlotBg(bool show) override;
    void SetParent(engine::Object* parent) override;
    void SetPosition(engine::Vector3 local_position) override;
    void SetSlotSize(engine::Vector2 size) override;
    void SetSlotOrder(int order) override;
    void SetCardAlignmentAxis(Axis axis) override { card_alignment_axis_ = axis; }
    void SetCardAlignment(Alignment alignment) override { card_alignment_ = alignment; }
    void SetCardAlignmnetReverse(bool reverse) override { card_alignment_reverse_ = reverse; }
    void SetVisibleCount(int count) override { visible_count_ = count; }
    void SetCheckDisableCard(bool check) override { check_disable_card_ = check; }
    void SetCheckResizeSlot(bool check) override { check_resize_slot_ = check; }
    void AttachCard(Card& card) override;
    void DetachCard(int unique_id) override;
    void DisableCardByReverseIndex(int reverse_index) override;
    void PlayFadeOut() override;
    void PlayFadeIn() override;
    void ChangeOrientation(engine::ScreenOrientation orientation) override;

private:
    // Replaces the scene object with the pile, so listeners need not know about the scene.
    void OnObjectDrop(SlotObject&, Card& card) { onDropCard.Raise(*this, card); }
    void OnObjectSelect(SlotObject&) { onSelectSlot.Raise(*this); }
    float PixelsPerUnit() const { return screen_ ? screen_->pixels_per_unit : 100.f; }

    int unique_id_ = 0;
    int slot_id_ = 0;
    SlotGroupType slot_group_type_ = SlotGroupType::Unknown;
    int slot_order_ = 0;
    // Bottom card first. Holds the same cards as card_dict_, so both must be changed together.
    std::vector<Card*> card_list_;
    std::unordered_map<int, Card*> card_dict_;
    Axis card_alignment_axis_ = Axis::Horizontal;
    Alignment card_alignment_ = Alignment::Left;
    bool card_alignment_reverse_ = false;
    // Raised by membership, orientation and left mode changes, and cleared at the start of
    // MoveFrame.
    bool changed_card_count_ = false;
    // The offsets are kept between passes so that Calc can tell whether the spacing changed.
    float close_offset_ = 0.f;
    float disable_offset_ = 0.f;
    float open_offset_ = 0.f;
    int visible_count_ = -1;
    bool check_disable_card_ = false;
    bool check_resize_slot_ = false;
    engine::Ref<SlotObject> slot_object_;
    DisableHandler on_disable_reverse_index_;
    const TableScreen* screen_ = nullptr;
    // Mutable because the const getter slotData fills it on demand.
    mutable const Data::Definition::SlotData* slot_data_ = nullptr;
};

}  // namespace Client::Object
