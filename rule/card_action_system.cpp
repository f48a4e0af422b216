/*
 * Takes an answer through two steps: Record turns it into an entry of the move history, and Play
 * finds the card action for that entry's kind and hands it the record together with on_finish. The
 * scene's card actions sit in a list that Init, UnInit and MoveFrame walk; ActiveCardAction fills
 * a lookup by kind from that list for one game type. Until the lookup is filled, Play and
 * UndoAction find no action and finish at once. Undo takes its record straight from the history,
 * not from the pointer that Record keeps.
 */
#include "rule/card_action_system.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/object.h"
#include "rule/card_action_record.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_info.h"

namespace Client::Rule {

namespace {

using Info::Game::CardActionInfo;
using Info::Game::CardActionInfoManager;

// Fetched anew for each use rather than stored; callers check for null before they touch it.
CardActionInfoManager* History() { return Info::GameInfo<CardActionInfoManager>::instance(); }

// The history exposes no peek: a pop and the matching push put the newest record back in place.
bool IsNewestRecord(CardActionInfoManager& history, const CardActionInfo* record) {
    // Popping needs at least one performed record, so an empty history answers no here.
    if (!history.IsUndoable()) return false;
    const CardActionInfo* newest = history.PopRedoCardActionInfoAtLast();
    // Without this push the question itself would leave the newest record undone.
    history.PopUndoCardActionInfoAtLast();
    // Only addresses are compared, so a record the history has since dropped is not read here.
    return newest == record;
}

// Depth first: an object's own components come before those of its children, which gives the list
// its scene order.
void CollectBelow(const engine::Object& object, std::vector<engine::Ref<CardActionImpl>>& out) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* action = dynamic_cast<CardActionImpl*>(object.component(i));
        if (action && !action->destroyed()) out.emplace_back(action);
    }
    for (size_t i = 0; i < object.childCount(); ++i) CollectBelow(*object.child(i), out);
}

}  // namespace

// The base class wakes first. Without the flag the list stays as SetCardActionList left it.
void CardActionSystem::Awake() {
    engine::Singleton<CardActionSystem>::Awake();
    if (auto_setting_) {
        CollectCardActions();
        auto_setting_ = false;
    }
}

void CardActionSystem::Init() {
    // A repeated Init passes through UnInit, which empties the lookup, so ActiveCardAction has to
    // be called again before anything can play.
    if (inited_) UnInit();
    for (const auto& ref : card_action_list_) {
        if (CardActionImpl* action = ref.get()) {
            // Routines stop before the action's own Init, so that none left from an earlier game
            // runs on into the fresh state.
            action->StopAllRoutines();
            action->Init();
        }
    }
    record_to_play_ = nullptr;
    inited_ = true;
}

// Keeps card_action_list_, so a later Init works on the same actions without collecting them
// again. There is no test of inited_: through ReInit, actions can get UnInit without an Init
// before it.
void CardActionSystem::UnInit() {
    for (const auto& ref : card_action_list_) {
        if (CardActionImpl* action = ref.get()) {
            action->StopAllRoutines();
            action->UnInit();
        }
    }
    card_action_dict_.clear();
    record_to_play_ = nullptr;
    inited_ = false;
}

void CardActionSystem::MoveFrame() {
    if (!inited_) return;
    // Drives the whole list, not just the actions of the active game type.
    for (const auto& ref : card_action_list_) {
        if (CardActionImpl* action = ref.get()) action->MoveFrame();
    }
}

// Null entries are dropped. The lookup is not rebuilt here: it keeps the actions of the earlier
// list until ActiveCardAction runs.
void CardActionSystem::SetCardActionList(const std::vector<CardActionImpl*>& list) {
    card_action_list_.clear();
    for (CardActionImpl* action : list) {
        if (action) card_action_list_.emplace_back(action);
    }
}

