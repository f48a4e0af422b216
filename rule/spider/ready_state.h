#pragma once

#include <vector>

#include "core/base/mono_state.h"
#include "core/data/card_seq_time_data.h"
#include "core/data/definition_enums.h"
#include "engine/routine.h"
#include "rule/game_rule_type.h"
#include "rule/spider/rule_state_type.h"
#include "rule/spider/spider_table_builder.h"

namespace Client::Data::Definition {
class GameData;
}

namespace Client::Rule::Spider {

// First state of every Spider game: starts the engine on a new deal or on the saved game, lays the
// table out from its layout answer, plays the deal or the resume animation and hands over to
// WaitInput. A saved game that cannot be resumed is dropped and a new one is dealt. Left early,
// it finishes the table at once.
class ReadyState : public Base::MonoState<ReadyState> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::ReadyState";

    int Type() const override { return static_cast<int>(RuleStateType::Ready); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override {}

    int seed() const { return seed_; }
    void SetSeed(int seed) { seed_ = seed; }
    Data::Definition::SpiderSuitType suitType() const { return suit_type_; }
    void SetSuitType(Data::Definition::SpiderSuitType type) { suit_type_ = type; }
    void SetCardSeqTimeData(const Data::CardSeqTimeData& data) { card_seq_time_data_ = data; }
    const Data::CardSeqTimeData& cardSeqTimeData() const { return card_seq_time_data_; }
    bool isAnimating() const { return animating_; }
    // The last enter dealt a new game (false: it resumed the saved one).
    bool isNewDeal() const { return new_deal_; }

private:
    // Starts the engine (resumed or new, said in `resume`) and lays the table out; false when no
    // layout was built.
    bool StartEngine(bool& resume);
    static const char* StartTypeText(GameRuleStartType type);
    static void DropSavedGame();
    engine::Routine DealRoutine();
    engine::Routine ResumeRoutine();
    void TurnOpenCards();
    static bool AllIdle(const std::vector<int>& card_uids);
    // Every card shown, placed and showing its face, as after a finished animation.
    void FinishTable();

    const Data::Definition::GameData* game_data_ = nullptr;
    Data::CardSeqTimeData card_seq_time_data_;
    int seed_ = 0;
    Data::Definition::SpiderSuitType suit_type_ = Data::Definition::SpiderSuitType::Unknown;
    std::vector<int> open_deck_card_;
    std::vector<int> open_play_card_;
    std::vector<int> open_trash_card_;
    bool animating_ = false;
    bool new_deal_ = false;
};

}  // namespace Client::Rule::Spider
