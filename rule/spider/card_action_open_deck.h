#pragma once

#include <vector>

#include "core/data/card_seq_time_data.h"
#include "rule/card_action.h"
#include "rule/spider/card_action_stage.h"

namespace Client::Rule::Spider {

// Marker of the Spider deal-from-stock action.
class CardAction_OpenDeck : public virtual CardAction {};

// Plays a recorded Spider deal from the stock: every card goes into its new pile at once, then the
// row flies out and turns, completed runs fly to their foundations and exposed cards turn; backward
// in reverse, the row returning to the stock.
class CardAction_OpenDeckImpl final : public CardActionImplOf<CardAction_OpenDeck> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::CardAction_OpenDeckImpl";
    using CardUIDList = CardActionStage::CardUIDList;

    CardAction_OpenDeckImpl() = default;
    CardAction_OpenDeckImpl& operator=(const CardAction_OpenDeckImpl& other) {
        card_seq_time_data_ = other.card_seq_time_data_;
        return *this;
    }

    Data::Definition::GameType gameType() const override { return Data::Definition::GameType::Spider; }
    Info::Game::CardActionType cardActionType() const override { return Info::Game::CardActionType::OpenDeck; }
    // A record of another kind is logged and finishes at once.
    void Redo(const Info::Game::CardActionInfo& info, OnFinish on_finish) override;
    void Undo(const Info::Game::CardActionInfo& info, OnFinish on_finish) override;

    const Data::CardSeqTimeData& cardSeqTimeData() const { return card_seq_time_data_; }
    void SetCardSeqTimeData(const Data::CardSeqTimeData& data) { card_seq_time_data_ = data; }

private:
    // The dealt cards go into their play piles, each aimed at its place there.
    static CardUIDList SettingActionDeployCard(const std::vector<Info::Game::OpenDeckEntry>& deck_list);
    // The dealt cards go back into the stock, from the last column to the first, so the first
    // column's card ends on top as in the logic engine. The list keeps dealing order.
    static CardUIDList SettingDeactionDeployCard(int deck_slot_uid, const std::vector<Info::Game::OpenDeckEntry>& deck_list);

    engine::Routine DoAction(CardUIDList dealt, CardUIDList runs, CardUIDList turned, OnFinish on_finish);
    engine::Routine DoDeaction(CardUIDList closed, CardUIDList runs, CardUIDList dealt, OnFinish on_finish);
    engine::Routine DoDeployCard(CardUIDList dealt, CardUIDList runs);
    engine::Routine DoUndeployCard(CardUIDList dealt);

    Data::CardSeqTimeData card_seq_time_data_;
};

}  // namespace Client::Rule::Spider
