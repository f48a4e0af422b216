#pragma once

#include <map>
#include <vector>

#include "engine/handle.h"
#include "engine/singleton.h"
#include "rule/card_action.h"

namespace Client::Rule::Protocol {
class Ack;
}

namespace Client::Rule {

// Turns an accepted answer of the logic engine into a record of the move history and plays it on
// the table; undo plays the newest record backward. Holds the scene's card actions and the ones of
// the active game type.
//
// Every call that plays something ends with on_finish exactly once, also when there is nothing to
// play (logged). Init and UnInit stop every play in progress; their on_finish never comes.
class CardActionSystem : public engine::Singleton<CardActionSystem> {
public:
    static constexpr const char* kTypeName = "Client::Rule::CardActionSystem";
    using OnFinish = CardAction::OnFinish;
    using CardActionType = Info::Game::CardActionType;

    CardActionSystem() = default;
    CardActionSystem& operator=(const CardActionSystem& other) {
        auto_setting_ = other.auto_setting_;
        return *this;
    }

    void Init();
    void UnInit();
    void ReInit() {
        UnInit();
        Init();
    }
    void MoveFrame();
    bool isInited() const { return inited_; }

    // The scene's card actions, in scene order.
    void SetCardActionList(const std::vector<CardActionImpl*>& list);
    std::vector<CardActionImpl*> cardActionList() const;
    // Replaces the list with every card action below this object, inactive ones included.
    void CollectCardActions();
    // When set at wake, the list is collected then and the flag cleared.
    bool autoSetting() const { return auto_setting_; }
    void SetAutoSetting(bool auto_setting) { auto_setting_ = auto_setting; }

    // The listed actions of `game_type`, keyed by the kind of record they play; a second action of one
    // kind is logged and left out.
    void ActiveCardAction(Data::Definition::GameType game_type);

    // Records an accepted answer in the move history (pushed as performed, the undone ones dropped)
    // and keeps it as the record to play; none for an empty or unknown answer.
    Info::Game::CardActionInfo* Record(const Protocol::Ack* ack);
    // Plays the kept record forward. Already played, replaced by a later Record, or no longer the
    // newest in the history: nothing is played and on_finish comes at once.
    void Play(OnFinish on_finish);
    // Record then Play: the table's model changes before this returns.
    void Action(const Protocol::Ack* ack, OnFinish on_finish);
    // Takes the newest record off the history and plays it backward.
    void UndoAction(OnFinish on_finish);

    CardActionImpl* GetCardActionByCardActionType(CardActionType action_type) const;
    template <class T>
    T* GetCardActionByCardActionType(CardActionType action_type) const {
        return dynamic_cast<T*>(GetCardActionByCardActionType(action_type));
    }
    size_t activeCount() const { return card_action_dict_.size(); }
    bool hasRecordToPlay() const { return record_to_play_ != nullptr; }

protected:
    void Awake() override;

private:
    // Nothing to play: the caller's wait still ends.
    static void FinishEmpty(const OnFinish& on_finish, const char* reason);

    bool inited_ = false;
    bool auto_setting_ = false;
    std::vector<engine::Ref<CardActionImpl>> card_action_list_;
    std::map<CardActionType, engine::Ref<CardActionImpl>> card_action_dict_;
    // Recorded by Record and not played yet; owned by the history.
    Info::Game::CardActionInfo* record_to_play_ = nullptr;
};

}  // namespace Client::Rule
