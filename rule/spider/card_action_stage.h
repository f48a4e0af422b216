#pragma once

#include <string_view>
#include <vector>

#include "engine/routine.h"
#include "table/card.h"
#include "table/records/card_action_info.h"
#include "table/slot.h"

namespace Client::Rule::Spider {

// The setting steps and animation stages that the Spider move and deal actions share. Cards are
// held by unique id between frames and looked up when used, so a card that left the table reads
// as at rest and a routine never touches a freed card.
class CardActionStage {
public:
    using CardUIDList = std::vector<int>;
    using TrashCardList = std::vector<Info::Game::TrashCardEntry>;

    // Null, with a log line naming `what`, when the table holds no such card or pile.
    static Object::Card* FindCard(int card_uid, std::string_view what);
    static Object::Slot* FindSlot(int slot_uid, std::string_view what);
    // Some card of `uids` is in an animation state other than Idle.
    static bool IsAnyBusy(const CardUIDList& uids);
    static bool Contains(const CardUIDList& uids, int uid);
    static void PlaySound(const char* key);

    // Forward: each run card, stacked with offsets m × 10 down to 10 per run, goes into its foundation.
    static CardUIDList SettingActionTrashCard(const TrashCardList& trash_list);
    // Forward: the turned cards are face up from now on.
    static CardUIDList SettingActionOpenCard(const CardUIDList& open_list);
    // Backward: the turned cards are face down from now on.
    static CardUIDList SettingDeactionOpenCard(const CardUIDList& open_list);
    // Backward: each run returns to its play pile King first, aimed at its place there; the list comes
    // back ordered by card definition id, highest first.
    static CardUIDList SettingDeactionTrashCard(const TrashCardList& trash_list);

    // The runs fly to their foundations, the Ace first and drawn on top; waits for them when asked.
    static engine::Routine DoMoveToTrashSlot(CardUIDList runs, float time, float interval, bool wait_for_cards);
    static engine::Routine DoOpenCard(CardUIDList turned, float time, float interval);
    // Backward stages; the caller passes the scaled time and interval.
    static engine::Routine DoCloseCard(CardUIDList closed, float time, float interval);
    // Runs fly back; a run card also in `placed` goes to its stored target (its place in the play pile).
    static engine::Routine DoRemoveToTrashSlot(CardUIDList runs, CardUIDList placed, float time, float interval);
};

}  // namespace Client::Rule::Spider
