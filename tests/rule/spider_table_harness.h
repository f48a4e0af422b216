/*
 * Runs a whole Spider game without a window and lets a test play it through taps, drags and the
 * undo button. The constructor builds the scene, table, rule and agents; StartGame() then picks
 * suits and seed, re-initialises the table and starts the rule. Each engine step lets
 * GamePlayTicker advance the managers, and pointer events reach the pickers through Route(). A
 * test normally makes a gesture, calls settle() until nothing moves, and then calls
 * assert_consistent() to compare the table with the logic engine's own state.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/invoker_manager.h"
#include "core/base/resolution.h"
#include "core/data/definition_data_manager.h"
#include "core/info/option_infos.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "logic/logic_manager.h"
#include "records/theme_info_managers.h"
#include "scenes/game/game_scene_builder.h"
#include "rule/card_action_system.h"
#include "rule/card_attach_checker_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/card_auto_move_checker_manager.h"
#include "rule/card_drag_controller.h"
#include "rule/card_link_checker_manager.h"
#include "rule/card_picker.h"
#include "rule/event_agent.h"
#include "rule/game_rule_manager.h"
#include "rule/logic_agent.h"
#include "rule/protocol/slot_data.h"
#include "rule/slot_picker.h"
#include "rule/spider/card_action_move_card.h"
#include "rule/spider/card_action_open_deck.h"
#include "rule/spider/game_rule_spider.h"
#include "rule/spider/move_card_state.h"
#include "rule/spider/open_deck_state.h"
#include "rule/spider/ready_state.h"
#include "rule/spider/result_state.h"
#include "rule/spider/retry_state.h"
#include "rule/spider/undo_state.h"
#include "rule/spider/wait_input_state.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_play_info.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"

namespace Client::Rule::Testing {

using Spider::GameRule_Spider;
using Spider::RuleStateType;

// The game-play tick in the scene's order; the rule manager ticks last.
class GamePlayTicker : public engine::Component {
public:
    // Setting this to false stops the table, input and rule managers while the engine itself can
    // still be stepped.
    bool enabled_tick = true;

protected:
    void Update() override {
        if (!enabled_tick) return;
        Object::CardManager::instance()->MoveFrame();
        Object::SlotManager::instance()->MoveFrame();
        Object::SlotGroupManager::instance()->MoveFrame();
        SlotPicker::instance()->MoveFrame();
        CardPicker::instance()->MoveFrame();
        CardDragController::instance()->MoveFrame();
        CardActionSystem::instance()->MoveFrame();
        CardLinkCheckerManager::instance()->MoveFrame();
        CardAttachCheckerManager::instance()->MoveFrame();
        CardAttachHinterManager::instance()->MoveFrame();
        CardAutoMoveCheckerManager::instance()->MoveFrame();
        // The agent is created after the ticker and is reset in the harness's destructor, so it
        // alone is checked for null here. The other managers must exist whenever a tick runs.
        if (LogicAgent* agent = LogicAgent::instance()) agent->MoveFrame();
        GameRuleManager::instance()->MoveFrame();
    }
};

// A headless Spider game scene: the real engine, logic engine, table, rule and input, with the
// scene's duties (init and tick order, the disable hook, input routed to the pickers) done here.
// Gestures are injected as pointer events; settle() steps until the table is at rest.
class SpiderTableHarness {
public:
    static constexpr int kScreenWidth = 720;
    static constexpr int kScreenHeight = 1280;

    // Initialisation order matters here: graphics_ takes the engine and resources of h_, so h_ has
    // to be declared before it.
    SpiderTableHarness() : h_(Config()), graphics_(std::make_unique<engine::Graphics>(h_.engine(), h_.resources())) {
        engine::World& world = h_.world();
        scene_ = &world.CreateScene("game");
        world.SetActiveScene(scene_);
        definitions_.Init();
        definitions_.Load();
        // The default card faces and backs, as a first run's player records select them.
        front_skins_.InitInstance();
        front_skins_.Init();
        front_skins_.DefaultSetting();
        back_skins_.InitInstance();
        back_skins_.Init();
        back_skins_.DefaultSetting();
        game_infos_.Init();
        spider_option_.InitInstance();
        spider_option_.DefaultSetting();
        base_option_.InitInstance();
        base_option_.DefaultSetting();

        engine::Object* eye = world.CreateObjectIn(*scene_, "Camera");
        eye->SetTag(engine::Camera::kMainTag);
        camera_ = eye->AddComponent<engine::Camera>();
        // Half the view height in world units: 1280 / 200 is 6.4, so the full 12.8 units cover
        // 1280 pixels at 100 pixels per unit. AimAt() relies on the same scale.
        camera_->SetOrthographicSize(kScreenHeight / 200.f);
        resolution_ = world.CreateObjectIn(*scene_, "Resolution")->AddComponent<Base::Resolution>();
        resolution_->SetDesignResolution(static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight));
        resolution_->SetPixelsPerUnit(100.f);
        resolution_->SetTargetCamera(camera_);

        // The table as the game scene builds it.
        table_ = Scene::Game::GameSceneBuilder::BuildTable(world, *scene_, Timings());
        // Plain shortcuts into table_. The harness calls UnInit() on some of them but deletes
        // none.
        cards_ = table_.cards;
        slots_ = table_.slots;
        groups_ = table_.groups;
        card_picker_ = table_.card_picker;
        slot_picker_ = table_.slot_picker;
        drag_ = table_.drag;
        actions_ = table_.actions;
        links_ = table_.links;
        attach_ = table_.attach;
        hints_ = table_.hints;
        auto_moves_ = table_.auto_moves;
        rule_manager_ = table_.rule_manager;
        rule_ = table_.rule;
        ready_ = table_.ready;
        // Added after BuildTable(), so the managers it ticks already exist when its first update
        // comes.
        ticker_ = world.CreateObjectIn(*scene_, "GamePlay")->AddComponent<GamePlayTicker>();

        agent_ = std::make_unique<LogicAgent>();
        events_ = std::make_unique<EventAgent>();

        // This handler and the next two capture `this`, so the harness must stay at one address
        // while they are connected. It cannot be copied or moved, which keeps that true.
        h_.input().onPointer.Add([this](const engine::PointerEvent& e) { Route(e); });
        // Gives the disable hook the reverse index of the deepest card that still belongs to the
        // pile's linked run; assert_consistent() checks the enabled cards against the same number.
        slots_->onDisableReverseIndex.Add([this](int slot_uid) { return links_->GetReverseIndexOfLinkedCard(slot_uid); });
        rule_manager_->onGameEnd.Add([this](bool clear) { game_ends_.push_back(clear); });

        // The handlers are connected before the rule manager is initialised, so no event from here
        // on is missed.
        rule_manager_->Init();
        rule_manager_->ActiveGameRule(Data::Definition::GameType::Spider);
        h_.Step();  // start phase: components awake and started
    }

    ~SpiderTableHarness() {
        // The rule stops first, then the systems acting on cards, then the table itself.
        // FreeDestroyed() follows while the agents, graphics, infos and definitions still exist,
        // and those are taken down after it, with the definitions last.
        rule_manager_->UnInit();
        actions_->UnInit();
        drag_->UnInit();
        groups_->UnInit();
        cards_->UnInit();
        slots_->UnInit();
        h_.world().FreeDestroyed();
        agent_.reset();
        events_.reset();
        graphics_.reset();
        base_option_.UnInitInstance();
        spider_option_.UnInitInstance();
        game_infos_.UnInit();
        back_skins_.UnInit();
        back_skins_.UnInitInstance();
        front_skins_.UnInit();
        front_skins_.UnInitInstance();
        definitions_.UnInit();
    }

    // The timings the game ships, read as the game scene reads them.
    static Data::CardSeqTimeData Timings() { return Data::CardSeqTimeData::Load(); }

    // The scene's deal preparation: every registry re-initialised, then the rule started.
    void StartGame(int seed, int suits) {
        using Data::Definition::SpiderSuitType;
        // Any count other than 4 or 2 selects one suit.
        spider_option_.SetSpirderSuitType(suits == 4 ? SpiderSuitType::Suit_4
                                          : suits == 2 ? SpiderSuitType::Suit_2
                                                       : SpiderSuitType::Suit_1);
        rule_->ChangeModeTyoe(Info::Game::GameModeType::Normal);
        rule_->SelectGameSeed(seed);
        ReInitTable();
        // No frame is stepped here, so the deal has yet to play out when this returns; call
        // settle() before the first gesture.
        rule_manager_->StartGame();
    }

    // Every card animation's timings, from the next deal on.
    void SetTimings(const Data::CardSeqTimeData& timings) { table_.SetCardSeqTimeData(timings); }

    // Clears the table for a new deal. The groups get UnInit() and Init() instead of ReInit(), as
    // in SpiderRulesTest. The four rule registries are only initialised: no Spider type is
    // activated at this point.
    void ReInitTable() {
        cards_->ReInit();
        slots_->ReInit();
        groups_->UnInit();
        groups_->Init();
        card_picker_->ReInit();
        slot_picker_->ReInit();
        drag_->ReInit();
        actions_->ReInit();
        links_->Init();
        attach_->Init();
        hints_->Init();
        auto_moves_->Init();
    }

    // --- gestures -----------------------------------------------------------------------------

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        return camera_->WorldToScreenPoint(world, {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
    }

    // A point on the card's visible strip: the part not covered by the card above it.
    engine::Vector2 AimAt(const Object::Card& card) const {
        // A card without a pile falls back to a size of 64 by 89 pixels.
        const Object::Slot* slot = card.slot();
        const engine::Vector2 size = slot ? slot->slotSize() : engine::Vector2{64.f, 89.f};
        // Pixels to world units and then halved: 89 / 200 is 0.445.
        const float half_height = size.y / 200.f;
        engine::Vector3 at = card.position();
        const Object::Card* above = slot ? slot->GetCardOfNext(card) : nullptr;
        // Aims halfway between this card's top edge and the top edge of the next card, which lies
        // lower on the screen. With a half height of 0.445, a card at y 1.0 under one at 0.7 has
        // edges at 1.445 and 1.145, so the aim is y 1.295. The last card of a pile is aimed at its
        // centre.
        if (above) {
            const float top = at.y + half_height;
            const float covered_from = above->position().y + half_height;
            at.y = (top + covered_from) / 2.f;
        }
        return ScreenOf(at);
    }

    // A pile is aimed at through its last card; an empty pile has none, so its own position is
    // used.
    engine::Vector2 AimAt(const Object::Slot& slot) const {
        if (const Object::Card* top = slot.GetCardAtLast()) return AimAt(*top);
        return ScreenOf(slot.position());
    }

    // The aim is worked out once, before the gesture, from where the card is now. A card still in
    // motion may have left that point, so settle first.
    void tap(const Object::Card& card) { h_.Tap(AimAt(card)); }
    void tap(const Object::Slot& slot) { h_.Tap(AimAt(slot)); }

    // Down on the card, `steps` moves of a frame each, up over the target pile's top card.
    void drag(const Object::Card& card, const Object::Slot& target, int steps = 6) {
        // Both points are fixed before the press, so the drop goes to where the target's last card
        // lay when the drag began.
        h_.Drag(AimAt(card), AimAt(target), steps);
    }

    // The scene's undo button: acts only while the rule says it may.
    bool undo_button() {
        auto* history = Info::GameInfo<Info::Game::CardActionInfoManager>::instance();
        // Returns false without asking the rule when there is no history or nothing to undo;
        // otherwise the answer is that of UndoGame().
        if (!history || !history->IsUndoable()) return false;
        return rule_manager_->UndoGame();
    }

    // --- settling -----------------------------------------------------------------------------

    bool AtRest() const {
        // Result counts as rest as well as WaitInput, because a finished game does not go back to
        // waiting for input by itself within a settle.
        if (!rule_->IsCurrentState(RuleStateType::WaitInput) && !rule_->IsCurrentState(RuleStateType::Result)) return false;
        // A state change already queued would start moving things in a later frame, so the current
        // state alone is not enough.
        if (rule_->HasNextState() || ready_->isAnimating()) return false;
        for (int i = 0; i < cards_->GetCountOfCard(); ++i) {
            if (!cards_->GetCardByIndex(i)->IsCurrStateType(Object::CardStateType::Idle)) return false;
        }
        const engine::TweenManager* tweens = engine::TweenManager::Current();
        // Tweens are checked apart from card states, since something other than a card may still
        // be animating. Having no tween manager counts as no tweens.
        return !tweens || tweens->liveCount() == 0;
    }

    // Steps until the table is at rest; false after `max_frames`.
    bool settle(int max_frames = 240) {
        for (int i = 0; i < max_frames; ++i) {
            // Steps before it checks, so a table that still looks at rest gets a frame in which a
            // request just made, such as an undo, can take effect.
            h_.Step();
            if (AtRest()) return true;
        }
        return false;
    }

    // --- engine truth -------------------------------------------------------------------------

    static PJ::Logic::LogicManager& logic() { return PJ::Logic::LogicManager::Instance(); }

    // Null when there is no play info manager, so callers check it before use.
    Info::Game::GamePlayInfo* record() const {
        auto* plays = Info::GameInfo<Info::Game::GamePlayInfoManager>::instance();
        return plays ? plays->currGamePlayInfo() : nullptr;
    }
    Info::Game::CardActionInfoManagerImpl* history() const {
        // The cast gives null both when no manager is registered and when the registered one is of
        // another class; assert_consistent() fails on either.
        return dynamic_cast<Info::Game::CardActionInfoManagerImpl*>(
            Info::GameInfo<Info::Game::CardActionInfoManager>::instance());
    }

    // A1, A2 and A4: the table against the engine's state text, the history, and cards at rest.
    void assert_consistent(const std::string& where) const {
        // Adds the caller's label to each failure below. A failed ASSERT only leaves this method,
        // so the calling test goes on unless it checks for fatal failures itself.
        SCOPED_TRACE(where);
        // Taken once and used both for parsing and for the comparison with the saved record, so
        // both look at the same moment.
        const std::string text = logic().ToInfo();
        const auto state = nlohmann::json::parse(text);
        int piles_seen = 0;
        int cards_seen = 0;
        for (const char* key : {"SlotPlay", "SlotDeck", "SlotTrash"}) {
            ASSERT_TRUE(state.contains(key)) << key;
            for (const auto& pile_json : state[key]) {
                Protocol::SlotData pile;
                pile.LoadFromJsonData(&pile_json);
                const Object::Slot* slot = slots_->GetSlotByUniqueID(pile.slotUID);
                ASSERT_NE(slot, nullptr) << key << " pile " << pile.slotUID;
                // A pile without a card list is treated as having no cards, so the table's pile
                // must then be empty too.
                const auto& cards = Protocol::ListOrEmpty(pile.cardDataList);
                ASSERT_EQ(slot->GetCountOfCard(), static_cast<int>(cards.size())) << key << " pile " << pile.slotUID;
                for (size_t i = 0; i < cards.size(); ++i) {
                    const Object::Card* card = slot->GetCardByIndex(static_cast<int>(i));
                    ASSERT_EQ(card->uniqueID(), cards[i].first.cardUID) << key << " pile " << pile.slotUID << " #" << i;
                    ASSERT_EQ(card->isOpened(), cards[i].first.cardFront) << "card " << card->uniqueID();
                    const auto* impl = static_cast<const Object::CardImpl*>(card);
                    // The face drawn is checked apart from the card's own open flag, because the
                    // two are held by different objects and could drift apart. The cast requires
                    // the table's cards to be CardImpl.
                    ASSERT_EQ(impl->cardObject()->isOpenedSkin(), cards[i].first.cardFront) << "face of " << card->uniqueID();
                    ASSERT_TRUE(card->isShow()) << "card " << card->uniqueID();
                    ASSERT_TRUE(card->IsCurrStateType(Object::CardStateType::Idle)) << "card " << card->uniqueID();
                    ASSERT_EQ(card->offsetSortingOrder(), 0) << "card " << card->uniqueID();
                    // The pile says where the card belongs; x and y must agree within 0.0001.
                    // Depth is not compared.
                    const engine::Vector3 at = slot->GetCardPositionByCard(*card);
                    const engine::Vector3 is = card->position();
                    ASSERT_NEAR(is.x, at.x, 1e-4) << "card " << card->uniqueID();
                    ASSERT_NEAR(is.y, at.y, 1e-4) << "card " << card->uniqueID();
                }
                if (slot->slotGroupType() == Object::SlotGroupType::Play && slot->GetCountOfCard() > 0) {
                    // The run is a reverse index, not a count. In a pile of five with run 2,
                    // reverse indexes 0, 1 and 2 must be enabled and 3 and 4 disabled. Empty piles
                    // have no run and are skipped.
                    const int run = links_->GetReverseIndexOfLinkedCard(slot->uniqueID());
                    for (int r = 0; r < slot->GetCountOfCard(); ++r) {
                        const bool enabled = !slot->GetCardByReverseIndex(r)->isDisable();
                        ASSERT_EQ(enabled, r <= run) << "pile " << slot->uniqueID() << " reverse " << r;
                    }
                }
                ++piles_seen;
                cards_seen += static_cast<int>(cards.size());
            }
        }
        // The loop visits only piles the engine lists, so this count catches extra piles on the
        // table.
        ASSERT_EQ(piles_seen, slots_->GetCountOfSlot());
        ASSERT_EQ(cards_seen, 104);
        // Together with the count before it, this shows that no card exists outside the piles.
        ASSERT_EQ(cards_->GetCountOfCard(), 104);
        // A2: history sizes and the saved engine text.
        ASSERT_NE(history(), nullptr);
        // Three numbers have to agree: the table history's redoCount(), the engine's UndoCount()
        // and the length of "Commands" in the state text.
        ASSERT_EQ(static_cast<int>(history()->redoCount()), logic().UndoCount());
        ASSERT_EQ(static_cast<int>(state["Commands"].size()), logic().UndoCount());
        ASSERT_NE(record(), nullptr);
        // An exact text match, so the record must have been saved after the engine's last change.
        ASSERT_EQ(record()->gamePlayData(), text);
        // A3 as far as the engine goes: the record follows its numbers.
        ASSERT_EQ(record()->score(), state["Info"]["Score"].get<int>());
        ASSERT_EQ(record()->moveCount(), state["Info"]["Move"].get<int>());
        // A5: nothing held.
        ASSERT_FALSE(drag_->isKeyCard());
        // Zero stands for no target pile, so a move still in progress fails here.
        ASSERT_EQ(Spider::MoveCardState::instance()->targetSlotUID(), 0);
    }

    Object::Slot* PlayPile(int index) const {
        return groups_->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Play)->GetSlotByIndex(index);
    }
    Object::Slot* StockPile() const {
        const Object::SlotGroup* deck = groups_->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Deck);
        // Searches from the last pile down and returns the first that still has cards: if piles 3
        // and 4 of five are empty, it is pile 2. With the whole stock used up it gives pile 0, so
        // there is still something to tap; null means the group has no piles.
        for (int i = deck->GetCountOfSlot() - 1; i >= 0; --i) {
            if (!deck->GetSlotByIndex(i)->IsEmptySlot()) return deck->GetSlotByIndex(i);
        }
        return deck->GetCountOfSlot() > 0 ? deck->GetSlotByIndex(0) : nullptr;
    }
    int StockCount() const {
        // Counts cards, not piles.
        return static_cast<int>(groups_->GetCardListBySlotGroupType(Object::SlotGroupType::Deck).size());
    }
    int FoundationCardCount() const {
        int count = 0;
        // Null entries are left out here, whereas StockCount() takes the size of the list as it
        // is.
        for (Object::Card* card : groups_->GetCardListBySlotGroupType(Object::SlotGroupType::Trash)) count += card ? 1 : 0;
        return count;
    }

    // Being declared first, it is built before the members below and destroyed after them.
    engine::headless::Harness h_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::Scene* scene_ = nullptr;
    Data::DefinitionDataManager definitions_;
    Info::User::CardFrontSkinInfoManagerImpl front_skins_;
    Info::User::CardBackSkinInfoManagerImpl back_skins_;
    Info::GameInfoManager game_infos_;
    Info::SpiderOptionInfoImpl spider_option_;
    Info::BaseGameOptionInfoImpl base_option_;
    Scene::Game::GameTable table_;
    engine::Camera* camera_ = nullptr;
    Base::Resolution* resolution_ = nullptr;
    Object::CardManager* cards_ = nullptr;
    Object::SlotManager* slots_ = nullptr;
    Object::SlotGroupManager* groups_ = nullptr;
    CardPicker* card_picker_ = nullptr;
    SlotPicker* slot_picker_ = nullptr;
    CardDragController* drag_ = nullptr;
    CardActionSystem* actions_ = nullptr;
    CardLinkCheckerManager* links_ = nullptr;
    CardAttachCheckerManager* attach_ = nullptr;
    CardAttachHinterManager* hints_ = nullptr;
    CardAutoMoveCheckerManager* auto_moves_ = nullptr;
    GameRuleManager* rule_manager_ = nullptr;
    GameRule_Spider* rule_ = nullptr;
    Spider::ReadyState* ready_ = nullptr;
    GamePlayTicker* ticker_ = nullptr;
    std::unique_ptr<LogicAgent> agent_;
    std::unique_ptr<EventAgent> events_;
    // One entry for each game end, holding the flag the event passed. StartGame() does not clear
    // it, so entries add up over several games.
    std::vector<bool> game_ends_;

private:
    // Static, because it runs while h_ is being initialised, before the other members exist.
    static engine::headless::Harness::Config Config() {
        engine::headless::Harness::Config config;
        config.width = kScreenWidth;
        config.height = kScreenHeight;
        config.trace_updates = false;
        config.resources_root = SPIDER_RESOURCE_DIR;
        return config;
    }

    void Route(const engine::PointerEvent& e) {
        switch (e.type) {
            case engine::PointerEvent::Type::Down:
                card_picker_->InputTouchDown();
                // Both pickers receive each press and release, the card picker first.
                slot_picker_->InputTouchDown();
                break;
            case engine::PointerEvent::Type::Move:
            // Neither picker is told about moves or wheel turns.
            case engine::PointerEvent::Type::Wheel: break;
            case engine::PointerEvent::Type::Up:
                // A cancelled pointer also arrives as an Up event, so the flag decides whether the
                // pickers see a cancel or a release.
                if (e.cancelled) {
                    card_picker_->InputTouchCancel();
                    slot_picker_->InputTouchCancel();
                } else {
                    card_picker_->InputTouchUp();
                    slot_picker_->InputTouchUp();
                }
                break;
        }
    }
};

}  // namespace Client::Rule::Testing
