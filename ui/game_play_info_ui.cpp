/*
 * Fills the top bar with the current game's moves, score and play time, and dresses its corners in
 * the selected background. Moves and score subscribe to the record manager and rewrite their text
 * when it reports a change, while the time is read anew each frame from a kept record pointer.
 * Init and UnInit must be paired around the time the bar is in use. In developer mode, taps on
 * score and time open a question that can act on the running game.
 */
#include "ui/game_play_info_ui.h"

#include "records/theme_info_managers.h"
#include "engine/component_registry.h"
#include "rule/spider/game_rule_spider.h"
#include "table/records/game_info.h"
#include "table/records/game_play_info.h"
#include "ui/message_box_ui.h"
#include "ui/play_info_format.h"
#include "ui/screen_queries.h"
#include "ui/selected_theme.h"

namespace Client::UI {

namespace {

using Info::Game::GamePlayInfo;
using Info::Game::GamePlayInfoManager;

GamePlayInfoManager* PlayInfos() { return Info::GameInfo<GamePlayInfoManager>::instance(); }

// Null both when there is no manager and when it has no current game, so callers test once.
GamePlayInfo* CurrentRecord() {
    GamePlayInfoManager* manager = PlayInfos();
    return manager ? manager->currGamePlayInfo() : nullptr;
}

void Apply(engine::LocalizedText* text, const PlayInfoText& value) {
    if (!text) return;
    // Parameters go in first, so the new values are in place by the time the term is set.
    for (const auto& [name, v] : value.params) text->SetParam(name, v);
    text->SetTerm(value.term);
}

// The two developer questions: literal texts, no button texts set.
void AskDeveloper(const std::string& message, std::function<void()> confirm, std::function<void()> cancel = {}) {
    MessageBoxUI* box = MessageBoxUI::instance();
    if (!box) return;
    // The handlers are added before the box is shown, so an answer finds them there. Without a box
    // the question is dropped and neither action runs.
    box->AddConfirmOnce(std::move(confirm));
    if (cancel) box->AddCancelOnce(std::move(cancel));
    box->Show(message, MessageBoxUI::MenuType::Ok_Cancel);
}

}  // namespace

void Game_PlayMoveInfoUI::DescribeFields(engine::ComponentTypeBuilder<Game_PlayMoveInfoUI>& type) {
    type.Reference("localize", &Game_PlayMoveInfoUI::localize_);
}

void Game_PlayMoveInfoUI::Init() {
    // The flag keeps a second Init from subscribing twice. If the manager is absent the flag stays
    // false, so a later Init can still subscribe.
    if (GamePlayInfoManager* manager = PlayInfos(); manager && !subscribed_) {
        manager->onUpdateMoveCount().Add(this, &Game_PlayMoveInfoUI::OnUpdateMoveCount);
        subscribed_ = true;
    }
    // The event only tells of later changes, so the present count is written here.
    Refresh();
}

void Game_PlayMoveInfoUI::UnInit() {
    if (GamePlayInfoManager* manager = PlayInfos(); manager && subscribed_) {
        manager->onUpdateMoveCount().Remove(this, &Game_PlayMoveInfoUI::OnUpdateMoveCount);
    }
    // Cleared even when the manager is gone, so the next Init subscribes afresh.
    subscribed_ = false;
}

void Game_PlayMoveInfoUI::Refresh() {
    // Without a record the old text stays.
    if (const GamePlayInfo* info = CurrentRecord()) Apply(localize_.get(), PlayInfoFormat::Moves(info->moveCount()));
}

void Game_PlayMoveInfoUI::OnUpdateMoveCount(GamePlayInfo* /*info*/) { Refresh(); }

void Game_PlayScoreInfoUI::DescribeFields(engine::ComponentTypeBuilder<Game_PlayScoreInfoUI>& type) {
    type.Reference("param_manager", &Game_PlayScoreInfoUI::param_manager_);
}

void Game_PlayScoreInfoUI::Init() {
    if (GamePlayInfoManager* manager = PlayInfos(); manager && !subscribed_) {
        manager->onUpdateScore().Add(this, &Game_PlayScoreInfoUI::OnUpdateScore);
        subscribed_ = true;
    }
    Refresh();
}

void Game_PlayScoreInfoUI::UnInit() {
    if (GamePlayInfoManager* manager = PlayInfos(); manager && subscribed_) {
        manager->onUpdateScore().Remove(this, &Game_PlayScoreInfoUI::OnUpdateScore);
    }
    subscribed_ = false;
}

void Game_PlayScoreInfoUI::Refresh() {
    const GamePlayInfo* info = CurrentRecord();
    engine::LocalizedText* text = param_manager_.get();
    if (!info || !text) return;
    // Only parameters are set; the term is left as it is, unlike in the move and time displays.
    for (const auto& [name, v] : PlayInfoFormat::Score(info->score())) text->SetParam(name, v);
}

void Game_PlayScoreInfoUI::OnUpdateScore(GamePlayInfo* /*info*/) { Refresh(); }

void Game_PlayScoreInfoUI::OnPointerClick(const engine::PointerEventData& /*event*/) {
    if (!ScreenQueries::Ask(ScreenQueries::Current().devMode)) return;
    // The rule is looked up when the question is confirmed, not when it is asked, because the game
    // may have ended in between.
    AskDeveloper("Do you want to clear game?", [] {
        if (auto* rule = Rule::Spider::GameRule_Spider::instance()) rule->ForceResult();
    });
}

void Game_PlayTimeInfoUI::DescribeFields(engine::ComponentTypeBuilder<Game_PlayTimeInfoUI>& type) {
    type.Reference("localize", &Game_PlayTimeInfoUI::localize_);
}

// Keeps a pointer it does not own. It must run again whenever the current record changes, or
// MoveFrame would go on reading the old one. With no record it becomes null and the text stops
// updating.
void Game_PlayTimeInfoUI::Refresh() { info_ = CurrentRecord(); }

void Game_PlayTimeInfoUI::MoveFrame() {
    if (!info_) return;
    Apply(localize_.get(), PlayInfoFormat::Time(info_->playTime()));
}

void Game_PlayTimeInfoUI::OnPointerClick(const engine::PointerEventData& /*event*/) {
    if (!ScreenQueries::Ask(ScreenQueries::Current().devMode)) return;
    // Makes one action per speed; `value` is captured by copy because the action runs after this
    // method has returned.
    const auto scale = [](float value) {
        return [value] {
            if (auto* rule = Rule::Spider::GameRule_Spider::instance()) rule->SetPlayTimeScale(value);
        };
    };
    // Cancel also acts: it sets the scale to 1, which undoes an earlier 1000.
    AskDeveloper("Do you want to fast(x1000) time?", scale(1000.f), scale(1.f));
}

void Game_PlayInfoUI::DescribeFields(engine::ComponentTypeBuilder<Game_PlayInfoUI>& type) {
    type.Reference("move_info_ui", &Game_PlayInfoUI::move_info_ui_)
        .Reference("score_info_ui", &Game_PlayInfoUI::score_info_ui_)
        .Reference("time_info_ui", &Game_PlayInfoUI::time_info_ui_)
        .Reference("topleft_bg", &Game_PlayInfoUI::topleft_bg_)
        .Reference("topright_bg", &Game_PlayInfoUI::topright_bg_);
}

void Game_PlayInfoUI::Init() {
    if (auto* move = move_info_ui_.get()) move->Init();
    if (auto* score = score_info_ui_.get()) score->Init();
    // The time has no event to subscribe to, so Refresh, which fetches the record, does the work
    // of an Init.
    if (auto* time = time_info_ui_.get()) time->Refresh();
    Refresh();
}

void Game_PlayInfoUI::UnInit() {
    if (auto* move = move_info_ui_.get()) move->UnInit();
    if (auto* score = score_info_ui_.get()) score->UnInit();
    if (auto* time = time_info_ui_.get()) time->UnInit();
}

void Game_PlayInfoUI::MoveFrame() {
    // Only the time changes without an event, so it alone needs work each frame.
    if (auto* time = time_info_ui_.get()) time->MoveFrame();
}

void Game_PlayInfoUI::Refresh() {
    // With no skin or no picture the corners keep what they show; the three displays below are
    // refreshed either way.
    if (const Info::User::GameBgSkinInfo* skin = SelectedGameBgSkin()) {
        if (auto picture = skin->topbarSkinSprite()) {
            if (auto* left = topleft_bg_.get()) left->SetSprite(picture);
            if (auto* right = topright_bg_.get()) right->SetSprite(picture);
        }
    }
    if (auto* move = move_info_ui_.get()) move->Refresh();
    if (auto* score = score_info_ui_.get()) score->Refresh();
    if (auto* time = time_info_ui_.get()) time->Refresh();
}

}  // namespace Client::UI
