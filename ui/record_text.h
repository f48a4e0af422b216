#pragma once

#include <string>

#include "core/info/time_span.h"

namespace Client::UI {

// The texts of the result and statistics rows, one invariant form for every shipped language
// ("," groups, "." decimals).
class RecordText {
public:
    // "#,##0".
    static std::string Count(int value);
    // One day or more "23:59:59+"; one hour or more "hh:mm:ss"; else "mm:ss"; the parts truncate.
    static std::string Time(Info::TimeSpan span);
    // Below 1000 "#,##0"; from 1000 on "999+".
    static std::string Moves(int moves);
    // A fraction as a percentage with two decimals, rounded half away from zero: "33.33%".
    static std::string Rate(double fraction);
};

}  // namespace Client::UI
