#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "records/theme_kind.h"
#include "records/unlock_data.h"

namespace Halvane::Common {

// The fixed theme unlock table (which theme is free, unlocked by rewarded ads or by won games) and
// the win-count goals shown on the result screen: the distinct Clear values, ascending.
class ThemeUnlockTable {
public:
    ThemeUnlockTable();

    const std::map<uint32_t, UnlockData>& rows() const { return rows_; }
    // None for an id the table has no row for.
    const UnlockData* Find(uint32_t id) const;
    const UnlockData* Find(ThemeKind kind, int index) const;
    const std::vector<int>& goals() const { return goals_; }
    // The first goal not below `total_clear`; 100 once it reaches 100.
    int CurrentProgressGoal(int total_clear) const;

private:
    void Add(ThemeKind kind, int first, int last, EUnlockType type, int16_t value);
    void InitCardTheme();
    void InitBackTheme();
    void InitBGTheme();
    void InitCardAniTheme();
    void InitResultProgressData();

    std::map<uint32_t, UnlockData> rows_;
    std::vector<int> goals_;
};

}  // namespace Halvane::Common
