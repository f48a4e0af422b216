/*
 * Builds the game scene's object tree in code and wires its components together. Build sets the
 * resolution, then makes the table, then the game manager with two state machines: an outer one
 * for title and game play, and an inner one for ready, play and result. BuildTable makes the
 * registries, the card actions and the spider rule, which has a state machine of its own.
 * Throughout, children are created before the lists that name them, and a machine gets its states
 * before its owner gets the machine. Register defers all this to a scene loader callback.
 */
#include "scenes/game/game_scene_builder.h"

#include <vector>

#include "core/base/invoker_manager.h"
#include "core/base/mono_state_machine.h"
#include "engine/object.h"
#include "engine/world.h"
#include "rule/card_action_system.h"
#include "rule/card_attach_checker_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/card_auto_move_checker_manager.h"
#include "rule/card_drag_controller.h"
#include "rule/card_link_checker_manager.h"
#include "rule/card_picker.h"
#include "rule/game_rule_manager.h"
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
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/game_title_state.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "scenes/game/fsm/play/play_state.h"
#include "scenes/game/fsm/play/ready_state.h"
#include "scenes/game/fsm/play/result_state.h"
#include "scenes/game/game_fsm.h"
#include "scenes/game/game_manager.h"
#include "table/card_manager.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"

namespace Client::Scene::Game {

// Hands the timings to the rule's ready state and to the actions that use them. A table without a
// ready state or an action system is accepted, and actions of other types are left untouched.
void GameTable::SetCardSeqTimeData(const Data::CardSeqTimeData& timings) const {
    if (ready) ready->SetCardSeqTimeData(timings);
    if (!actions) return;
    for (Rule::CardActionImpl* action : actions->cardActionList()) {
        if (auto* move = dynamic_cast<Rule::Spider::CardAction_MoveCardImpl*>(action)) move->SetCardSeqTimeData(timings);
        if (auto* deal = dynamic_cast<Rule::Spider::CardAction_OpenDeckImpl*>(action)) deal->SetCardSeqTimeData(timings);
    }
}

// Creates the table's objects and returns pointers to the parts a caller may want to reach; the
// components themselves belong to the objects in the scene.
GameTable GameSceneBuilder::BuildTable(engine::World& world, engine::Scene& scene, const Data::CardSeqTimeData& timings) {
    GameTable t;
    engine::Object* root = world.CreateObjectIn(scene, "GameRoot");
    root->SetTag("GameRoot");
    engine::Object* registries = world.CreateObjectIn(scene, "Registries");
    registries->AddComponent<Base::InvokerManager>();
    t.cards = registries->AddComponent<Object::CardManager>();
    t.slots = registries->AddComponent<Object::SlotManager>();
    t.groups = registries->AddComponent<Object::SlotGroupManager>();
    t.card_picker = registries->AddComponent<Rule::CardPicker>();
    t.slot_picker = registries->AddComponent<Rule::SlotPicker>();
    t.drag = registries->AddComponent<Rule::CardDragController>();
    // The actions sit on child objects of their own, below the one that carries the action system.
    engine::Object* actions_object = world.CreateObject("CardActions", registries);
    t.actions = actions_object->AddComponent<Rule::CardActionSystem>();
    world.CreateObject("MoveCard", actions_object)->AddComponent<Rule::Spider::CardAction_MoveCardImpl>();
    world.CreateObject("OpenDeck", actions_object)->AddComponent<Rule::Spider::CardAction_OpenDeckImpl>();
    // Must follow the creation of both actions and come before the timings are handed out, because
    // those reach the actions through cardActionList().
    t.actions->CollectCardActions();
    t.links = registries->AddComponent<Rule::CardLinkCheckerManager>();
    t.attach = registries->AddComponent<Rule::CardAttachCheckerManager>();
    t.hints = registries->AddComponent<Rule::CardAttachHinterManager>();
    t.auto_moves = registries->AddComponent<Rule::CardAutoMoveCheckerManager>();

    engine::Object* manager_object = world.CreateObjectIn(scene, "GameRuleManager");
    t.rule_manager = manager_object->AddComponent<Rule::GameRuleManager>();
    engine::Object* rule_object = world.CreateObject("GameRule_Spider", manager_object);
    t.rule = rule_object->AddComponent<Rule::Spider::GameRule_Spider>();
    engine::Object* machine_object = world.CreateObject("StateMachine", rule_object);
    auto* machine = machine_object->AddComponent<Base::MonoStateMachine>();
    // This is the spider rule's ready state, not the one of the play machine built in Build. It is
    // kept in the table because it takes the card timings.
    t.ready = world.CreateObject("Ready", machine_object)->AddComponent<Rule::Spider::ReadyState>();
    std::vector<Base::MonoStateMachine::StateRef> states{
        t.ready,
        world.CreateObject("WaitInput", machine_object)->AddComponent<Rule::Spider::WaitInputState>(),
        world.CreateObject("MoveCard", machine_object)->AddComponent<Rule::Spider::MoveCardState>(),
        world.CreateObject("OpenDeck", machine_object)->AddComponent<Rule::Spider::OpenDeckState>(),
        world.CreateObject("Undo", machine_object)->AddComponent<Rule::Spider::UndoState>(),
        world.CreateObject("Retry", machine_object)->AddComponent<Rule::Spider::RetryState>(),
        world.CreateObject("Result", machine_object)->AddComponent<Rule::Spider::ResultState>(),
    };
    // The vector holds the rule's seven states with Ready first; a new state has to be created
    // under the machine and added to this list.
    machine->SetTempStateList(std::move(states));
    t.rule->SetStateMachine(machine);
    // The rule list has a single entry, and it is set only after that rule has its machine.
    t.rule_manager->SetRuleList({t.rule});
    // Done last, since it needs both t.ready and the collected actions; run earlier it would
    // quietly skip whichever was still null.
    t.SetCardSeqTimeData(timings);
    return t;
}

// Builds the whole scene from the given values. The table comes before the game manager, so the
// managers that the play states look up are already there.
void GameSceneBuilder::Build(engine::World& world, engine::Scene& scene, const GameSceneValues& values) {
    auto* resolution = world.CreateObjectIn(scene, "Resolution")->AddComponent<Base::Resolution>();
    resolution->SetDesignResolution(values.design_width, values.design_height);
    resolution->SetPixelsPerUnit(values.pixels_per_unit);
    resolution->SetAutoScaleType(values.scale_type);
    resolution->SetFixedOrientation(values.fixed_orientation);

    // Timings given in the values win; otherwise they are loaded. The returned table is not kept,
    // as the rest of Build needs none of its pointers.
    BuildTable(world, scene, values.card_seq_time_data ? *values.card_seq_time_data : Data::CardSeqTimeData::Load());

    engine::Object* manager_object = world.CreateObjectIn(scene, "GameManager");
    engine::Object* fsm_object = world.CreateObject("GameFSM", manager_object);
    auto* machine = fsm_object->AddComponent<Base::MonoStateMachine>();
    machine->SetUseMonoUpdate(values.use_mono_update);
    auto* title = world.CreateObject("GameTitleState", fsm_object)->AddComponent<FSM::GameTitleState>();
    // The title state gets its values before it joins the machine's list.
    title->SetValues(values.title);
    engine::Object* game_play_object = world.CreateObject("GamePlayState", fsm_object);
    auto* game_play = game_play_object->AddComponent<FSM::GamePlayState>();
    machine->SetTempStateList({title, game_play});
    // The typed GameFSM sits on the same object as the machine it wraps, and is given that machine
    // explicitly.
    auto* game_fsm = fsm_object->AddComponent<GameFSM>();
    game_fsm->SetStateMachine(machine);

    // Ticked only by the game-play state.
    engine::Object* play_object = world.CreateObject("PlayFSM", manager_object);
    auto* play_machine = play_object->AddComponent<Base::MonoStateMachine>();
    // Fixed to false, unlike the game machine, whose setting comes from the values.
    play_machine->SetUseMonoUpdate(false);
    play_machine->SetTempStateList({
        world.CreateObject("ReadyState", play_object)->AddComponent<FSM::Play::ReadyState>(),
        world.CreateObject("PlayState", play_object)->AddComponent<FSM::Play::PlayState>(),
        world.CreateObject("ResultState", play_object)->AddComponent<FSM::Play::ResultState>(),
    });
    // Same pattern as GameFSM above: the typed holder is added once the machine has its three
    // states.
    play_object->AddComponent<FSM::Play::PlayFSM>()->SetStateMachine(play_machine);

    // Added last, when both machines are complete. Without the game machine set here,
    // GameManager's Init, MoveFrame and UnInit would only log an error.
    manager_object->AddComponent<GameManager>()->SetGameFSM(game_fsm);
}

// The callback keeps its own copy of the values, because the loader may run it after the caller's
// object is gone.
void GameSceneBuilder::Register(Base::SceneLoader& loader, const GameSceneValues& values) {
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::Scene::Game
