/*
 * Turns table events into state requests for the Spider rule. StateEnter subscribes the handlers
 * to the card and slot managers, and StateLeave removes the same ones. Handlers that can start
 * something test CanRequest first, then go through RequestMove or Request, which closes the visit
 * by setting requested_. The drag handlers raise, move and put back the run held by
 * CardDragController. A move's destination travels separately, through MoveCardState, and has to
 * be set before the state change is asked for.
 */
#include "rule/spider/wait_input_state.h"

#include <utility>
#include <vector>

#include "core/base/game_sound_manager.h"
#include "rule/card_attach_checker_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/card_drag_controller.h"
#include "rule/spider/game_rule_spider.h"
#include "rule/spider/move_card_state.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/slot.h"
#include "table/slot_manager.h"

namespace Client::Rule::Spider {

namespace {
using Object::SlotGroupType;

// A card without a slot fails the test, so a handler that has passed it may use card.slot()
// without a null check.
bool InPlayPile(const Object::Card& card) {
    const Object::Slot* slot = card.slot();
    return slot && slot->slotGroupType() != SlotGroupType::Deck && slot->slotGroupType() != SlotGroupType::Trash;
}

void PlaySound(const char* key) {
    if (auto* sound = Base::GameSoundManager::instance()) sound->PlayFXSound(key);
}
}  // namespace

void WaitInputState::StateEnter() {
    // The flag still holds the last visit's value; left true, CanRequest would refuse all input.
    requested_ = false;
    // Both managers are kept so that StateLeave unsubscribes from the ones subscribed to here
    // instead of looking them up again.
    cards_ = Object::CardManager::instance();
    slots_ = Object::SlotManager::instance();
    if (Object::CardManager* cards = cards_.get()) {
        cards->onSelect.Add(this, &WaitInputState::OnSelectCard);
        cards->onDragBegin.Add(this, &WaitInputState::OnDragCardBegin);
        cards->onDragStay.Add(this, &WaitInputState::OnDragCardStay);
        cards->onDragEnd.Add(this, &WaitInputState::OnDragCardEnd);
    }
    if (Object::SlotManager* slots = slots_.get()) {
        slots->onSelectSlot.Add(this, &WaitInputState::OnSelectSlot);
        slots->onDropCard.Add(this, &WaitInputState::OnDropCard);
    }
    if (GameRule_Spider* rule = GameRule_Spider::instance()) rule->onRefreshPage.Raise();
}

void WaitInputState::StateLeave() {
    if (Object::CardManager* cards = cards_.get()) {
        cards->onSelect.Remove(this, &WaitInputState::OnSelectCard);
        cards->onDragBegin.Remove(this, &WaitInputState::OnDragCardBegin);
        cards->onDragStay.Remove(this, &WaitInputState::OnDragCardStay);
        cards->onDragEnd.Remove(this, &WaitInputState::OnDragCardEnd);
    }
    if (Object::SlotManager* slots = slots_.get()) {
        slots->onSelectSlot.Remove(this, &WaitInputState::OnSelectSlot);
        slots->onDropCard.Remove(this, &WaitInputState::OnDropCard);
    }
    cards_.Reset();
    slots_.Reset();
}

// WaitInput stays current until a requested change takes effect, so HasNextState also shuts out
// input after other code has asked for a state.
bool WaitInputState::CanRequest() const {
    if (requested_) return false;
    const GameRule_Spider* rule = GameRule_Spider::instance();
    return rule && rule->IsCurrentState(RuleStateType::WaitInput) && !rule->HasNextState();
}

void WaitInputState::Request(RuleStateType state) {
    // Set first, so a handler reached from within the calls below already finds the visit closed.
    requested_ = true;
    if (GameRule_Spider* rule = GameRule_Spider::instance()) {
        rule->StartPlayClock();
        rule->SetNextState(state);
    }
}

void WaitInputState::RequestMove(Object::Card& key_card, const Object::Slot& target) {
    CardDragController* drag = CardDragController::instance();
    MoveCardState* move = MoveCardState::instance();
    // Tested before anything changes: on this return requested_ is still false and the visit can
    // take another touch.
    if (!drag || !move) return;
    // A tap raises the run here; a drop's run was raised when its drag began.
    if (drag->keyCard() != &key_card) drag->SetKeyCard(key_card.uniqueID());
    // A non-zero target also tells OnDragCardEnd that the run is on its way and must not be put
    // back.
    move->SetTargetSlotUID(target.uniqueID());
    Request(RuleStateType::MoveCard);
}

void WaitInputState::OnSelectCard(Object::Card& card) {
    if (!CanRequest() || !card.isDragable() || !InPlayPile(card)) return;
    CardAttachCheckerManager* checker = CardAttachCheckerManager::instance();
    Object::Slot* target = checker ? checker->FindAttachableSlot(card) : nullptr;
    if (target) {
        RequestMove(card, *target);
        return;
    }
    Object::Slot* slot = card.slot();
    // With no target, the card and those above it are notified: index 4 in a pile of 7 gives 4, 5
    // and 6.
    for (int i = slot->GetIndexOfCard(card); i < slot->GetCountOfCard(); ++i) {
        if (Object::Card* above = slot->GetCardByIndex(i)) above->NotifyCard();
    }
    PlaySound("KEY_CARD_NOT_MOVE");
}

void WaitInputState::OnDragCardBegin(Object::Card& card) {
    if (!CanRequest() || !card.isDragable() || !InPlayPile(card)) return;
    if (CardDragController* drag = CardDragController::instance()) drag->SetKeyCard(card.uniqueID());
}

// There is no CanRequest test here, so a raised run keeps following the pointer even after a
// request.
void WaitInputState::OnDragCardStay(Object::Card&) {
    if (CardDragController* drag = CardDragController::instance()) drag->DragCard();
}

void WaitInputState::OnDragCardEnd(Object::Card&) {
    const MoveCardState* move = MoveCardState::instance();
    if (move && move->targetSlotUID() != 0) return;
    if (CardDragController* drag = CardDragController::instance()) drag->RestoreDragCard();
}

void WaitInputState::OnSelectSlot(Object::Slot& slot) {
    if (!CanRequest() || slot.slotGroupType() != SlotGroupType::Deck) return;
    Request(RuleStateType::OpenDeck);
}

void WaitInputState::OnDropCard(Object::Slot& slot, Object::Card& card) {
    if (!CanRequest() || slot.slotGroupType() != SlotGroupType::Play) return;
    const CardDragController* drag = CardDragController::instance();
    // Only the run this visit raised may be dropped.
    if (!drag || drag->keyCard() != &card) return;
    CardAttachCheckerManager* checker = CardAttachCheckerManager::instance();
    // A tap lets the checker choose the slot; a drop names one, so this exact pair is tested.
    if (!checker || !checker->IsAttachable(card.uniqueID(), slot.uniqueID())) return;
    RequestMove(card, slot);
}

void WaitInputState::AutoSelectCard(const std::function<int(int)>& draw) {
    if (!CanRequest()) return;
    CardAttachHinterManager* hinter = CardAttachHinterManager::instance();
    CardAttachCheckerManager* checker = CardAttachCheckerManager::instance();
    std::vector<Object::Card*> movable = hinter ? hinter->FindMovableCardList() : std::vector<Object::Card*>{};
    // Shuffles from the back: for 3 cards, index 2 swaps with 0 to 2, then index 1 with 0 or 1.
    // The modulo keeps j in range, and without draw each card swaps with itself, which keeps the
    // order.
    for (size_t i = movable.size(); i > 1; --i) {
        const size_t j = draw ? static_cast<size_t>(draw(static_cast<int>(i))) % i : i - 1;
        std::swap(movable[i - 1], movable[j]);
    }
    for (Object::Card* card : movable) {
        Object::Slot* target = checker ? checker->FindAttachableSlot(*card) : nullptr;
        if (!target || !card->slot()) continue;
        const bool whole_pile = card->slot()->GetIndexOfCard(*card) == 0;
        // Moving a whole pile to an empty slot only changes which slot is empty, so automatic play
        // could repeat it without progress.
        if (whole_pile && target->IsEmptySlot()) continue;
        RequestMove(*card, *target);
        return;
    }
    Request(RuleStateType::OpenDeck);
}

}  // namespace Client::Rule::Spider
