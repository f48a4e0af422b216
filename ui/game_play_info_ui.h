#pragma once

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/localized_text.h"
#include "engine/pointer_handler.h"

namespace Client::Info::Game {
class GamePlayInfo;
}

namespace Client::UI {

// The top bar's move count; follows the record's move events between Init and UnInit.
class Game_PlayMoveInfoUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_PlayMoveInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Game_PlayMoveInfoUI>& type);
    void Init();
    void UnInit();
    void Refresh();
    void OnUpdateMoveCount(Info::Game::GamePlayInfo* info);

private:
    engine::Ref<engine::LocalizedText> localize_;
    bool subscribed_ = false;
};

// The score: the layout's term, the SCORE parameter. A tap asks for a forced win in developer mode.
class Game_PlayScoreInfoUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Game_PlayScoreInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Game_PlayScoreInfoUI>& type);
    void Init();
    void UnInit();
    void Refresh();
    void OnUpdateScore(Info::Game::GamePlayInfo* info);
    void OnPointerClick(const engine::PointerEventData& event) override;

private:
    engine::Ref<engine::LocalizedText> param_manager_;
    bool subscribed_ = false;
};

// The play time, read every frame. A tap asks for x1000 time in developer mode.
class Game_PlayTimeInfoUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Game_PlayTimeInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Game_PlayTimeInfoUI>& type);
    void Refresh();
    void UnInit() { info_ = nullptr; }
    void MoveFrame();
    void OnPointerClick(const engine::PointerEventData& event) override;
    Info::Game::GamePlayInfo* info() const { return info_; }

private:
    engine::Ref<engine::LocalizedText> localize_;
    Info::Game::GamePlayInfo* info_ = nullptr;
};

// The top bar: the three displays and the two corner pictures of the background theme.
class Game_PlayInfoUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_PlayInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Game_PlayInfoUI>& type);
    void Init();
    void UnInit();
    void MoveFrame();
    void Refresh();

private:
    engine::Ref<Game_PlayMoveInfoUI> move_info_ui_;
    engine::Ref<Game_PlayScoreInfoUI> score_info_ui_;
    engine::Ref<Game_PlayTimeInfoUI> time_info_ui_;
    engine::Ref<engine::Image> topleft_bg_;
    engine::Ref<engine::Image> topright_bg_;
};

}  // namespace Client::UI
