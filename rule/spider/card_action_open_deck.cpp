/*
 * Plays a recorded deal from the Spider stock, or takes it back. Redo and Undo first put every
 * card in its final pile and set the faces of exposed cards, then give StartPlay a routine that
 * shows the change stage by stage. The run and face steps are shared through CardActionStage; the
 * dealing steps are here. A dealt card that completes a run belongs to two lists, and its slot and
 * target position then name different places on purpose.
 */
#include "rule/spider/card_action_open_deck.h"

#include <utility>

#include "engine/base/log.h"

namespace Client::Rule::Spider {

namespace {

// The pause after the dealt row has landed, before completed runs fly off.
constexpr double kDealPauseSeconds = 0.1;

}  // namespace

void CardAction_OpenDeckImpl::Redo(const Info::Game::CardActionInfo& info, OnFinish on_finish) {
    const auto* record = dynamic_cast<const Info::Game::Spider::OpenDeckCardActionInfo*>(&info);
    if (!record) {
        engine::Log::Error("CardAction", "deal action given a record of another kind; nothing played");
        if (on_finish) on_finish();
        return;
    }
    // The deal is set before the runs, so a dealt card that completes a run keeps its column place
    // as target while its slot becomes the foundation.
    CardUIDList dealt = SettingActionDeployCard(record->openDeckList());
    CardUIDList runs = CardActionStage::SettingActionTrashCard(record->trashCardList());
    CardUIDList turned = CardActionStage::SettingActionOpenCard(record->openCardUIDList());
    StartPlay(DoAction(std::move(dealt), std::move(runs), std::move(turned), on_finish), on_finish);
}

void CardAction_OpenDeckImpl::Undo(const Info::Game::CardActionInfo& info, OnFinish on_finish) {
    const auto* record = dynamic_cast<const Info::Game::Spider::OpenDeckCardActionInfo*>(&info);
    if (!record) {
        engine::Log::Error("CardAction", "deal action given a record of another kind; nothing played");
        if (on_finish) on_finish();
        return;
    }
    // Runs return to their columns before the dealt row goes to the stock. A card in both lists so
    // ends with the stock as slot but its column place as target, which the run stage flies to
    // first.
    CardUIDList closed = CardActionStage::SettingDeactionOpenCard(record->openCardUIDList());
    CardUIDList runs = CardActionStage::SettingDeactionTrashCard(record->trashCardList());
    CardUIDList dealt = SettingDeactionDeployCard(record->deckSlotID(), record->openDeckList());
    StartPlay(DoDeaction(std::move(closed), std::move(runs), std::move(dealt), on_finish), on_finish);
}

CardActionStage::CardUIDList CardAction_OpenDeckImpl::SettingActionDeployCard(
    const std::vector<Info::Game::OpenDeckEntry>& deck_list) {
    CardUIDList dealt;
    for (const auto& entry : deck_list) {
        Object::Slot* play = CardActionStage::FindSlot(entry.slot_uid, "dealt card");
        Object::Card* card = CardActionStage::FindCard(entry.card_uid, "dealt card");
        // An entry needs both its pile and its card; otherwise it is left out of the list and not
        // animated. Both lookups come first, so each missing one is logged.
        if (!play || !card) continue;
        card->SetSlot(play);
        card->SetTargetPosition(play->GetCardPositionByCard(*card));
        dealt.push_back(entry.card_uid);
    }
    return dealt;
}

CardActionStage::CardUIDList CardAction_OpenDeckImpl::SettingDeactionDeployCard(
    int deck_slot_uid, const std::vector<Info::Game::OpenDeckEntry>& deck_list) {
    CardUIDList dealt;
    Object::Slot* deck = CardActionStage::FindSlot(deck_slot_uid, "undealt row");
    // With no stock pile the cards stay where they are and the empty list leaves the last undo
    // stage nothing to move.
    if (!deck) return dealt;
    for (auto it = deck_list.rbegin(); it != deck_list.rend(); ++it) {
        if (Object::Card* card = CardActionStage::FindCard(it->card_uid, "undealt row")) card->SetSlot(deck);
    }
    // A second pass, because the piles were filled in reverse while the animation delays follow
    // dealing order. For cards 11, 12, 13 the stock receives 13, 12, 11 but the list reads 11, 12,
    // 13.
    for (const auto& entry : deck_list) {
        if (CardActionStage::FindCard(entry.card_uid, "undealt row")) dealt.push_back(entry.card_uid);
    }
    return dealt;
}

engine::Routine CardAction_OpenDeckImpl::DoAction(CardUIDList dealt, CardUIDList runs, CardUIDList turned,
                                                  OnFinish on_finish) {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    // The run list is copied because the next stage takes it over.
    co_await DoDeployCard(std::move(dealt), runs);
    // Passing false lets the routine go on after one frame, so exposed cards start turning while
    // the runs are still flying.
    co_await CardActionStage::DoMoveToTrashSlot(std::move(runs), t.cardMoveTrashTime, t.cardMoveTrashIntervalTime, false);
    co_await CardActionStage::DoOpenCard(std::move(turned), t.cardOpenTime, t.cardOpenIntervalTime);
    if (on_finish) on_finish();
}

engine::Routine CardAction_OpenDeckImpl::DoDeaction(CardUIDList closed, CardUIDList runs, CardUIDList dealt,
                                                    OnFinish on_finish) {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    const float u = t.undoTimeScale;
    co_await CardActionStage::DoCloseCard(std::move(closed), u * t.cardOpenTime, u * t.cardOpenIntervalTime);
    // The dealt list tells this stage which run cards must stop at their column place. It waits
    // until the runs are at rest, so those cards have arrived before the row leaves for the stock.
    co_await CardActionStage::DoRemoveToTrashSlot(std::move(runs), dealt, u * t.cardMoveTrashTime,
                                                  u * t.cardOpenIntervalTime);
    co_await DoUndeployCard(std::move(dealt));
    if (on_finish) on_finish();
}

engine::Routine CardAction_OpenDeckImpl::DoDeployCard(CardUIDList dealt, CardUIDList runs) {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    // Cards leave one interval apart: at 0.1 seconds the first goes at once and the tenth after
    // 0.9.
    for (size_t i = 0; i < dealt.size(); ++i) {
        Object::Card* card = CardActionStage::FindCard(dealt[i], "dealt card");
        if (!card) continue;
        card->SetShow(true);
        // A card that completes a run keeps the run's stacking when it lands.
        card->Deplay(t.cardDeckDeployTime, t.cardOpenTime, t.cardDeckDeployIntervalTime * static_cast<float>(i),
                     CardActionStage::Contains(runs, dealt[i]));
    }
    if (!dealt.empty()) CardActionStage::PlaySound("KEY_CARD_DECK_MOVE_SPIDER");
    while (CardActionStage::IsAnyBusy(dealt)) co_await engine::NextFrame();
    // Both the wait for landing and this pause apply to each deal, even one that completes no run.
    co_await engine::WaitSeconds(kDealPauseSeconds);
}

engine::Routine CardAction_OpenDeckImpl::DoUndeployCard(CardUIDList dealt) {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    const float u = t.undoTimeScale;
    for (size_t i = 0; i < dealt.size(); ++i) {
        Object::Card* card = CardActionStage::FindCard(dealt[i], "undealt row");
        if (!card) continue;
        // Aimed at the stock only now: a dealt run card travels to its play-pile place first.
        if (Object::Slot* deck = card->slot()) card->SetTargetPosition(deck->GetCardPositionByCard(*card));
        card->SetShow(true);
        card->Undeplay(u * t.cardDeckDeployTime, u * t.cardOpenTime,
                       u * (t.cardDeckDeployIntervalTime * static_cast<float>(i)), false);
    }
    if (!dealt.empty()) CardActionStage::PlaySound("KEY_CARD_UNDO_DECK_MOVE_SPIDER");
    // One frame is yielded and the flights are not awaited, so on_finish can come while the row is
    // still on its way.
    co_await engine::NextFrame();
}

}  // namespace Client::Rule::Spider
