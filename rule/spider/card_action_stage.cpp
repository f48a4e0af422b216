/*
 * Supplies the steps for completed runs and turned cards that the Spider actions combine. The
 * Setting methods change slots, faces and stacking at once and return the uids they found; the Do
 * methods are routines that later animate those uids. Cards are looked up again in each stage, and
 * a missing one is logged and skipped. Forward and backward methods mirror each other, and the
 * caller chooses their order.
 */
#include "rule/spider/card_action_stage.h"

#include <algorithm>
#include <string>

#include "core/base/game_sound_manager.h"
#include "engine/base/log.h"
#include "table/card_manager.h"
#include "table/slot_manager.h"

namespace Client::Rule::Spider {

using Object::CardStateType;

Object::Card* CardActionStage::FindCard(int card_uid, std::string_view what) {
    // A missing card manager counts as a missing card, so callers have a single null case to
    // handle.
    auto* cards = Object::CardManager::instance();
    Object::Card* card = cards ? cards->GetCardByUniqueID(card_uid) : nullptr;
    if (!card) {
        engine::Log::Error("CardAction", std::string(what) + ": no card " + std::to_string(card_uid) + " on the table; skipped");
    }
    return card;
}

Object::Slot* CardActionStage::FindSlot(int slot_uid, std::string_view what) {
    auto* slots = Object::SlotManager::instance();
    Object::Slot* slot = slots ? slots->GetSlotByUniqueID(slot_uid) : nullptr;
    if (!slot) {
        engine::Log::Error("CardAction", std::string(what) + ": no pile " + std::to_string(slot_uid) + " on the table; skipped");
    }
    return slot;
}

bool CardActionStage::IsAnyBusy(const CardUIDList& uids) {
    auto* cards = Object::CardManager::instance();
    // False here, as for an empty list, lets the loops that wait on this call end.
    if (!cards) return false;
    return std::any_of(uids.begin(), uids.end(), [cards](int uid) {
        const Object::Card* card = cards->GetCardByUniqueID(uid);
        return card && !card->IsCurrStateType(CardStateType::Idle);
    });
}

bool CardActionStage::Contains(const CardUIDList& uids, int uid) {
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

void CardActionStage::PlaySound(const char* key) {
    if (auto* sound = Base::GameSoundManager::instance()) sound->PlayFXSound(key);
}

CardActionStage::CardUIDList CardActionStage::SettingActionTrashCard(const TrashCardList& trash_list) {
    CardUIDList runs;
    for (const auto& entry : trash_list) {
        Object::Slot* trash = FindSlot(entry.trash_slot_uid, "completed run");
        if (!trash) continue;
        int m = static_cast<int>(entry.trash_card_uid.size());
        for (int uid : entry.trash_card_uid) {
            // Counts down before the lookup, so a missing card still uses up its step. A run of 13
            // gets 130 for the Ace, 120 for the next card and 10 for the last.
            const int offset = m-- * 10;
            Object::Card* card = FindCard(uid, "completed run");
            if (!card) continue;
            card->SetOffsetSortingOrder(offset);
            // The target position is left alone: a card that was just moved or dealt still needs
            // its play-pile place for the first flight.
            card->SetSlot(trash);
            runs.push_back(uid);
        }
    }
    return runs;
}

CardActionStage::CardUIDList CardActionStage::SettingActionOpenCard(const CardUIDList& open_list) {
    CardUIDList turned;
    for (int uid : open_list) {
        Object::Card* card = FindCard(uid, "turned card");
        if (!card) continue;
        // Sets the state at once; the visible turn comes later from DoOpenCard.
        card->SetOpen(true);
        turned.push_back(uid);
    }
    return turned;
}

CardActionStage::CardUIDList CardActionStage::SettingDeactionOpenCard(const CardUIDList& open_list) {
    CardUIDList closed;
    for (int uid : open_list) {
        Object::Card* card = FindCard(uid, "turned card");
        if (!card) continue;
        card->SetOpen(false);
        closed.push_back(uid);
    }
    return closed;
}

CardActionStage::CardUIDList CardActionStage::SettingDeactionTrashCard(const TrashCardList& trash_list) {
    CardUIDList runs;
    std::vector<std::pair<int, int>> ordered;  // (card definition id, uid)
    for (const auto& entry : trash_list) {
        Object::Slot* play = FindSlot(entry.play_slot_uid, "returned run");
        if (!play) continue;
        // Walks the Ace-first record backward, so the column is rebuilt from its lowest card up
        // and each place is worked out with the cards beneath already in the pile.
        for (auto it = entry.trash_card_uid.rbegin(); it != entry.trash_card_uid.rend(); ++it) {
            Object::Card* card = FindCard(*it, "returned run");
            if (!card) continue;
            // Drops the extra stacking given for the foundation.
            card->SetOffsetSortingOrder(0);
            card->SetSlot(play);
            card->SetTargetPosition(play->GetCardPositionByCard(*card));
            ordered.emplace_back(card->cardID(), *it);
        }
    }
    // Sorts across all returned runs, so several fly back interleaved: two runs with ids 3, 2, 1
    // give 3, 3, 2, 2, 1, 1. Equal ids keep the order in which they were filed.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [card_id, uid] : ordered) runs.push_back(uid);
    return runs;
}

engine::Routine CardActionStage::DoMoveToTrashSlot(CardUIDList runs, float time, float interval, bool wait_for_cards) {
    const int n = static_cast<int>(runs.size());
    for (int i = 0; i < n; ++i) {
        Object::Card* card = FindCard(runs[i], "completed run");
        if (!card) continue;
        // Replaces the per-run offsets with one descending sequence over the whole list. For two
        // runs of 13 the first card gets 260 and the last 10, so cards from different runs do not
        // share an offset.
        card->SetOffsetSortingOrder((n - i) * 10);
        card->MoveToSlot(time, interval * static_cast<float>(i), false);
    }
    if (n > 0) PlaySound("KEY_CARD_TRASH_MOVE_SPIDER");
    // When waiting, an empty list finishes without a frame passing. Otherwise one frame is yielded
    // and the flights continue alongside the next stage.
    if (wait_for_cards) {
        while (IsAnyBusy(runs)) co_await engine::NextFrame();
    } else {
        co_await engine::NextFrame();
    }
}

engine::Routine CardActionStage::DoOpenCard(CardUIDList turned, float time, float interval) {
    for (size_t i = 0; i < turned.size(); ++i) {
        if (Object::Card* card = FindCard(turned[i], "turned card")) card->OpenCard(time, interval * static_cast<float>(i));
    }
    if (!turned.empty()) PlaySound("KEY_CARD_OPEN");
    // Does not wait for the turns to end; the next stage or the finish callback follows a frame
    // later.
    co_await engine::NextFrame();
}

engine::Routine CardActionStage::DoCloseCard(CardUIDList closed, float time, float interval) {
    for (size_t i = 0; i < closed.size(); ++i) {
        if (Object::Card* card = FindCard(closed[i], "turned card")) card->CloseCard(time, interval * static_cast<float>(i));
    }
    if (!closed.empty()) PlaySound("KEY_CARD_CLOSE");
    co_await engine::NextFrame();
}

engine::Routine CardActionStage::DoRemoveToTrashSlot(CardUIDList runs, CardUIDList placed, float time, float interval) {
    for (size_t i = 0; i < runs.size(); ++i) {
        Object::Card* card = FindCard(runs[i], "returned run");
        if (!card) continue;
        const float delay = interval * static_cast<float>(i);
        // These cards already have their source pile or the stock as slot, so MoveToSlot would
        // carry them past the column. MoveToPosition uses the target set when the run was
        // returned.
        if (Contains(placed, runs[i])) {
            card->MoveToPosition(time, delay, false);
        } else {
            card->MoveToSlot(time, delay, false);
        }
    }
    if (!runs.empty()) PlaySound("KEY_CARD_UNDO_TRASH_MOVE_SPIDER");
    while (IsAnyBusy(runs)) co_await engine::NextFrame();
}

}  // namespace Client::Rule::Spider
