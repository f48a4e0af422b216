// The actions against the logic engine: the engine's auto player plays a one-suit deal, every answer is
// recorded and played through the card action system, then everything is undone. After each settled
// step the table holds exactly the engine's piles, in order and with the same faces.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic/engine_context.h"
#include "logic/enums.h"
#include "logic/logic_manager.h"
#include "logic/stage_data_loader.h"
#include "logic/unseeded_random.h"
#include "rule/protocol/spider/init_slot_ack.h"
#include "rule/protocol/spider/move_card_ack.h"
#include "rule/protocol/spider/open_deck_ack.h"
#include "tests/rule/card_action_fixture.h"

namespace Client::Rule::Testing {
namespace {

using Json = nlohmann::json;

constexpr int CardIDOf(const Protocol::CardData& card) {
    // Definition ids are suit-major: Spade 1-13, Clover 14-26, Heart 27-39, Diamond 40-52.
    const int suit = card.cardKind == 8 ? 1 : card.cardKind == 4 ? 2 : card.cardKind == 2 ? 3 : 0;
    return suit * 13 + card.cardNumber;
}

class CardActionEngineTest : public CardActionTest {
protected:
    // The auto player's choices are seeded, so every run plays the same game; the stage data is the
    // shipped one, as in the program.
    CardActionEngineTest() {
        engine_.SetUnseeded(std::make_unique<PJ::Base::UnseededRandomImpl>(kAutoPlayerSeed));
        engine_.SetStageDataLoader(std::make_unique<PJ::Base::StageDataLoaderImpl>(SPIDER_RESOURCE_DIR));
    }
    static constexpr uint64_t kAutoPlayerSeed = 1;

    void Deal(int seed) {
        engine_.Logic().Init(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_ONE_EASY, 0, seed, 0);
        Json layout;
        engine_.Logic().RequestInitSlot([&](const Json& j) { layout = j; });
        Protocol::Spider::InitSlotAck ack;
        ack.LoadFromJsonData(&layout);
        ASSERT_EQ(ack.result, 0);
        cards_->ReInit();
        slots_->ReInit();
        BuildGroup(ack.deckDataList, Object::SlotGroupType::Deck, -6.f);
        BuildGroup(ack.playDataList, Object::SlotGroupType::Play, 0.f);
        BuildGroup(ack.trashDataList, Object::SlotGroupType::Trash, 3.f);
        history().Clear();
        ASSERT_TRUE(RunUntil([this] { return AllIdle(); }));
    }

    void BuildGroup(const std::optional<std::vector<Protocol::SlotData>>& piles, Object::SlotGroupType type, float y) {
        ASSERT_TRUE(piles.has_value());
        float x = 0.f;
        for (const auto& pile : *piles) {
            Object::SlotImpl* slot = slots_->CreateSlot(pile.slotUID, 1, type);
            if (type == Object::SlotGroupType::Play) {
                slot->SetCardAlignmentAxis(Object::SlotAxis::Vertical);
                slot->SetCardAlignment(Object::SlotAlignment::Right);
                slot->SetCardAlignmnetReverse(true);
                slot->slotObject()->SetIntervals({0, 20}, {0, 60}, {0, 20}, {0, 60});
            }
            slot->SetSlotSize({130.f, 180.f});
            slot->SetPosition({x, y, 0.f});
            x += 1.5f;
            for (const auto& [card, order] : Protocol::ListOrEmpty(pile.cardDataList)) {
                Put(pile.slotUID, card.cardUID, CardIDOf(card), card.cardFront);
            }
        }
    }

