/*
 * Numbers screens separately per kind, so an int means nothing without its enum: 0 is Title, Terms
 * or Game.
 */
#pragma once

namespace Client::UI {

enum class PageUIType : int { Title = 0, Game = 1, Chapter = 2 };

// Explicit values keep each number fixed when entries are reordered.
enum class PopupUIType : int {
    Terms = 0,
    Option = 1,
    Theme = 2,
    Games = 3,
    Statistics = 4,
    Help = 5,
    AllClear = 6,
    Result = 7,
    Hint = 8,
    AutoHint = 9,
    DailyChallenge = 10,
    Collection = 11,
    OtherGame = 12,
    DailyResult = 13,
    GainTrophy = 14,
    SelectLanguage = 15,
    DailyChallengeInduce = 16,
};

enum class BackgroundUIType : int { Game = 0 };

}  // namespace Client::UI
