#pragma once

#include <cstdint>

namespace Halvane::Common {

enum class EUnlockType : uint8_t { None = 0, WatchAD = 1, Clear = 2 };

// One row of the theme unlock table: row kind x 100 + list index + 1 governs the theme at that list
// index of the kind's collection.
class UnlockData {
public:
    UnlockData(int id, EUnlockType type, int16_t value) : ID(id), m_UnlockType(type), Value(value) {}

    int Type() const { return ID / 100; }
    int Index() const { return ID % 100 - 1; }
    EUnlockType UnlockType() const { return m_UnlockType; }

    int ID;
    EUnlockType m_UnlockType;
    int16_t Value;
};

}  // namespace Halvane::Common
