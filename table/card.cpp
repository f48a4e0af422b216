/*
 * Keeps a card's identity, pile and target position, and leaves everything visible to a scene
 * component that is checked for null on each use. Init makes that component and routes its events
 * back through the card; UnInit leaves the pile and destroys the scene object. Without the
 * component, scene setters do nothing and getters return neutral values. Animation commands first
 * store their arguments in the state object and then switch to it. Destinations are not arguments:
 * SetSlot or SetTargetPosition has to be called before the move.
 */
#include "table/card.h"

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/card_skin_object.h"
#include "table/card_state/close_move_to_slot_state.h"
#include "table/card_state/close_state.h"
#include "table/card_state/deploy_state.h"
#include "table/card_state/move_to_position_state.h"
#include "table/card_state/move_to_slot_state.h"
#include "table/card_state/open_move_to_slot_state.h"
#include "table/card_state/open_state.h"
#include "table/card_state/restore_state.h"
#include "table/card_state/undeploy_state.h"
#include "table/slot.h"
#include "table/slot_manager.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "Card";
using Data::Definition::CardDataManagerImpl;
using Data::Definition::CardNumberType;
using Data::Definition::CardType;
}  // namespace

CardImpl::~CardImpl() = default;

void CardImpl::SetIDs(int unique_id, int card_id, int front_skin_id, int back_skin_id) {
    unique_id_ = unique_id;
    card_id_ = card_id;
    front_skin_id_ = front_skin_id;
    back_skin_id_ = back_skin_id;
}

// May be called again: an existing scene object is kept with its subscriptions, and only the scale
// and the face-down pose are set anew. When no world is found or no object can be made, it returns
// early and isInited keeps its earlier value.
void CardImpl::Init(const engine::Object* card_template, engine::Object* root, float pixels_per_unit) {
    // Zero or a negative scale becomes 1, so SetCardSize never passes on a scale that is not
    // positive.
    pixels_per_unit_ = pixels_per_unit > 0.f ? pixels_per_unit : 1.f;
    if (!card_object_) {
        engine::World* world = engine::World::Current();
        // The current world wins; the root's own world is used only when there is no current one.
        if (!world && root) world = &root->world();
        if (!world) {
            engine::Log::Error(kCategory, "no world to make card " + std::to_string(unique_id_) + " in");
            return;
        }
        engine::Object* object = nullptr;
        if (card_template) {
            object = world->Instantiate(*card_template, root);
        } else {
            engine::Log::Error(kCategory, "card " + std::to_string(unique_id_) + " has no template; made bare");
            object = world->CreateObject("Card", root);
        }
        if (!object) return;
        // A template may already carry the component. A bare object does not, so one is added.
        CardObject* card_object = object->GetComponent<CardObject>();
        if (!card_object) card_object = object->AddComponent<CardObject>();
        card_object_ = card_object;
        // Subscribed before Init and the switch to Idle, so that events raised by those two calls
        // already reach this card's listeners.
        card_object->onSelect.Add(this, &CardImpl::OnObjectSelect);
        card_object->onDragBegin.Add(this, &CardImpl::OnObjectDragBegin);
        card_object->onDragStay.Add(this, &CardImpl::OnObjectDragStay);
        card_object->onDragEnd.Add(this, &CardImpl::OnObjectDragEnd);
        card_object->onChangedState.Add(this, &CardImpl::OnObjectChangedState);
        card_object->Init(this);
        card_object->SetNextState(CardStateType::Idle);
        game_root_ = root;
    }
    inited_ = true;
    // Face down, the back shown at once.
    if (CardObject* o = card_object_.get()) o->CloseCard(0.f, 0.f, nullptr);
}

// The pile is left first, while the scene object still exists, because SetSlot hangs that object
// back under the game root. The id of the pile just left stays readable through prevSlot. A second
// call finds no pile and no object and changes nothing more.
void CardImpl::UnInit() {
    if (slot_) SetSlot(nullptr);
    if (CardObject* o = card_object_.get()) {
        o->UnInit();
        o->object().world().Destroy(&o->object());
    }
    card_object_.Reset();
    inited_ = false;
}

void CardImpl::MoveFrame() {
    if (CardObject* o = card_object_.get()) o->MoveFrame();
}

// Both ids are stored before the skin object is told, since its refresh takes no arguments. The
// early return skips the refresh when neither id changes.
void CardImpl::RefreshCardSkin(int front_skin_id, int back_skin_id) {
    if (front_skin_id == front_skin_id_ && back_skin_id == back_skin_id_) return;
    front_skin_id_ = front_skin_id;
    back_skin_id_ = back_skin_id;
    if (CardObject* o = card_object_.get()) {
        if (CardSkinObject* skin = o->cardSkinObject()) skin->RefreshCardSkin();
    }
}

void CardImpl::SetCheatOpen(bool open) {
    cheat_open_ = open;
    CardObject* o = card_object_.get();
    if (!o) return;
    if (open) {
        o->ShowFace(true);
    } else if (!o->isOpened()) {
        o->ShowFace(false);
    }
    o->RefreshBgColor();
}

