#pragma once

#include <vector>

#include "core/data/card_seq_time_data.h"
#include "rule/card_action.h"
#include "rule/spider/card_action_stage.h"

namespace Client::Rule::Spider {

// Marker of the Spider move-card action.
class CardAction_MoveCard : public virtual CardAction {};

// Plays a recorded Spider move: every card goes into its new pile at once, then the moved cards
// travel, a completed run flies to its foundation and exposed cards turn; backward in reverse.
class CardAction_MoveCardImpl final : public CardActionImplOf<CardAction_MoveCard> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::CardAction_MoveCardImpl";
    using CardUIDList = CardActionStage::CardUIDList;

    CardAction_MoveCardImpl() = default;
    CardAction_MoveCardImpl& operator=(const CardAction_MoveCardImpl& other) {
        card_seq_time_data_ = other.card_seq_time_data_;
        return *this;
    }

    Data::Definition::GameType gameType() const override { return Data::Definition::GameType::Spider; }
    Info::Game::CardActionType cardActionType() const override { return Info::Game::CardActionType::MoveCard; }
    // A record of another kind is logged and finishes at once.
    void Redo(const Info::Game::CardActionInfo& info, OnFinish on_finish) override;
    void Undo(const Info::Game::CardActionInfo& info, OnFinish on_finish) override;

    const Data::CardSeqTimeData& cardSeqTimeData() const { return card_seq_time_data_; }
    void SetCardSeqTimeData(const Data::CardSeqTimeData& data) { card_seq_time_data_ = data; }

private:
    // The moved cards go into their target piles, each aimed at its place there.
    static CardUIDList SettingActionMoveCard(const std::vector<Info::Game::MoveCardEntry>& move_list);
    // The moved cards go back into their source piles; their target stays where it was.
    static CardUIDList SettingDeactionMoveCard(const std::vector<Info::Game::MoveCardEntry>& move_list);

    engine::Routine DoAction(CardUIDList moved, CardUIDList runs, CardUIDList turned, OnFinish on_finish);
    engine::Routine DoDeaction(CardUIDList closed, CardUIDList runs, CardUIDList moved, OnFinish on_finish);
    engine::Routine DoMoveToPlaySlot(CardUIDList moved, CardUIDList runs);
    engine::Routine DoRemoveToPlaySlot(CardUIDList moved);

    Data::CardSeqTimeData card_seq_time_data_;
};

}  // namespace Client::Rule::Spider
