/*
 * Asks the engine for a deal, records an accepted one and plays its animation, at once or after an
 * interstitial ad. While an ad is awaited the animation is parked in a pending callback guarded by
 * a token; the ad's answer and a timeout routine both try to release it, and the first to arrive
 * wins. Leaving the state raises the token and drops the callback.
 */
#include "rule/spider/open_deck_state.h"

#include <utility>

#include "core/info/user_info.h"
#include "engine/base/log.h"
#include "engine/handle.h"
#include "records/adv_control_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "rule/card_action_system.h"
#include "rule/logic_agent.h"
#include "rule/protocol/spider/open_deck_ack.h"
#include "rule/spider/game_rule_spider.h"

namespace Client::Rule::Spider {

namespace {
constexpr const char* kLog = "rule";
}

void OpenDeckState::StateEnter() {
    GameRule_Spider* rule = GameRule_Spider::instance();
    if (!rule) return;
    LogicAgent* agent = LogicAgent::instance();
    if (!agent) {
        engine::Log::Error(kLog, "OpenDeckState: no gateway");
        rule->SetNextState(RuleStateType::WaitInput);
        return;
    }
    agent->RequestOpenDeck_Spider([this, rule, agent](const Protocol::Spider::OpenDeckAck& ack) {
        if (ack.result != 0) {
            rule->SetNextState(RuleStateType::WaitInput);
            return;
        }
        const RuleStateType next = ack.isClearGame() ? RuleStateType::Result : RuleStateType::WaitInput;
        auto on_finish = rule->BindToGame(std::function<void()>([rule, next] { rule->SetNextState(next); }));
        CardActionSystem* actions = CardActionSystem::instance();
        if (!actions) {
            engine::Log::Error(kLog, "OpenDeckState: no card action system; the deal is not played");
            on_finish();
            return;
        }
        // Recorded now, so a save during the ad resumes with table and engine in step.
        actions->Record(&ack);
        auto play = [actions, on_finish] { actions->Play(on_finish); };
        if (!ShouldShowAd()) {
            play();
            return;
        }
        // Each wait gets its own token. If this one is 1, the ad's answer passes 1, PlayPending
        // raises the counter to 2, and the timer waking later with 1 does nothing.
        const uint64_t token = ++ad_token_;
        // Stored before the ad is requested, so that an answer given during the request already
        // finds something to play.
        pending_play_ = rule->BindToGame(std::function<void()>(play));
        StartRoutine(WaitAd(token));
        agent->ShowInterstitialAd(Info::User::AdvViewType::Deal, "",
                                  rule->BindToGame(std::function<void()>([self = engine::Ref<OpenDeckState>(this), token] {
                                      if (OpenDeckState* state = self.get()) state->PlayPending(token);
                                  })));
    });
}

void OpenDeckState::StateLeave() {
    // A leave without the ad's answer (a new game) drops the wait; late answers find no token.
    ++ad_token_;
    pending_play_ = nullptr;
}

bool OpenDeckState::ShouldShowAd() const {
    if (!ads_enabled_) return false;
    const auto* statistics = Info::UserInfo<Info::User::GameStatisticsInfoManager>::instance();
    // Missing statistics count like a first play: no ad, and the deal plays directly.
    if (!statistics || statistics->isFirstPlay()) return false;
    const auto* pacing = Info::User::AdvControlInfoManagerImpl::instance();
    return pacing && pacing->IsShowableAdvByAdviewType(Info::User::AdvViewType::Deal);
}

void OpenDeckState::PlayPending(uint64_t token) {
    if (token != ad_token_ || !pending_play_) return;  // late, second or stale answer
    // Moved to a local first, since playing may end in a state change whose StateLeave clears the
    // member while the callback is still running.
    auto play = std::move(pending_play_);
    pending_play_ = nullptr;
    ++ad_token_;
    play();
}

engine::Routine OpenDeckState::WaitAd(uint64_t token) {
    // Unscaled time keeps the timeout running even when game time is slowed or stopped.
    co_await engine::WaitSecondsUnscaled(kAdWaitSeconds);
    if (token == ad_token_ && pending_play_) {
        engine::Log::Warn(kLog, "OpenDeckState: the interstitial did not answer in time; the deal plays");
        PlayPending(token);
    }
}

}  // namespace Client::Rule::Spider
