/*
 * Builds the object tree that carries a card's states: a holder under the card root with the state
 * machine on it, and below the holder one child object per state with that state's component.
 * Build sets no owner on the states; until SetOwner has been called, their entries find no card to
 * act on.
 */
#include "table/card_state/card_state_template.h"

#include "core/base/mono_state_machine.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/card_state/close_move_to_slot_state.h"
#include "table/card_state/close_state.h"
#include "table/card_state/deploy_state.h"
#include "table/card_state/idle_state.h"
#include "table/card_state/move_path_state.h"
#include "table/card_state/move_to_position_state.h"
#include "table/card_state/move_to_slot_state.h"
#include "table/card_state/notify_state.h"
#include "table/card_state/open_move_to_slot_state.h"
#include "table/card_state/open_state.h"
#include "table/card_state/reposition_state.h"
#include "table/card_state/restore_state.h"
#include "table/card_state/undeploy_state.h"

namespace Client::Object::CardState {

namespace {

template <class T>
void AddState(engine::Object& holder, const char* name) {
    // The child is created in the holder's own world. If that fails, the state is skipped and
    // Build still returns the machine.
    engine::Object* child = holder.world().CreateObject(name, &holder);
    if (child) child->AddComponent<T>();
}

}  // namespace

Client::Base::MonoStateMachine* CardStateTemplate::Build(engine::Object& card_root) {
    engine::Object* holder = card_root.world().CreateObject(kObjectName, &card_root);
    // Without a holder there is nowhere to put the machine, so the caller must be ready for null.
    if (!holder) return nullptr;
    auto* machine = holder->AddComponent<Client::Base::MonoStateMachine>();
    // The children follow the order of CardStateType, one for each enumerator; a new state needs
    // an entry there and a line here.
    AddState<IdleState>(*holder, "Idle");
    AddState<RestoreState>(*holder, "Restore");
    AddState<DeployState>(*holder, "Deploy");
    AddState<UndeployState>(*holder, "Undeploy");
    AddState<OpenState>(*holder, "Open");
    AddState<CloseState>(*holder, "Close");
    AddState<MoveToSlotState>(*holder, "MoveToSlot");
    AddState<MoveToPositionState>(*holder, "MoveToPosition");
    AddState<OpenMoveToSlotState>(*holder, "OpenMoveToSlot");
    AddState<CloseMoveToSlotState>(*holder, "CloseMoveToSlot");
    AddState<MovePathState>(*holder, "MovePath");
    AddState<NotifyState>(*holder, "Notify");
    AddState<RepositionState>(*holder, "Reposition");
    return machine;
}

}  // namespace Client::Object::CardState
