#pragma once

namespace Client::Rule {

// Rule families. Rules are keyed by Data::Definition::GameType; this names them for the screens.
enum class GameRuleType { Spider = 0, FreeCell = 1 };

// How the current or next game began.
enum class GameRuleStartType { Unknown = -1, NewGame_Clear = 0, NewGame_GiveUp = 1, Retry = 2 };

}  // namespace Client::Rule
