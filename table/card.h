#pragma once

#include "core/data/card_data_manager.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/handle.h"
#include "table/card_object.h"
#include "table/card_state_type.h"

namespace engine {
class Object;
}

namespace Client::Object {

class Slot;
class SlotImpl;

// One playing card on the table, as the rules and card actions see it.
class Card {
public:
    virtual ~Card() = default;

    engine::Event<Card&> onSelect;
    engine::Event<Card&> onDragBegin;
    engine::Event<Card&> onDragStay;
    engine::Event<Card&> onDragEnd;
    engine::Event<Card&, CardStateType> onChangeState;

    virtual int uniqueID() const = 0;
    virtual int cardID() const = 0;
    virtual int frontSkinID() const = 0;
    virtual int backSkinID() const = 0;
    virtual Data::Definition::CardType cardType() const = 0;
    virtual Data::Definition::CardNumberType cardNumberType() const = 0;
    virtual int sortingOrder() const = 0;
    virtual int offsetSortingOrder() const = 0;
    virtual bool isOpened() const = 0;
    virtual bool isDisable() const = 0;
    virtual bool isDragable() const = 0;
    virtual bool isShow() const = 0;
    // The pile last left; null once that pile is gone.
    virtual Slot* prevSlot() const = 0;
    virtual Slot* slot() const = 0;
    virtual engine::Vector3 position() const = 0;
    virtual engine::Vector3 localPosition() const = 0;
    virtual engine::Vector3 scale() const = 0;
    virtual engine::Vector3 targetPosition() const = 0;
    virtual CardStateType currStateType() const = 0;
    virtual const Data::Definition::CardData* cardData() const = 0;

    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual void SetLocalPosition(engine::Vector3 local_position) = 0;
    virtual void SetTargetPosition(engine::Vector3 position) = 0;
    virtual void SetCardSize(engine::Vector3 size) = 0;
    virtual void SetSlot(Slot* slot) = 0;
    virtual void SetShow(bool show) = 0;
    virtual void SetOpen(bool open) = 0;
    virtual void SetDisable(bool disable) = 0;
    virtual void SetLockDisableView(bool lock_view) = 0;
    virtual void SetSortingOrder(int order) = 0;
    virtual void SetOffsetSortingOrder(int order) = 0;
    virtual void MovePosition(engine::Vector3 delta) = 0;
    virtual bool IsCurrStateType(CardStateType state_type) const = 0;
    // Snaps to the fan position in the pile.
    virtual void Ready() = 0;

    // Animation commands: each writes its arguments into the state of that type and switches the
    // card to it at once. Times and delays are in seconds.
    // Deals the card out: moves to targetPosition, then flips face up.
    virtual void Deplay(float move_time, float open_time, float delay, bool keep_order) = 0;
    // Takes the card back: flips face down, then moves to targetPosition.
    virtual void Undeplay(float move_time, float close_time, float delay, bool keep_order) = 0;
    // Slides to the fan position in the pile.
    virtual void MoveToSlot(float time, float delay, bool keep_order) = 0;
    // Moves to targetPosition (world).
    virtual void MoveToPosition(float time, float delay, bool keep_order) = 0;
    // Flies along the table's win path; stays in that state until another command.
    virtual void MovePath() = 0;
    virtual void OpenMoveToSlot(float move_time, float open_time, float delay) = 0;
    virtual void CloseMoveToSlot(float move_time, float close_time, float delay) = 0;
    virtual void OpenCard(float time, float delay) = 0;
    virtual void CloseCard(float time, float delay) = 0;
    // A short sideways shake.
    virtual void NotifyCard() = 0;
    // Brings the face in line with the face-up flag and slides back to the fan position;
    // `unuse_order` keeps the drawing order during the slide.
    virtual void Restore(bool unuse_order) = 0;
    // Starts a slide to the fan position and is back in Idle within the call.
    virtual void Reposition() = 0;
};

class CardImpl final : public Card {
public:
    CardImpl() = default;
    ~CardImpl() override;
    CardImpl(const CardImpl&) = delete;
    CardImpl& operator=(const CardImpl&) = delete;

