#pragma once

#include <cstdint>
#include <functional>

#include "core/base/mono_state.h"
#include "engine/routine.h"
#include "rule/spider/rule_state_type.h"

namespace Client::Rule::Spider {

// Sends the deal to the engine on entry. An accepted deal enters the move history at once; its
// animation may wait for an interstitial ad, which ends by the ad's one answer or after
// kAdWaitSeconds of unscaled time, whichever comes first.
class OpenDeckState : public Base::MonoState<OpenDeckState> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::OpenDeckState";
    static constexpr double kAdWaitSeconds = 15.0;

    int Type() const override { return static_cast<int>(RuleStateType::OpenDeck); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override {}

    // Off: no interstitial is ever shown before a deal.
    void SetAdsEnabled(bool enabled) { ads_enabled_ = enabled; }
    bool isWaitingAd() const { return pending_play_ != nullptr; }

private:
    bool ShouldShowAd() const;
    void PlayPending(uint64_t token);
    engine::Routine WaitAd(uint64_t token);

    bool ads_enabled_ = true;
    uint64_t ad_token_ = 0;
    std::function<void()> pending_play_;
};

}  // namespace Client::Rule::Spider
