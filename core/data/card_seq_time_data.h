#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Data {

// Timings of every card animation, in seconds; undoTimeScale scales both duration and per-card delay of
// an animation played backwards.
//
// The game scene loads the shipped asset once, `CardSeqTimeData::Load()`, and hands the same value to the
// rule's ready state and to every card action (`SetCardSeqTimeData`). Load logs and replaces whatever is
// missing, unusable or past the stagger bounds below, so the value it returns is always safe to play.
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

    // The last card of a staggered sequence starts before this many seconds: the 54 cards of a deal
    // (53 deploy intervals), the 13 cards of a run sent to the foundation (12 trash intervals) and an
    // undone turn (25 open intervals, scaled by undoTimeScale).
    static constexpr double kMaxStaggerSeconds = 0.9;
    static constexpr int kDeployStaggers = 53;
    static constexpr int kTrashStaggers = 12;
    static constexpr int kUndoOpenStaggers = 25;

    // Reads the asset from the current resources; a missing file or key keeps the made value, with a log
    // line; the stagger bounds are then enforced.
    static CardSeqTimeData Load();
    static CardSeqTimeData FromJsonText(std::string_view text);

    // One text per stagger bound this value breaks; empty when all hold.
    std::vector<std::string> BoundViolations() const;
    // Logs each broken bound and replaces the value that breaks it: an undoTimeScale above 1 by 1, an
    // interval by the largest one within the bound. Returns the number of values replaced.
    int EnforceBounds();
};

}  // namespace Client::Data
