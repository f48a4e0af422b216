#pragma once

namespace Client::Rule {

// Rule families. Rules are keyed by Data::Definition::GameType; this names them for the screens.
enum class GameRuleType { Spider = 0, FreeCell = 1 };

// How the current or next game began.
enum class GameRuleStartType { Unknown = -1, NewGame_Clear = 0, NewGame_GiveUp = 1, Retry = 2 };

// Labels of a start type for the analytics events; empty for Unknown and any other value.
constexpr const char* ToStartTypeString(GameRuleStartType type) {
    switch (type) {
        case GameRuleStartType::NewGame_Clear: return "basic";
        case GameRuleStartType::NewGame_GiveUp: return "new";
        case GameRuleStartType::Retry: return "retry";
        default: return "";
    }
}
constexpr const char* ToEndTypeString(GameRuleStartType type) {
    switch (type) {
        case GameRuleStartType::NewGame_Clear: return "success";
        case GameRuleStartType::NewGame_GiveUp: return "quit_new";
        case GameRuleStartType::Retry: return "quit_retry";
        default: return "";
    }
}
constexpr const char* ToAdsTypeString(GameRuleStartType type) {
    switch (type) {
        case GameRuleStartType::NewGame_Clear:
        case GameRuleStartType::NewGame_GiveUp: return "new_game";
        case GameRuleStartType::Retry: return "replay";
        default: return "";
    }
}

}  // namespace Client::Rule