std::vector<CardActionImpl*> CardActionSystem::cardActionList() const {
    std::vector<CardActionImpl*> list;
    for (const auto& ref : card_action_list_) {
        // Refs that no longer hold an action are skipped, so the result can be shorter than the
        // stored list.
        if (CardActionImpl* action = ref.get()) list.push_back(action);
    }
    return list;
}

void CardActionSystem::CollectCardActions() {
    card_action_list_.clear();
    CollectBelow(object(), card_action_list_);
}

void CardActionSystem::ActiveCardAction(Data::Definition::GameType game_type) {
    card_action_dict_.clear();
    for (const auto& ref : card_action_list_) {
        CardActionImpl* action = ref.get();
        if (!action || action->gameType() != game_type) continue;
        // emplace leaves an existing key alone, so with two actions for one kind the earlier in
        // scene order wins.
        if (!card_action_dict_.emplace(action->cardActionType(), ref).second) {
            engine::Log::Error("CardAction", "a second " + action->typeName() + " for one kind of record; the first is kept");
        }
    }
}

CardActionInfo* CardActionSystem::Record(const Protocol::Ack* ack) {
    // Cleared before any check, so that after a failed Record a following Play finds nothing
    // instead of playing an older record.
    record_to_play_ = nullptr;
    if (!ack) {
        engine::Log::Error("CardAction", "no answer to record");
        return nullptr;
    }
    CardActionInfoManager* history = History();
    if (!history) {
        engine::Log::Error("CardAction", "no move history to record in");
        return nullptr;
    }
    record_to_play_ = CardActionRecord::Create(*history, *ack);
    if (!record_to_play_) engine::Log::Error("CardAction", "the answer makes no record of the move history");
    return record_to_play_;
}

void CardActionSystem::Play(OnFinish on_finish) {
    // The pointer is taken out before anything else happens, so a second Play, even one made from
    // inside on_finish, cannot play the same record twice.
    CardActionInfo* record = std::exchange(record_to_play_, nullptr);
    if (!record) return FinishEmpty(on_finish, "no record to play");
    CardActionInfoManager* history = History();
    // Has to come before the record is read: an undo or a later push made elsewhere may have taken
    // it off the history.
    if (!history || !IsNewestRecord(*history, record)) return FinishEmpty(on_finish, "the record left the history");
    CardActionImpl* action = GetCardActionByCardActionType(record->cardActionType());
    if (!action) return FinishEmpty(on_finish, "no card action for the record");
    action->Redo(*record, std::move(on_finish));
}

// The result of Record needs no check: on failure the kept record is null, and Play then ends the
// caller's wait through FinishEmpty.
void CardActionSystem::Action(const Protocol::Ack* ack, OnFinish on_finish) {
    Record(ack);
    Play(std::move(on_finish));
}

void CardActionSystem::UndoAction(OnFinish on_finish) {
    // A record still waiting to be played may be the very one taken off below, so it is forgotten
    // first.
    record_to_play_ = nullptr;
    CardActionInfoManager* history = History();
    if (!history || !history->IsUndoable()) return FinishEmpty(on_finish, "nothing to undo");
    const CardActionInfo* record = history->PopRedoCardActionInfoAtLast();
    if (!record) return FinishEmpty(on_finish, "the newest record is empty");
    CardActionImpl* action = GetCardActionByCardActionType(record->cardActionType());
    if (!action) return FinishEmpty(on_finish, "no card action for the record");
    action->Undo(*record, std::move(on_finish));
}

// Null both for a kind without an entry and for an entry whose action is gone; callers treat the
// two alike.
CardActionImpl* CardActionSystem::GetCardActionByCardActionType(CardActionType action_type) const {
    const auto it = card_action_dict_.find(action_type);
    return it == card_action_dict_.end() ? nullptr : it->second.get();
}

void CardActionSystem::FinishEmpty(const OnFinish& on_finish, const char* reason) {
    engine::Log::Warn("CardAction", std::string(reason) + "; nothing played");
    // An empty on_finish is allowed; calling an empty std::function would throw.
    if (on_finish) on_finish();
}

}  // namespace Client::Rule
