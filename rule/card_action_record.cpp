/*
 * Turns a move or deal acknowledgement into a history record of the matching game's type. Create
 * finds the concrete type and picks one builder, which asks the history for a record and fills it.
 * Small helpers reduce the optional card lists to slot and card UIDs, so the record holds no card
 * data from the acknowledgement. The builders return the pointer the history gave them and never
 * free it.
 */
#include "rule/card_action_record.h"

#include <vector>

#include "rule/protocol/ack.h"
#include "rule/protocol/free_cell/move_card_ack.h"
#include "rule/protocol/klondike/move_card_ack.h"
#include "rule/protocol/klondike/open_deck_ack.h"
#include "rule/protocol/spider/move_card_ack.h"
#include "rule/protocol/spider/open_deck_ack.h"

namespace Client::Rule {

namespace {

using Info::Game::CardActionInfo;
using Info::Game::CardActionInfoManager;
using Info::Game::MoveCardEntry;
using Info::Game::OpenDeckEntry;
using Info::Game::TrashCardEntry;
using Protocol::ListOrEmpty;

// ListOrEmpty lets an absent list be walked as one without cards, so the helpers need no test of
// their own. The UIDs keep the order of the list.
std::vector<int> CardUIDs(const std::optional<std::vector<Protocol::CardData>>& cards) {
    std::vector<int> uids;
    for (const auto& card : ListOrEmpty(cards)) uids.push_back(card.cardUID);
    return uids;
}

// Cards moved together stay in one entry: three cards with touch slot 2 and target slot 5 give a
// single entry holding 2, 5 and three UIDs.
std::vector<MoveCardEntry> MoveEntries(const std::optional<std::vector<Protocol::MoveCardData>>& list) {
    std::vector<MoveCardEntry> entries;
    for (const auto& move : ListOrEmpty(list)) {
        entries.push_back(MoveCardEntry{move.touchSlotUID, move.targetSlotUID, CardUIDs(move.cardDataList)});
    }
    return entries;
}

std::vector<int> OpenUIDs(const std::optional<std::vector<Protocol::OpenCardData>>& list) {
    std::vector<int> uids;
    for (const auto& open : ListOrEmpty(list)) uids.push_back(open.cardData.cardUID);
    return uids;
}

// Each run keeps both its play slot and its trash slot, so two runs in one acknowledgement stay
// apart as two entries.
std::vector<TrashCardEntry> TrashEntries(const std::optional<std::vector<Protocol::TrashCardData>>& list) {
    std::vector<TrashCardEntry> entries;
    for (const auto& run : ListOrEmpty(list)) {
        entries.push_back(TrashCardEntry{run.playSlotUID, run.trashSlotUID, CardUIDs(run.cardDataList)});
    }
    return entries;
}

// Unlike a move, each dealt card carries its own slot, so ten dealt cards give ten entries.
std::vector<OpenDeckEntry> DeckEntries(const std::optional<std::vector<Protocol::DeckCardData>>& list) {
    std::vector<OpenDeckEntry> entries;
    for (const auto& dealt : ListOrEmpty(list)) entries.push_back(OpenDeckEntry{dealt.slotUID, dealt.cardData.cardUID});
    return entries;
}

CardActionInfo* FromSpiderMove(CardActionInfoManager& history, const Protocol::Spider::MoveCardAck& ack) {
    auto* record = history.CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
    // A null record ends the conversion before any setter runs; the other builders follow the same
    // rule.
    if (!record) return nullptr;
    record->SetClearGame(ack.isClearGame());
    record->SetMoveCardUIDList(MoveEntries(ack.moveCardList));
    record->SetOpenCardUIDList(OpenUIDs(ack.openCardList));
    record->SetTrashCardList(TrashEntries(ack.trashCardList));
    return record;
}

// A Spider deal can also open cards and trash runs, so this record takes those two lists besides
// the dealt cards. The Klondike deal below takes neither.
CardActionInfo* FromSpiderDeal(CardActionInfoManager& history, const Protocol::Spider::OpenDeckAck& ack) {
    auto* record = history.CreateOpenDeckCardActionInfo<Info::Game::Spider::OpenDeckCardActionInfo>();
    if (!record) return nullptr;
    record->SetClearGame(ack.isClearGame());
    record->SetDeckSlotUID(ack.deckSlotUID);
    record->SetOpenDeckList(DeckEntries(ack.deckCardList));
    record->SetOpenCardUIDList(OpenUIDs(ack.openCardList));
    record->SetTrashCardList(TrashEntries(ack.trashCardList));
    return record;
}

// Only moves are copied here, with no opened or trashed cards.
CardActionInfo* FromFreeCellMove(CardActionInfoManager& history, const Protocol::FreeCell::MoveCardAck& ack) {
    auto* record = history.CreateMoveCardActionInfo<Info::Game::FreeCell::MoveCardActionInfo>();
    if (!record) return nullptr;
    record->SetClearGame(ack.isClearGame());
    record->SetMoveCardUIDList(MoveEntries(ack.moveCardList));
    return record;
}

CardActionInfo* FromKlondikeMove(CardActionInfoManager& history, const Protocol::Klondike::MoveCardAck& ack) {
    auto* record = history.CreateMoveCardActionInfo<Info::Game::Klondike::MoveCardActionInfo>();
    if (!record) return nullptr;
    record->SetClearGame(ack.isClearGame());
    record->SetMoveCardUIDList(MoveEntries(ack.moveCardList));
    record->SetOpenCardUIDList(OpenUIDs(ack.openCardList));
    return record;
}

CardActionInfo* FromKlondikeDeal(CardActionInfoManager& history, const Protocol::Klondike::OpenDeckAck& ack) {
    auto* record = history.CreateOpenDeckCardActionInfo<Info::Game::Klondike::OpenDeckCardActionInfo>();
    if (!record) return nullptr;
    // Set to a constant, since this builder never records a Klondike deal as the one that clears
    // the game.
    record->SetClearGame(false);
    record->SetReload(ack.reload);
    record->SetDeckSlotUID(ack.deckSlotUID);
    record->SetFreeSlotUID(ack.freeSlotUID);
    // An absent list skips the setter and leaves the record's own initial value, while a present
    // but empty list is still stored.
    if (ack.deckCardList) record->SetOpenDeckList(DeckEntries(ack.deckCardList));
    return record;
}

}  // namespace

// Spider, FreeCell and Klondike reuse class names, so the namespace in each cast decides the
// builder. The pointer form of dynamic_cast gives null on a mismatch and lets the next test run. A
// null result has two causes: an acknowledgement of none of these five types, or a history that
// returned no record.
CardActionInfo* CardActionRecord::Create(CardActionInfoManager& history, const Protocol::Ack& ack) {
    if (const auto* move = dynamic_cast<const Protocol::Spider::MoveCardAck*>(&ack)) return FromSpiderMove(history, *move);
    if (const auto* deal = dynamic_cast<const Protocol::Spider::OpenDeckAck*>(&ack)) return FromSpiderDeal(history, *deal);
    if (const auto* move = dynamic_cast<const Protocol::FreeCell::MoveCardAck*>(&ack)) return FromFreeCellMove(history, *move);
    if (const auto* move = dynamic_cast<const Protocol::Klondike::MoveCardAck*>(&ack)) return FromKlondikeMove(history, *move);
    if (const auto* deal = dynamic_cast<const Protocol::Klondike::OpenDeckAck*>(&ack)) return FromKlondikeDeal(history, *deal);
    return nullptr;
}

}  // namespace Client::Rule