// The cached row is compared with the current card id, so a new id from SetIDs leads to a fresh
// lookup. A miss is not remembered: while no row is found, each call asks the data manager again.
const Data::Definition::CardData* CardImpl::cardData() const {
    if (!card_data_ || card_data_->cardID() != card_id_) {
        const auto* rows = CardDataManagerImpl::instance();
        card_data_ = rows ? rows->GetCardDataByCardID(card_id_) : nullptr;
    }
    return card_data_;
}

// A card without a definition row has no suit and no rank.
CardType CardImpl::cardType() const {
    const auto* data = cardData();
    return data ? data->cardType() : CardType::Unknown;
}

CardNumberType CardImpl::cardNumberType() const {
    const auto* data = cardData();
    return data ? data->cardNumberType() : CardNumberType::Unknown;
}

int CardImpl::sortingOrder() const {
    const CardObject* o = card_object_.get();
    return o ? o->sortingOrder() : 0;
}

bool CardImpl::isOpened() const {
    const CardObject* o = card_object_.get();
    return o && o->isOpened();
}

bool CardImpl::isDisable() const {
    const CardObject* o = card_object_.get();
    return o && o->isDisable();
}

// A card without a scene object reports Idle but is not opened, so it is never dragable.
bool CardImpl::isDragable() const { return isOpened() && !isDisable() && IsCurrStateType(CardStateType::Idle); }

bool CardImpl::isShow() const {
    const CardObject* o = card_object_.get();
    return o && o->activeSelf();
}

Slot* CardImpl::prevSlot() const {
    // Id 0 stands for "no earlier pile" and is not looked up.
    if (prev_slot_uid_ == 0) return nullptr;
    SlotManager* slots = SlotManager::instance();
    return slots ? slots->GetSlotByUniqueID(prev_slot_uid_) : nullptr;
}

Slot* CardImpl::slot() const { return slot_; }

engine::Vector3 CardImpl::position() const {
    const CardObject* o = card_object_.get();
    return o ? o->position() : engine::Vector3{};
}

engine::Vector3 CardImpl::localPosition() const {
    const CardObject* o = card_object_.get();
    return o ? o->localPosition() : engine::Vector3{};
}

engine::Vector3 CardImpl::scale() const {
    const CardObject* o = card_object_.get();
    return o ? o->localScale() : engine::Vector3{1.f, 1.f, 1.f};
}

CardStateType CardImpl::currStateType() const {
    const CardObject* o = card_object_.get();
    // Reading as Idle lets a card without a scene object count as at rest, so it cannot hold up a
    // wait for all cards.
    return o ? o->currStateType() : CardStateType::Idle;
}

void CardImpl::SetPosition(engine::Vector3 position) {
    if (CardObject* o = card_object_.get()) o->SetPosition(position);
}

void CardImpl::SetLocalPosition(engine::Vector3 local_position) {
    if (CardObject* o = card_object_.get()) o->SetLocalPosition(local_position);
}

void CardImpl::SetCardSize(engine::Vector3 size) {
    if (CardObject* o = card_object_.get()) o->SetCardSize({size.x, size.y}, pixels_per_unit_);
}

// Moves the card from one pile to another: detach, change parent, attach. The argument must be
// null or a SlotImpl, as the cast is unchecked. Passing the present pile does nothing, which is
// also what ends calls that come back from the piles.
void CardImpl::SetSlot(Slot* slot) {
    auto* next = static_cast<SlotImpl*>(slot);
    if (next == slot_) return;
    CardObject* o = card_object_.get();
    if (SlotImpl* old = slot_) {
        prev_slot_uid_ = old->uniqueID();
        // Cleared before DetachCard, so a nested SetSlot(nullptr) sees equal pointers and returns.
        slot_ = nullptr;
        // The pile takes the card out first; its call back here stops at "same pile".
        old->DetachCard(unique_id_);
        if (o) o->object().SetParent(game_root_.get(), true);
    }
    // Set before AttachCard for the same reason: if the new pile calls SetSlot with itself,
    // nothing happens twice.
    slot_ = next;
    if (!next) {
        if (o) o->object().SetParent(game_root_.get(), true);
        return;
    }
    // A pile without a transform object leaves the card under the game root.
    if (o) o->object().SetParent(next->transformObject() ? next->transformObject() : game_root_.get(), true);
    next->AttachCard(*this);
}

void CardImpl::SetShow(bool show) {
    if (CardObject* o = card_object_.get()) o->SetActive(show);
}

void CardImpl::SetOpen(bool open) {
    if (CardObject* o = card_object_.get()) o->SetOpenCard(open);
}

void CardImpl::SetDisable(bool disable) {
    if (CardObject* o = card_object_.get()) o->SetDisable(disable);
}

void CardImpl::SetLockDisableView(bool lock_view) {
    if (CardObject* o = card_object_.get()) o->SetLockDisableView(lock_view);
}

// The offset is added here, so callers pass the plain order. With offset 100, order 10 is drawn at
// 110, and sortingOrder() then returns 110.
void CardImpl::SetSortingOrder(int order) {
    if (CardObject* o = card_object_.get()) o->SetSortingOrder(order + offset_sloting_order_);
}

