/*
 * Turns move counts, scores and play times into localization terms and parameters, switching to a
 * separate term once a value passes its cap.
 */
#include "ui/play_info_format.h"

#include "core/util/string_util.h"

namespace Client::UI {

std::string PlayInfoFormat::Number(int value) { return StringUtil::ToComma(static_cast<int32_t>(value)); }

std::string PlayInfoFormat::TwoDigits(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Pads before the sign is added: 7 gives "07" and -5 gives "-05".
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

PlayInfoText PlayInfoFormat::Moves(int move_count) {
    if (move_count >= 1000) return {kMoveOverTerm, {{"MOVE_COUNT", "999"}}};
    return {kMoveTerm, {{"MOVE_COUNT", Number(move_count)}}};
}

engine::TextParams PlayInfoFormat::Score(int score) { return {{"SCORE", Number(score)}}; }

PlayInfoText PlayInfoFormat::Time(Info::TimeSpan play_time) {
    constexpr long long kTicksPerSecond = Info::TimeSpan::kTicksPerSecond;
    // Whole seconds only: 3599.9 seconds becomes 3599 and still shows 59 and 59 under the normal
    // term.
    const long long seconds = play_time.ticks / kTicksPerSecond;
    if (seconds >= 3600) return {kTimeOverTerm, {{"MINUTES", "59"}, {"SECONDS", "59"}}};
    // A negative time shows as 00 and 00.
    const long long shown = seconds < 0 ? 0 : seconds;
    return {kTimeTerm, {{"MINUTES", TwoDigits(shown / 60)}, {"SECONDS", TwoDigits(shown % 60)}}};
}

}  // namespace Client::UI