    void SetIDs(int unique_id, int card_id, int front_skin_id, int back_skin_id);
    // Makes the scene object from `card_template` under `root`, face down, in Idle.
    void Init(const engine::Object* card_template, engine::Object* root, float pixels_per_unit);
    void UnInit();
    void MoveFrame();
    void RefreshCardSkin(int front_skin_id, int back_skin_id);
    void SetCheatOpen(bool open);
    bool isInited() const { return inited_; }

    CardObject* cardObject() const { return card_object_.get(); }
    // Kept by the registry: whether this card is counted among the cards not at rest.
    bool countedBusy() const { return counted_busy_; }
    void SetCountedBusy(bool busy) { counted_busy_ = busy; }
    engine::Object* gameRoot() const { return game_root_.get(); }

    int uniqueID() const override { return unique_id_; }
    int cardID() const override { return card_id_; }
    int frontSkinID() const override { return front_skin_id_; }
    int backSkinID() const override { return back_skin_id_; }
    Data::Definition::CardType cardType() const override;
    Data::Definition::CardNumberType cardNumberType() const override;
    int sortingOrder() const override;
    int offsetSortingOrder() const override { return offset_sloting_order_; }
    bool isOpened() const override;
    bool isDisable() const override;
    bool isDragable() const override;
    bool isShow() const override;
    Slot* prevSlot() const override;
    Slot* slot() const override;
    engine::Vector3 position() const override;
    engine::Vector3 localPosition() const override;
    engine::Vector3 scale() const override;
    engine::Vector3 targetPosition() const override { return target_position_; }
    CardStateType currStateType() const override;
    const Data::Definition::CardData* cardData() const override;

    void SetPosition(engine::Vector3 position) override;
    void SetLocalPosition(engine::Vector3 local_position) override;
    void SetTargetPosition(engine::Vector3 position) override { target_position_ = position; }
    void SetCardSize(engine::Vector3 size) override;
    void SetSlot(Slot* slot) override;
    void SetShow(bool show) override;
    void SetOpen(bool open) override;
    void SetDisable(bool disable) override;
    void SetLockDisableView(bool lock_view) override;
    void SetSortingOrder(int order) override;
    void SetOffsetSortingOrder(int order) override;
    void MovePosition(engine::Vector3 delta) override;
    bool IsCurrStateType(CardStateType state_type) const override;
    void Ready() override;

    void Deplay(float move_time, float open_time, float delay, bool keep_order) override;
    void Undeplay(float move_time, float close_time, float delay, bool keep_order) override;
    void MoveToSlot(float time, float delay, bool keep_order) override;
    void MoveToPosition(float time, float delay, bool keep_order) override;
    void MovePath() override;
    void OpenMoveToSlot(float move_time, float open_time, float delay) override;
    void CloseMoveToSlot(float move_time, float close_time, float delay) override;
    void OpenCard(float time, float delay) override;
    void CloseCard(float time, float delay) override;
    void NotifyCard() override;
    void Restore(bool unuse_order) override;
    void Reposition() override;

private:
    // The state of that type, or null when the card has none; the switch happens either way.
    template <class T>
    T* StateOf(CardStateType state_type) const {
        const CardObject* o = card_object_.get();
        return o ? o->GetState<T>(state_type) : nullptr;
    }
    void Switch(CardStateType state_type);

    void OnObjectSelect(CardObject&) { onSelect.Raise(*this); }
    void OnObjectDragBegin(CardObject&) { onDragBegin.Raise(*this); }
    void OnObjectDragStay(CardObject&) { onDragStay.Raise(*this); }
    void OnObjectDragEnd(CardObject&) { onDragEnd.Raise(*this); }
    void OnObjectChangedState(CardStateType state_type) { onChangeState.Raise(*this, state_type); }

    int unique_id_ = 0;
    int card_id_ = 0;
    int front_skin_id_ = 0;
    int back_skin_id_ = 0;
    int offset_sloting_order_ = 0;
    engine::Vector3 target_position_{};
    // Resolved through the pile registry, so a destroyed pile reads as none.
    int prev_slot_uid_ = 0;
    SlotImpl* slot_ = nullptr;
    engine::Ref<CardObject> card_object_;
    engine::Ref<engine::Object> game_root_;
    float pixels_per_unit_ = 100.f;
    bool inited_ = false;
    bool cheat_open_ = false;
    bool counted_busy_ = false;
    mutable const Data::Definition::CardData* card_data_ = nullptr;
};

}  // namespace Client::Object
