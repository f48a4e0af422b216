#pragma once

#include <map>
#include <vector>

#include "core/data/definition_enums.h"
#include "engine/base/event.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "engine/singleton.h"
#include "rule/game_rule.h"

namespace Client::Rule {

// Owns one rule per game type, keeps one active, forwards the game scene's commands to it and
// re-raises its game events. Without an active rule every command does nothing and every
// question answers false (start type Unknown).
class GameRuleManager : public engine::Singleton<GameRuleManager> {
public:
    static constexpr const char* kTypeName = "Client::Rule::GameRuleManager";

    engine::Event<> onGameReady;
    engine::Event<> onGameStart;
    engine::Event<bool> onGameEnd;

    void Init();
    void UnInit();
    // A type without a rule changes nothing; the active rule is deactivated and activated again.
    void ActiveGameRule(Data::Definition::GameType game_type);
    void MoveFrame();
    void StartGame();
    void EndGame(bool clear);
    void NewGame();
    void RetryGame();
    void CloseGame();
    void PlayTime();
    void SkipReady();
    void ChangeOrientation(engine::ScreenOrientation orientation);
    bool UndoGame();
    bool AutoClear();
    void SetPrevRuleEndType(GameRuleStartType type) { rule_end_type_ = type; }

    GameRule<>* activedGameRule() const { return actived_rule_.get(); }
    GameRuleStartType prevRuleEndType() const { return rule_end_type_; }
    bool isGameReady() const;
    bool isClear() const;
    bool isPlayTime() const;
    bool isGameEnd() const;
    GameRuleStartType gameRuleStartType() const;

    // Editor data: the rule components, at most one per game type.
    void SetRuleList(std::vector<engine::Ref<GameRule<>>> rules) { rule_list_ = std::move(rules); }
    const std::vector<engine::Ref<GameRule<>>>& ruleList() const { return rule_list_; }

private:
    void OnRuleReady() { onGameReady.Raise(); }
    void OnRuleStart() { onGameStart.Raise(); }
    void OnRuleEnd(bool clear) { onGameEnd.Raise(clear); }

    std::vector<engine::Ref<GameRule<>>> rule_list_;
    std::map<Data::Definition::GameType, engine::Ref<GameRule<>>> rule_dict_;
    engine::Ref<GameRule<>> actived_rule_;
    GameRuleStartType rule_end_type_ = GameRuleStartType::Unknown;
};

}  // namespace Client::Rule
