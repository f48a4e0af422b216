/*
 * Plays a recorded Spider move forward or backward in two phases. Redo and Undo first change the
 * table in one go, putting cards in their piles and setting faces, then pass StartPlay a routine
 * that runs the animation stages in turn. Each setting step returns the uids it could resolve, and
 * those lists decide what the matching stage animates. A card that completes a run is in both the
 * moved and the run list, so the order of the setting steps matters.
 */
#include "rule/spider/card_action_move_card.h"

#include <utility>

#include "engine/base/log.h"

namespace Client::Rule::Spider {

namespace {

// The pause between a completed run's landing in its play pile and its flight to the foundation.
constexpr double kRunPauseSeconds = 0.1;

}  // namespace

void CardAction_MoveCardImpl::Redo(const Info::Game::CardActionInfo& info, OnFinish on_finish) {
    const auto* record = dynamic_cast<const Info::Game::Spider::MoveCardActionInfo*>(&info);
    if (!record) {
        // The finish callback is called here too, so a caller waiting for it can carry on.
        engine::Log::Error("CardAction", "move-card action given a record of another kind; nothing played");
        if (on_finish) on_finish();
        return;
    }
    // Moves are set before runs: a card in both lists gets its target in the play pile first, then
    // the foundation as its slot. It can so land in the column before flying off; swapped, it
    // would end up in the play pile.
    CardUIDList moved = SettingActionMoveCard(record->moveCardUIDList());
    CardUIDList runs = CardActionStage::SettingActionTrashCard(record->trashCardList());
    CardUIDList turned = CardActionStage::SettingActionOpenCard(record->openCardUIDList());
    StartPlay(DoAction(std::move(moved), std::move(runs), std::move(turned), on_finish), on_finish);
}

void CardAction_MoveCardImpl::Undo(const Info::Game::CardActionInfo& info, OnFinish on_finish) {
    const auto* record = dynamic_cast<const Info::Game::Spider::MoveCardActionInfo*>(&info);
    if (!record) {
        engine::Log::Error("CardAction", "move-card action given a record of another kind; nothing played");
        if (on_finish) on_finish();
        return;
    }
    // Runs go back before moves: a card in both lists is aimed at its play-pile place, then given
    // its source pile as slot. The animation visits the two in that order.
    CardUIDList closed = CardActionStage::SettingDeactionOpenCard(record->openCardUIDList());
    CardUIDList runs = CardActionStage::SettingDeactionTrashCard(record->trashCardList());
    CardUIDList moved = SettingDeactionMoveCard(record->moveCardUIDList());
    StartPlay(DoDeaction(std::move(closed), std::move(runs), std::move(moved), on_finish), on_finish);
}

CardActionStage::CardUIDList CardAction_MoveCardImpl::SettingActionMoveCard(
    const std::vector<Info::Game::MoveCardEntry>& move_list) {
    CardUIDList moved;
    for (const auto& entry : move_list) {
        Object::Slot* target = CardActionStage::FindSlot(entry.target_slot_uid, "moved cards");
        if (!target) continue;
        for (int uid : entry.card_uid) {
            Object::Card* card = CardActionStage::FindCard(uid, "moved cards");
            if (!card) continue;
            card->SetDisable(false);
            card->SetSlot(target);
            // Asked after SetSlot, so the card already belongs to the pile when its place is
            // worked out.
            card->SetTargetPosition(target->GetCardPositionByCard(*card));
            moved.push_back(uid);
        }
    }
    return moved;
}

CardActionStage::CardUIDList CardAction_MoveCardImpl::SettingDeactionMoveCard(
    const std::vector<Info::Game::MoveCardEntry>& move_list) {
    CardUIDList moved;
    for (const auto& entry : move_list) {
        Object::Slot* source = CardActionStage::FindSlot(entry.original_slot_uid, "moved cards");
        if (!source) continue;
        for (int uid : entry.card_uid) {
            Object::Card* card = CardActionStage::FindCard(uid, "moved cards");
            if (!card) continue;
            card->SetSlot(source);
            moved.push_back(uid);
        }
    }
    return moved;
}

// The lists are taken by value because Redo returns while the routine may still be suspended;
// references to its locals would dangle.
engine::Routine CardAction_MoveCardImpl::DoAction(CardUIDList moved, CardUIDList runs, CardUIDList turned,
                                                  OnFinish on_finish) {
    // Refers to the member, so this object must outlive the routine, and new timings set during
    // play reach the stages not yet started.
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    co_await DoMoveToPlaySlot(moved, runs);
    co_await CardActionStage::DoMoveToTrashSlot(std::move(runs), t.cardMoveTrashTime, t.cardMoveTrashIntervalTime, true);
    co_await CardActionStage::DoOpenCard(std::move(turned), t.cardOpenTime, t.cardOpenIntervalTime);
    if (on_finish) on_finish();
}

engine::Routine CardAction_MoveCardImpl::DoDeaction(CardUIDList closed, CardUIDList runs, CardUIDList moved,
                                                    OnFinish on_finish) {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    // Scales durations and delays alike: at 0.5 a 0.2 second flight takes 0.1.
    const float u = t.undoTimeScale;
    co_await CardActionStage::DoCloseCard(std::move(closed), u * t.cardOpenTime, u * t.cardOpenIntervalTime);
    // The moved list is copied here, not moved, since the next stage still needs it.
    co_await CardActionStage::DoRemoveToTrashSlot(std::move(runs), moved, u * t.cardMoveTrashTime,
                                                  u * t.cardOpenIntervalTime);
    co_await DoRemoveToPlaySlot(std::move(moved));
    if (on_finish) on_finish();
}

engine::Routine CardAction_MoveCardImpl::DoMoveToPlaySlot(CardUIDList moved, CardUIDList runs) {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    for (size_t i = 0; i < moved.size(); ++i) {
        Object::Card* card = CardActionStage::FindCard(moved[i], "moved cards");
        if (!card) continue;
        // The delay follows the list index: with an interval of 0.05, the first three cards start
        // after 0, 0.05 and 0.1 seconds.
        const float delay = t.cardMoveIntervalTime * static_cast<float>(i);
        // A card that completes a run keeps the run's stacking when it lands in the play pile.
        if (CardActionStage::Contains(runs, moved[i])) {
            card->MoveToPosition(t.cardMoveTime, delay, true);
        } else {
            card->MoveToSlot(t.cardMoveTime, delay, false);
        }
    }
    if (!moved.empty()) CardActionStage::PlaySound("KEY_CARD_MOVE");
    // Without a run nothing waits for the landing, so exposed cards start turning while the moved
    // cards still travel. With one, every moved card must be at rest first, or the run would leave
    // before it is complete.
    if (runs.empty()) co_return;
    while (CardActionStage::IsAnyBusy(moved)) co_await engine::NextFrame();
    co_await engine::WaitSeconds(kRunPauseSeconds);
}

engine::Routine CardAction_MoveCardImpl::DoRemoveToPlaySlot(CardUIDList moved) {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    const float u = t.undoTimeScale;
    for (size_t i = 0; i < moved.size(); ++i) {
        if (Object::Card* card = CardActionStage::FindCard(moved[i], "moved cards")) {
            card->MoveToSlot(u * t.cardMoveTime, u * (t.cardOpenIntervalTime * static_cast<float>(i)), false);
        }
    }
    if (!moved.empty()) CardActionStage::PlaySound("KEY_CARD_MOVE");
    // Yields one frame only, so on_finish can come before the cards have landed.
    co_await engine::NextFrame();
}

}  // namespace Client::Rule::Spider
