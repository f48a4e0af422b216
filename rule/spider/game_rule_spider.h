#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "rule/game_rule.h"
#include "rule/spider/rule_state_type.h"
#include "table/records/game_play_info.h"

namespace Client::Rule::Spider {

// The Spider rule: tracks the current play record, runs the play clock and holds the mode and
// seed of the next deal. Every StartGame begins a new game epoch; callbacks that arrive later
// (an animation's end, an ad's result) are bound to the epoch they were made in and dropped
// when a newer game has started.
class GameRule_Spider : public GameRule<GameRule_Spider, RuleStateType> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::GameRule_Spider";
    // The developer setting that lets ForceResult book a win.
    static constexpr const char* kAllowForceResultKey = "dev.allow_force_result";

    using GameModeType = Info::Game::GameModeType;
    using GamePlayInfo = Info::Game::GamePlayInfo;

    // WaitInput was entered: the shown page redraws from the records the last answer updated.
    engine::Event<> onRefreshPage;

    Data::Definition::GameType gameType() const override { return Data::Definition::GameType::Spider; }
    void Init() override;
    void UnInit() override;
    void Deactive() override;
    void MoveFrame() override;
    void StartGame() override;
    void EndGame(bool clear) override;
    bool NewGame() override;
    bool RetryGame() override;
    bool CloseGame() override;
    bool SkinReady() override;
    // Only in WaitInput with no switch pending and no run held, so one visit takes one request.
    bool UndoGame() override;

    // The developer shortcut: enters Result whatever the table shows. Refused (false) unless
    // the developer setting allows it.
    bool ForceResult();
    void SetAllowForceResult(bool allow) { allow_force_result_ = allow; }
    bool allowForceResult() const { return allow_force_result_; }

    // Starts the play clock through the manager when it is not running.
    void StartPlayClock();

    GameModeType selectedModeType() const { return selected_mode_type_; }
    int selectedGameSeed() const { return selected_game_seed_; }
    // The seed of the next deal (0: the engine chooses); NewGame resets it.
    void SelectGameSeed(int seed) { selected_game_seed_ = seed; }
    void ChangeModeTyoe(GameModeType type) { selected_mode_type_ = type; }
    float playTimeScale() const { return play_time_scale_; }
    void SetPlayTimeScale(float scale) { play_time_scale_ = scale; }
    GamePlayInfo* gamePlayInfo() const { return game_play_info_; }

    uint64_t gameEpoch() const { return game_epoch_; }
    // `fn` runs only while the rule exists and no newer game has started.
    template <class... Args>
    std::function<void(Args...)> BindToGame(std::function<void(Args...)> fn) {
        return [epoch = game_epoch_, rule = engine::Ref<GameRule_Spider>(this), fn = std::move(fn)](Args... args) {
            GameRule_Spider* self = rule.get();
            if (!self || self->game_epoch_ != epoch) return;
            fn(args...);
        };
    }

private:
    void OnCreateGamePlayInfo(GamePlayInfo* info);
    void OnDestoryGamePlayInfo(GamePlayInfo* info);
    void Subscribe();
    void Unsubscribe();

    GameModeType selected_mode_type_ = GameModeType::Unknown;
    int selected_game_seed_ = 0;
    GamePlayInfo* game_play_info_ = nullptr;
    float play_time_scale_ = 1.f;
    uint64_t game_epoch_ = 0;
    bool allow_force_result_ = false;
    Info::Game::GamePlayInfoManager* subscribed_to_ = nullptr;
    engine::EventToken create_token_;
    engine::EventToken destroy_token_;
};

}  // namespace Client::Rule::Spider
