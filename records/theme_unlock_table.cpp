/*
 * Builds the unlock rows for the four theme kinds once, in the constructor, and answers lookups
 * and win-goal questions from them. Each kind owns a block of a hundred ids, so one ordered map
 * holds them all without clashes. The goal list is derived from the finished rows, which is why it
 * is built last.
 */
#include "records/theme_unlock_table.h"

#include <algorithm>
#include <set>

namespace Halvane::Common {

namespace {
// Must not exceed the largest Clear value in the rows, because CurrentProgressGoal relies on a
// goal at or above it to stay within the list.
constexpr int kLastGoal = 100;
}

ThemeUnlockTable::ThemeUnlockTable() {
    InitCardTheme();
    InitBackTheme();
    InitBGTheme();
    InitCardAniTheme();
    // Has to follow the four row builders; run earlier, it would miss the Clear values of rows not
    // yet added.
    InitResultProgressData();
}

// Rows `first`..`last` (1-based positions within the kind) take one rule.
void ThemeUnlockTable::Add(ThemeKind kind, int first, int last, EUnlockType type, int16_t value) {
    const int base = static_cast<int>(kind) * 100;
    // Background with positions 2 to 6 gives ids 202 to 206, whose Index() is 1 to 5. emplace
    // keeps the first row for an id, so an overlapping range would not replace it.
    for (int n = first; n <= last; ++n) rows_.emplace(static_cast<uint32_t>(base + n), UnlockData(base + n, type, value));
}

void ThemeUnlockTable::InitCardTheme() {
    constexpr auto k = ThemeKind::CardFront;
    Add(k, 1, 1, EUnlockType::None, 0);
    Add(k, 2, 4, EUnlockType::WatchAD, 1);
    Add(k, 5, 8, EUnlockType::WatchAD, 3);
    Add(k, 9, 9, EUnlockType::Clear, 10);
    Add(k, 10, 10, EUnlockType::Clear, 20);
    Add(k, 11, 11, EUnlockType::Clear, 50);
    Add(k, 12, 12, EUnlockType::Clear, 100);
}

void ThemeUnlockTable::InitBackTheme() {
    constexpr auto k = ThemeKind::CardBack;
    Add(k, 1, 1, EUnlockType::None, 0);
    Add(k, 2, 4, EUnlockType::WatchAD, 1);
    Add(k, 5, 8, EUnlockType::WatchAD, 3);
    Add(k, 9, 9, EUnlockType::Clear, 10);
    Add(k, 10, 11, EUnlockType::Clear, 20);
    Add(k, 12, 12, EUnlockType::Clear, 50);
    Add(k, 13, 13, EUnlockType::Clear, 100);
}

void ThemeUnlockTable::InitBGTheme() {
    constexpr auto k = ThemeKind::Background;
    Add(k, 1, 1, EUnlockType::None, 0);
    Add(k, 2, 6, EUnlockType::WatchAD, 1);
    Add(k, 7, 14, EUnlockType::WatchAD, 3);
    Add(k, 15, 16, EUnlockType::Clear, 3);
    Add(k, 17, 19, EUnlockType::Clear, 5);
    Add(k, 20, 23, EUnlockType::Clear, 8);
    Add(k, 24, 27, EUnlockType::Clear, 15);
    Add(k, 28, 32, EUnlockType::Clear, 25);
    Add(k, 33, 36, EUnlockType::Clear, 45);
    Add(k, 37, 41, EUnlockType::Clear, 60);
    Add(k, 42, 45, EUnlockType::Clear, 90);
}

void ThemeUnlockTable::InitCardAniTheme() {
    constexpr auto k = ThemeKind::CardAnimation;
    Add(k, 1, 1, EUnlockType::None, 0);
    Add(k, 2, 5, EUnlockType::WatchAD, 1);
    Add(k, 6, 6, EUnlockType::WatchAD, 3);
    Add(k, 7, 7, EUnlockType::Clear, 5);
    Add(k, 8, 8, EUnlockType::Clear, 10);
    Add(k, 9, 9, EUnlockType::Clear, 20);
    Add(k, 10, 10, EUnlockType::Clear, 30);
    Add(k, 11, 11, EUnlockType::Clear, 40);
    Add(k, 12, 12, EUnlockType::Clear, 50);
    Add(k, 13, 13, EUnlockType::Clear, 75);
    Add(k, 14, 14, EUnlockType::Clear, 100);
}

void ThemeUnlockTable::InitResultProgressData() {
    std::set<int> values;
    for (const auto& [id, row] : rows_) {
        // Ad rows stay out, otherwise their values 1 and 3 would count as win goals. The set drops
        // repeats, such as the 50 found in three kinds.
        if (row.UnlockType() == EUnlockType::Clear) values.insert(row.Value);
    }
    goals_.assign(values.begin(), values.end());
}

const UnlockData* ThemeUnlockTable::Find(uint32_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

const UnlockData* ThemeUnlockTable::Find(ThemeKind kind, int index) const {
    // Index 98 is the last that fits a block; 99 on CardFront would give id 200, which falls in
    // the Background block.
    if (index < 0 || index >= 99) return nullptr;
    return Find(static_cast<uint32_t>(static_cast<int>(kind) * 100 + index + 1));
}

int ThemeUnlockTable::CurrentProgressGoal(int total_clear) const {
    if (total_clear >= kLastGoal || goals_.empty()) return kLastGoal;
    // With 12 wins, the goals 3, 5, 8 and 10 lie below, so position 4 gives 15. With exactly 10
    // wins only three lie below and the answer is 10 itself.
    const auto below = std::count_if(goals_.begin(), goals_.end(), [&](int goal) { return goal < total_clear; });
    return goals_[static_cast<size_t>(below)];
}

}  // namespace Halvane::Common
