#pragma once

// Kept in the core because the game result (table layer) carries it; the daily-challenge records use it.
namespace Client::Info::User {

enum class DailyChallengeTrophyType { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

}  // namespace Client::Info::User