    // Every pile of the engine's state text, card for card; with `at_rest` also face for face, and every
    // card resting at its place.
    void ExpectTableMatchesEngine(const std::string& step, bool at_rest = true) {
        const Json state = Json::parse(engine_.Logic().ToInfo());
        Protocol::Spider::InitSlotAck piles;
        piles.LoadFromJsonData(&state);
        int count = 0;
        for (const auto* group : {&piles.deckDataList, &piles.playDataList, &piles.trashDataList}) {
            for (const auto& pile : Protocol::ListOrEmpty(*group)) {
                std::vector<int> engine_uids;
                std::vector<bool> engine_faces;
                for (const auto& [card, order] : Protocol::ListOrEmpty(pile.cardDataList)) {
                    engine_uids.push_back(card.cardUID);
                    engine_faces.push_back(card.cardFront);
                }
                std::vector<bool> table_faces;
                for (int uid : PileUIDs(pile.slotUID)) table_faces.push_back(cards_->GetCardByUniqueID(uid)->isOpened());
                EXPECT_EQ(PileUIDs(pile.slotUID), engine_uids) << step << ", pile " << pile.slotUID;
                if (at_rest) {
                    EXPECT_EQ(table_faces, engine_faces) << step << ", pile " << pile.slotUID;
                }
                count += static_cast<int>(engine_uids.size());
            }
        }
        EXPECT_EQ(count, 104) << step;
        if (at_rest) ExpectAtRest();
    }

    // Plays through the system and waits until on_finish came and every card rests.
    void Settle(const std::string& step) {
        ASSERT_TRUE(RunUntil([this] { return finished_ > 0 && AllIdle(); }, 900)) << step << " never settled";
        EXPECT_EQ(finished_, 1) << step;
        finished_ = 0;
    }
    CardAction::OnFinish Finish() {
        return [this] { ++finished_; };
    }

    // The auto player's steps, each recorded and played; the number of steps taken.
    int PlayAuto(int max_steps, int* runs, int* deals) {
        int steps = 0;
        for (; steps < max_steps; ++steps) {
            Json answer;
            engine_.Logic().RequestAIRun([&](const Json& j) { answer = j; });
            if (answer.value("ret", -1) != 0) break;
            const std::string step = "step " + std::to_string(steps);
            if (answer.value("Command", 0) == 1) {
                Protocol::Spider::OpenDeckAck ack;
                ack.LoadFromJsonData(&answer);
                ++*deals;
                system_->Action(&ack, Finish());
            } else {
                Protocol::Spider::MoveCardAck ack;
                ack.LoadFromJsonData(&answer);
                *runs += static_cast<int>(Protocol::ListOrEmpty(ack.trashCardList).size());
                system_->Action(&ack, Finish());
            }
            ExpectTableMatchesEngine(step + ", at once", false);  // the piles change before any frame
            Settle(step);
            ExpectTableMatchesEngine(step);
            EXPECT_EQ(static_cast<int>(historyImpl().redoCount()), engine_.Logic().UndoCount()) << step;
            if (HasFailure()) break;
        }
        return steps;
    }

    void UndoAll() {
        for (int undo = 0; engine_.Logic().UndoCount() > 0 && !HasFailure(); ++undo) {
            Json answer;
            engine_.Logic().RequestUndo([&](const Json& j) { answer = j; });
            ASSERT_EQ(answer.value("ret", -1), 0);
            system_->UndoAction(Finish());
            const std::string step = "undo " + std::to_string(undo);
            ExpectTableMatchesEngine(step + ", at once", false);
            Settle(step);
            ExpectTableMatchesEngine(step);
        }
        EXPECT_FALSE(history().IsUndoable());
    }

    Info::Game::CardActionInfoManagerImpl& historyImpl() {
        return dynamic_cast<Info::Game::CardActionInfoManagerImpl&>(history());
    }

    PJ::EngineContext engine_;
    int finished_ = 0;
};

// A long game on instantaneous timings: moves, deals and completed runs, then every step undone.
TEST_F(CardActionEngineTest, AutoPlayedGameAndItsUndoMatchTheEngine) {
    SetTimings(Data::CardSeqTimeData{});
    Deal(12345);
    ExpectTableMatchesEngine("deal");
    int runs = 0, deals = 0;
    const int steps = PlayAuto(400, &runs, &deals);
    EXPECT_GT(steps, 50);
    EXPECT_GT(deals, 0);
    EXPECT_GT(runs, 0) << "the seed should complete a run";
    UndoAll();
}

// The shipped timings: the same checks over the first steps of a deal.
TEST_F(CardActionEngineTest, ShippedTimingsSettleOnTheEnginesPiles) {
    Deal(7);
    ExpectTableMatchesEngine("deal");
    int runs = 0, deals = 0;
    EXPECT_EQ(PlayAuto(25, &runs, &deals), 25);
    UndoAll();
}

}  // namespace
}  // namespace Client::Rule::Testing
