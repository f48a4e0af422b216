/*
 * Flies one card along the win path. Entry shows the card face up at normal scale, then builds a
 * tween sequence: a short move to the path's start, a callback that begins the fade, and the path
 * itself. The sequence's handle stays in seq_, so that leaving or a new entry can end the flight.
 */
#include "table/card_state/move_path_state.h"

#include "core/base/game_sound_manager.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/card_object.h"
#include "table/card_skin_object.h"

namespace Client::Object::CardState {

bool MovePathState::isRunning() const {
    const engine::TweenManager* tweens = engine::TweenManager::Current();
    return tweens && tweens->IsAlive(seq_);
}

// The handle is cleared even when there is no tween manager.
void MovePathState::Stop() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(seq_);
    seq_ = {};
}

void MovePathState::StateEnter() {
    BeginRun();
    Stop();
    CardObject* o = owner();
    const CardManager* cards = CardManager::instance();
    const CardWinPath* win = cards ? cards->winPath() : nullptr;
    // Without a path the card stays where it is, in this state.
    if (!o || !win) return;
    SetOffset(1000);
    o->SetOpenCard(true);
    // A flip or move left over from an earlier state would compete with the flight for the card's
    // face and position.
    o->StopFlip();
    o->StopMove();
    o->SetLocalScale({1.f, 1.f, 1.f});
    o->ShowFace(true);
    o->RefreshBgColor();
    if (auto* sounds = Client::Base::GameSoundManager::instance()) sounds->PlayFXSound(kSoundKey);
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        // Nothing can animate here, so the card jumps straight to the start of the path.
        o->SetPosition(win->start);
        return;
    }
    const engine::Ref<engine::Object> me(&o->object());
    // Copied, so that the callback does not need the win path to be still there when it runs.
    const float fade_start = win->fade_start_time;
    const float fade_time = win->fade_time;
    engine::Tween seq = tweens->Sequence();
    seq.Append(tweens->Move(me, win->start, kApproachTime));
    // Runs once the approach is over, kApproachTime into the sequence, and not at entry.
    seq.AppendCallback(Guard([this, fade_start, fade_time] {
        if (CardObject* card_object = owner()) card_object->FadeOut(fade_start, fade_time);
    }));
    seq.Append(tweens->Path(me, win->path));
    seq_ = seq.handle();
}

void MovePathState::StateLeave() {
    Stop();
    // The faces come back whatever point the fade had reached.
    if (CardObject* o = owner()) {
        if (CardSkinObject* skin = o->cardSkinObject()) skin->ResetFade();
    }
}

}  // namespace Client::Object::CardState
