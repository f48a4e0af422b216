#pragma once

#include <array>
#include <string_view>

namespace Client::Data {

// Timings of every card animation, in seconds; undoTimeScale scales both duration and per-card delay of
// an animation played backwards.
struct CardSeqTimeData {
    float cardMoveTime = 0.f;
    float cardMoveIntervalTime = 0.f;
    float cardOpenTime = 0.f;
    float cardOpenIntervalTime = 0.f;
    float cardDeckDeployTime = 0.f;
    float cardDeckDeployIntervalTime = 0.f;
    float cardMoveTrashTime = 0.f;
    float cardMoveTrashIntervalTime = 0.f;
    float undoTimeScale = 1.f;

    static constexpr std::string_view kResourcePath = "Data/card_seq_time_data";
    static constexpr std::array<std::string_view, 9> kKeys{
        "cardMoveTime", "cardMoveIntervalTime", "cardOpenTime", "cardOpenIntervalTime", "cardDeckDeployTime",
        "cardDeckDeployIntervalTime", "cardMoveTrashTime", "cardMoveTrashIntervalTime", "undoTimeScale"};

    // Reads the asset from the current resources; a missing file or key keeps the made value, with a log line.
    static CardSeqTimeData Load();
    static CardSeqTimeData FromJsonText(std::string_view text);
};

}  // namespace Client::Data
