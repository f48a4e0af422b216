#pragma once

#include <string>

#include "core/info/time_span.h"
#include "engine/localization.h"

namespace Client::UI {

// The top bar's texts as a term with its parameters: moves ("#,##0", capped at "999" under the
// _OVER term from 1000 on), score ("#,##0", sign kept, no cap), play time (two-digit minutes
// and seconds, "59" and "59" under the _OVER term from one hour on). Grouping is always ",".
struct PlayInfoText {
    std::string term;
    engine::TextParams params;
    bool operator==(const PlayInfoText&) const = default;
};

class PlayInfoFormat {
public:
    static constexpr const char* kMoveTerm = "KEY_CODE_GAME_MOVE_COUNT";
    static constexpr const char* kMoveOverTerm = "KEY_CODE_GAME_MOVE_COUNT_OVER";
    static constexpr const char* kScoreTerm = "KEY_CODE_GAME_SCORE";
    static constexpr const char* kTimeTerm = "KEY_CODE_PLAY_TIME";
    static constexpr const char* kTimeOverTerm = "KEY_CODE_PLAY_TIME_OVER";

    // The one number formatter of the screens: "#,##0".
    static std::string Number(int value);
    // "00": at least two digits.
    static std::string TwoDigits(long long value);

    static PlayInfoText Moves(int move_count);
    // Only the parameter: the score's term is the layout's.
    static engine::TextParams Score(int score);
    static PlayInfoText Time(Info::TimeSpan play_time);
};

}  // namespace Client::UI
