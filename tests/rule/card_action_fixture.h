/*
 * Provides a Spider table on which card actions can be run frame by frame without the game's
 * rules. A test places cards with Put, starts an action, advances with Frame or RunUntil, and then
 * checks the resting places or compares a text trace. The trace joins two sources stamped by the
 * same frame counter: card state changes reported by the card registry, and sounds kept by the
 * audio recorder. Resources, tweens and audio go through process-wide pointers, which the fixture
 * sets on construction and clears on destruction.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/base/game_sound_manager.h"
#include "core/base/invoker_manager.h"
#include "core/data/card_seq_time_data.h"
#include "core/data/definition_data_manager.h"
#include "engine/audio_recorder.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "rule/card_action_system.h"
#include "rule/spider/card_action_move_card.h"
#include "rule/spider/card_action_open_deck.h"
#include "table/card_manager.h"
#include "table/card_state/close_state.h"
#include "table/card_state/deploy_state.h"
#include "table/card_state/move_to_position_state.h"
#include "table/card_state/move_to_slot_state.h"
#include "table/card_state/open_state.h"
#include "table/card_state/undeploy_state.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_info_manager.h"
#include "table/slot_manager.h"

namespace Client::Rule::Testing {

// The timing values the game ships, read from its resources as the game scene reads them.
inline Data::CardSeqTimeData ShippedTimings() {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    // The previous resources are put back because the local ones die on return. The fixture's
    // constructor calls this while its own resources are current and goes on using them.
    engine::Resources* current = engine::Resources::Current();
    engine::Resources::SetCurrent(&resources);
    const Data::CardSeqTimeData t = Data::CardSeqTimeData::Load();
    engine::Resources::SetCurrent(current);
    return t;
}

// A Spider table without rules: ten columns (uids 1-10), the stock (11) and eight foundations (12-19),
// the card and pile registries, the sound player on a recorder, the move history of a Spider game and
// the card action system with both Spider actions. Frame() runs one game frame in the game's order.
class CardActionTest : public ::testing::Test {
protected:
    // Tests add a zero-based number to these bases: the fifth column is 1 + 4 = 5 and the last
    // foundation is 12 + 7 = 19.
    static constexpr int kColumn0 = 1;
    static constexpr int kDeck = 11;
    static constexpr int kFoundation0 = 12;

    // The lambda reads world_, which is declared after recorder_ and is not built yet at this
    // point, so it may only be called once the members exist.
    CardActionTest() : recorder_([this] { return world_.time().frameCount(); }), resources_(SPIDER_RESOURCE_DIR) {
        // The shared pointers are set before the tables load and before any component is created,
        // since both may look them up.
        engine::Resources::SetCurrent(&resources_);
        engine::TweenManager::SetCurrent(&tweens_);
        Base::GameSoundManager::SetAudioBackend(&recorder_);
        definitions_.Init();
        definitions_.Load();
        history_registry_.Init();
        history_registry_.CreateGame(1);
        scene_ = &world_.CreateScene("game");
        engine::Object* root = world_.CreateObjectIn(*scene_, "GameRoot");
        root->SetTag("GameRoot");
        engine::Object* registries = world_.CreateObjectIn(*scene_, "Registries");
        world_.CreateObjectIn(*scene_, "Invoker")->AddComponent<Base::InvokerManager>();
        auto* sound = world_.CreateObjectIn(*scene_, "Sound")->AddComponent<Base::GameSoundManager>();
        sound->SetSoundTable(SoundTable());
        cards_ = registries->AddComponent<Object::CardManager>();
        slots_ = registries->AddComponent<Object::SlotManager>();
        engine::Object* system_object = world_.CreateObjectIn(*scene_, "CardActionSystem");
        system_ = system_object->AddComponent<CardActionSystem>();
        // Both actions sit on objects under the system's own object and must exist before
        // CollectCardActions runs; one added afterwards would miss that pass.
        move_ = world_.CreateObject("MoveCard", system_object)->AddComponent<Spider::CardAction_MoveCardImpl>();
        deal_ = world_.CreateObject("OpenDeck", system_object)->AddComponent<Spider::CardAction_OpenDeckImpl>();
        system_->CollectCardActions();
        // The actions have their timings before the system is initialised and the Spider set is
        // made active.
        SetTimings(ShippedTimings());
        cards_->Init();
        slots_->Init();
        system_->Init();
        system_->ActiveCardAction(Data::Definition::GameType::Spider);
        // Runs after slots_ is initialised, because it creates the piles through that registry.
        BuildPiles();
        cards_->onChangeState.Add([this](Object::Card& card, Object::CardStateType type) { OnState(card, type); });
        // One frame takes the new components through their start phase. Any sound from it is then
        // dropped, so a test begins with an empty recording.
        Frame();
        recorder_.ClearEvents();
    }

    // Takes things down from the users to what they use: the action system, the card and pile
    // registries, the world with its objects, then the history and tables, and last the shared
    // pointers.
    ~CardActionTest() override {
        system_->UnInit();
        cards_->UnInit();
        slots_->UnInit();
        world_.TearDown();
        history_registry_.UnInit();
        definitions_.UnInit();
        Base::GameSoundManager::SetAudioBackend(nullptr);
        engine::TweenManager::SetCurrent(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    static Base::GameSoundAssetData SoundTable() {
        std::vector<Base::GameSoundAssetData::AssetData> list;
        // Each clip is made from its key, so the sounds can be told apart in the trace. An action
        // that plays a new sound needs its key added here.
        for (const char* key : {"KEY_CARD_MOVE", "KEY_CARD_OPEN", "KEY_CARD_CLOSE", "KEY_CARD_TRASH_MOVE_SPIDER",
                                "KEY_CARD_UNDO_TRASH_MOVE_SPIDER", "KEY_CARD_DECK_MOVE_SPIDER",
                                "KEY_CARD_UNDO_DECK_MOVE_SPIDER"}) {
            list.push_back({key, std::make_shared<engine::AudioClip>(key, std::string(key) + ".wav", 0.1), 0.5f});
        }
        Base::GameSoundAssetData table;
        table.SetDataList(std::move(list));
        return table;
    }

    // Both actions get the same values. A test can call this again to replace the shipped timings
    // with round numbers of its own.
    void SetTimings(const Data::CardSeqTimeData& timings) {
        move_->SetCardSeqTimeData(timings);
        deal_->SetCardSeqTimeData(timings);
    }

    void BuildPiles() {
        for (int i = 0; i < 10; ++i) {
            Object::SlotImpl* slot = slots_->CreateSlot(kColumn0 + i, 1, Object::SlotGroupType::Play);
            slot->SetCardAlignmentAxis(Object::SlotAxis::Vertical);
            slot->SetCardAlignment(Object::SlotAlignment::Right);
            slot->SetCardAlignmnetReverse(true);
            slot->slotObject()->SetIntervals({0, 20}, {0, 60}, {0, 20}, {0, 60});
            slot->SetSlotSize({130.f, 180.f});
            // Columns stand 1.5 apart, from x = 0 to x = 13.5.
            slot->SetPosition({1.5f * static_cast<float>(i), 0.f, 0.f});
        }
        Object::SlotImpl* deck = slots_->CreateSlot(kDeck, 1, Object::SlotGroupType::Deck);
        deck->SetSlotSize({130.f, 180.f});
        deck->SetPosition({0.f, -6.f, 0.f});
        for (int i = 0; i < 8; ++i) {
            Object::SlotImpl* trash = slots_->CreateSlot(kFoundation0 + i, 1, Object::SlotGroupType::Trash);
            trash->SetSlotSize({130.f, 180.f});
            // The shift by two puts the first foundation at x = 3, above the third column, and the
            // eighth at 13.5, above the last one.
            trash->SetPosition({1.5f * static_cast<float>(i + 2), 3.f, 0.f});
        }
    }

    // A card with definition id `card_id` (Spade 1-13, Clover 14-26, Heart 27-39, Diamond 40-52) on top
    // of pile `slot_uid`, at rest at its place.
    Object::Card* Put(int slot_uid, int uid, int card_id, bool open) {
        // The uid names the card in the trace and in PileUIDs, while card_id gives its face. Build
        // a pile from the bottom up, as each call adds on top.
        Object::Card* card = cards_->CreateCard(uid, card_id, 1, 1);
        // The pile is used unchecked, so slot_uid must be one that BuildPiles made, 1 to 19.
        Object::Slot* slot = slots_->GetSlotByUniqueID(slot_uid);
        card->SetOpen(open);
        slot->AttachCard(*card);
        card->SetShow(true);
        card->Ready();
        card->Restore(true);
        return card;
    }

    // One game frame: the game tick (cards, piles, card actions), the other components, routines,
    // then tweens.
    void Frame() {
        // The fixed step makes frame numbers repeatable: half a second is 30 frames.
        constexpr double kDt = 1.0 / 60.0;
        world_.time().BeginFrame();
        world_.time().Advance(kDt);
        world_.RunStartPhase();
        // Cards move before the piles and the piles before the actions. Changing this order could
        // shift commands by a frame and so change the expected traces.
        cards_->MoveFrame();
        slots_->MoveFrame();
        system_->MoveFrame();
        world_.RunUpdatePhase();
        world_.RunRoutinePhase();
        // Tweens step after the routines, so one started earlier in the frame is already known
        // when they advance.
        tweens_.Step(kDt, kDt);
        recorder_.Advance(kDt);
        // Objects destroyed during the frame are freed after the phases have run, so nothing above
        // works on freed memory.
        world_.FreeDestroyed();
    }

    uint64_t frame() const { return world_.time().frameCount(); }
    Info::Game::CardActionInfoManager& history() { return *Info::GameInfo<Info::Game::CardActionInfoManager>::instance(); }

    // Frames until `done` holds, at most `limit`; false when it never did.
    template <class F>
    bool RunUntil(F done, int limit = 600) {
        // The condition is tested before each frame, so no frame runs if it already holds. The
        // default limit of 600 frames is 10 seconds of game time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        // Covers a condition that became true in the very last frame allowed.
        return done();
    }

    // Also true before a move has begun, so it shows that a move has finished only once some card
    // has left Idle.
    bool AllIdle() const { return cards_->IsAllStateType(Object::CardStateType::Idle); }

    // Every card at rest at its place in its pile, drawn at the pile's order.
    void ExpectAtRest() {
        for (int i = 0; i < cards_->GetCountOfCard(); ++i) {
            Object::Card* card = cards_->GetCardByIndex(i);
            // A failed ASSERT leaves this helper but not the calling test: the remaining cards go
            // unchecked and the test continues.
            ASSERT_NE(card->slot(), nullptr) << card->uniqueID();
            EXPECT_TRUE(card->IsCurrStateType(Object::CardStateType::Idle)) << card->uniqueID();
            EXPECT_EQ(card->offsetSortingOrder(), 0) << card->uniqueID();
            // The target is worked out from the pile as it is now, so a card left where an older
            // pile layout put it fails. Only x and y are compared.
            const engine::Vector3 want = card->slot()->GetCardPositionByCard(*card);
            const engine::Vector3 got = card->position();
            EXPECT_NEAR(got.x, want.x, 1e-4) << card->uniqueID();
            EXPECT_NEAR(got.y, want.y, 1e-4) << card->uniqueID();
        }
    }

    std::vector<int> PileUIDs(int slot_uid) const {
        std::vector<int> uids;
        // The uids keep the order of the pile's list, so comparing them checks the order as well
        // as the members.
        for (Object::Card* card : slots_->GetSlotByUniqueID(slot_uid)->GetCardListAll()) uids.push_back(card->uniqueID());
        return uids;
    }

    // The trace: one line per card command and per sound, with the frame it happened in relative to
    // the frame Mark() was called in.
    void Mark() {
        // Whatever happens later in this same frame is written as f0. Both sources are cleared
        // together, so neither keeps an entry from before the base.
        base_frame_ = frame();
        trace_.clear();
        recorder_.ClearEvents();
    }
    std::string Trace() {
        // Works on a copy, so Trace can be called again without sound lines piling up in trace_.
        std::vector<std::string> lines = trace_;
        for (const auto& event : recorder_.events()) {
            if (event.op != engine::AudioOp::OneShot) continue;
            // Events older than the base were cleared by Mark, so this unsigned subtraction cannot
            // wrap: frame 130 with base 120 gives f10.
            lines.push_back("f" + std::to_string(event.frame - base_frame_) + " sound " + event.clip);
        }
        // Sorts by the number after the "f", because plain text order would put f10 before f2. The
        // sort is stable, so within one frame the card lines stay ahead of the sounds and each
        // group keeps its own order.
        std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a.substr(1)) < std::stoi(b.substr(1));
        });
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        return text;
    }
    // Trace reads the number back from this prefix, so a line added in any other form would break
    // its sort.
    void Note(const std::string& what) { trace_.push_back("f" + std::to_string(frame() - base_frame_) + " " + what); }

    // Turns a card's state change into one trace line by reading the values out of the state
    // object. For example, uid 5 moving to a pile after 0.1 for 0.25 with its order kept gives "5
    // MoveToSlot d=0.1000 t=0.2500 k=1 o=0", and Note puts the frame in front.
    void OnState(Object::Card& card, Object::CardStateType type) {
        using namespace Object::CardState;
        auto* impl = static_cast<Object::CardImpl*>(&card);
        // If the card has no object or no state machine, state stays null, every dynamic_cast
        // below yields null, and the function returns without a line.
        auto* machine = impl->cardObject() ? impl->cardObject()->stateMachine() : nullptr;
        auto* state = machine ? machine->GetState(static_cast<int>(type)) : nullptr;
        char buffer[160];
        const int uid = card.uniqueID();
        const int offset = card.offsetSortingOrder();
        if (auto* s = dynamic_cast<MoveToSlotState*>(state)) {
            std::snprintf(buffer, sizeof buffer, "%d MoveToSlot d=%.4f t=%.4f k=%d o=%d", uid, s->delay(), s->time(),
                          s->keepOrder(), offset);
        } else if (auto* s = dynamic_cast<MoveToPositionState*>(state)) {
            std::snprintf(buffer, sizeof buffer, "%d MoveToPosition d=%.4f t=%.4f k=%d o=%d", uid, s->delay(), s->time(),
                          s->keepOrder(), offset);
        } else if (auto* s = dynamic_cast<DeployState*>(state)) {
            // Two durations are printed here, the move and the turn; Undeploy does the same with
            // its closing time.
            std::snprintf(buffer, sizeof buffer, "%d Deploy d=%.4f t=%.4f/%.4f k=%d o=%d", uid, s->delay(), s->moveTime(),
                          s->openTime(), s->keepOrder(), offset);
        } else if (auto* s = dynamic_cast<UndeployState*>(state)) {
            std::snprintf(buffer, sizeof buffer, "%d Undeploy d=%.4f t=%.4f/%.4f k=%d o=%d", uid, s->delay(),
                          s->moveTime(), s->closeTime(), s->keepOrder(), offset);
        } else if (auto* s = dynamic_cast<OpenState*>(state)) {
            std::snprintf(buffer, sizeof buffer, "%d Open d=%.4f t=%.4f", uid, s->delay(), s->time());
        } else if (auto* s = dynamic_cast<CloseState*>(state)) {
            std::snprintf(buffer, sizeof buffer, "%d Close d=%.4f t=%.4f", uid, s->delay(), s->time());
        } else {
            return;  // Idle and the states no action uses
        }
        Note(buffer);
    }

    // Members are destroyed in reverse order, so world_ goes before the tables, tweens, resources
    // and recorder that its components use. Keep it declared after them.
    engine::AudioRecorder recorder_;
    engine::Resources resources_;
    engine::TweenManager tweens_;
    Data::DefinitionDataManager definitions_;
    Info::GameInfoManager history_registry_;
    engine::World world_;
    // These pointers do not own anything: the objects belong to world_ and are not to be used
    // after its TearDown.
    engine::Scene* scene_ = nullptr;
    Object::CardManager* cards_ = nullptr;
    Object::SlotManager* slots_ = nullptr;
    CardActionSystem* system_ = nullptr;
    Spider::CardAction_MoveCardImpl* move_ = nullptr;
    Spider::CardAction_OpenDeckImpl* deal_ = nullptr;
    // Stays 0 until Mark is called, so lines noted before that carry the absolute frame number.
    uint64_t base_frame_ = 0;
    std::vector<std::string> trace_;
};

}  // namespace Client::Rule::Testing