void CardImpl::SetOffsetSortingOrder(int order) {
    if (order == offset_sloting_order_) return;
    CardObject* o = card_object_.get();
    // Takes the old offset out to recover the plain order. A card drawn at 110 with offset 100 has
    // base 10; a new offset of 5 puts it at 105. This must run before the offset is overwritten.
    // Without a scene object only the offset is stored.
    const int base = sortingOrder() - offset_sloting_order_;
    offset_sloting_order_ = order;
    if (o) o->SetSortingOrder(base + order);
}

void CardImpl::MovePosition(engine::Vector3 delta) { SetLocalPosition(localPosition() + delta); }

bool CardImpl::IsCurrStateType(CardStateType state_type) const { return currStateType() == state_type; }

void CardImpl::Ready() {
    // A card in no pile stays where it is.
    if (slot_) SetLocalPosition(slot_->GetCardLocalPositionByCard(*this));
}

void CardImpl::Switch(CardStateType state_type) {
    if (CardObject* o = card_object_.get()) o->SetNextState(state_type);
}

// The values are written before Switch because the card enters the state at once; the other way
// round it would start with the times of the previous command. The destination is targetPosition,
// so SetTargetPosition comes first.
void CardImpl::Deplay(float move_time, float open_time, float delay, bool keep_order) {
    if (auto* state = StateOf<CardState::DeployState>(CardStateType::Deploy)) {
        state->SetDelay(delay);
        state->SetMoveTime(move_time);
        state->SetOpenTime(open_time);
        state->SetKeepOrder(keep_order);
    }
    Switch(CardStateType::Deploy);
}

// Uses targetPosition as well, so a target left over from dealing has to be replaced before the
// card is taken back.
void CardImpl::Undeplay(float move_time, float close_time, float delay, bool keep_order) {
    if (auto* state = StateOf<CardState::UndeployState>(CardStateType::Undeploy)) {
        state->SetDelay(delay);
        state->SetMoveTime(move_time);
        state->SetCloseTime(close_time);
        state->SetKeepOrder(keep_order);
    }
    Switch(CardStateType::Undeploy);
}

// The destination comes from the pile the card is in, so SetSlot has to name the new pile before
// this call.
void CardImpl::MoveToSlot(float time, float delay, bool keep_order) {
    if (auto* state = StateOf<CardState::MoveToSlotState>(CardStateType::MoveToSlot)) {
        state->SetDelay(delay);
        state->SetTime(time);
        state->SetKeepOrder(keep_order);
    }
    Switch(CardStateType::MoveToSlot);
}

// Reads its destination from targetPosition; changing only the pile does not redirect it.
void CardImpl::MoveToPosition(float time, float delay, bool keep_order) {
    if (auto* state = StateOf<CardState::MoveToPositionState>(CardStateType::MoveToPosition)) {
        state->SetDelay(delay);
        state->SetTime(time);
        state->SetKeepOrder(keep_order);
    }
    Switch(CardStateType::MoveToPosition);
}

// The card does not return to Idle by itself, so it stays undragable and its manager counts it as
// busy until another command.
void CardImpl::MovePath() { Switch(CardStateType::MovePath); }

void CardImpl::OpenMoveToSlot(float move_time, float open_time, float delay) {
    if (auto* state = StateOf<CardState::OpenMoveToSlotState>(CardStateType::OpenMoveToSlot)) {
        state->SetDelay(delay);
        state->SetMoveTime(move_time);
        state->SetOpenTime(open_time);
    }
    Switch(CardStateType::OpenMoveToSlot);
}

void CardImpl::CloseMoveToSlot(float move_time, float close_time, float delay) {
    if (auto* state = StateOf<CardState::CloseMoveToSlotState>(CardStateType::CloseMoveToSlot)) {
        state->SetDelay(delay);
        state->SetMoveTime(move_time);
        state->SetCloseTime(close_time);
    }
    Switch(CardStateType::CloseMoveToSlot);
}

// Runs as a state, unlike SetOpen, so the card is not dragable while it lasts.
void CardImpl::OpenCard(float time, float delay) {
    if (auto* state = StateOf<CardState::OpenState>(CardStateType::Open)) {
        state->SetDelay(delay);
        state->SetTime(time);
    }
    Switch(CardStateType::Open);
}

void CardImpl::CloseCard(float time, float delay) {
    if (auto* state = StateOf<CardState::CloseState>(CardStateType::Close)) {
        state->SetDelay(delay);
        state->SetTime(time);
    }
    Switch(CardStateType::Close);
}

void CardImpl::NotifyCard() { Switch(CardStateType::Notify); }

void CardImpl::Restore(bool unuse_order) {
    if (auto* state = StateOf<CardState::RestoreState>(CardStateType::Restore)) state->SetUnuseOrder(unuse_order);
    Switch(CardStateType::Restore);
}

// As the card is back in Idle within the call, it counts as at rest while the slide may still be
// running.
void CardImpl::Reposition() { Switch(CardStateType::Reposition); }

}  // namespace Client::Object
