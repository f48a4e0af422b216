#pragma once

#include <functional>
#include <map>

#include "core/info/date_time.h"

namespace Client::Info::User {

enum class AdvViewType {
    Unknown = -1, NewGame = 0, Replay, SuitChange, Deal, DailyGame, WinningGame, LevelGame, DrawChange, ResultLevel,
    ResultWinning, ResultDaily, MenuOption, MenuGame, MenuTire, Max
};

// The pacing rule of one ad placement.
struct AdvControlRule {
    int interval_seconds = 0;
    int view_percent = 0;
    DateTime last_view_time = DateTime::MinValue();
};

class AdvControlInfoManager {
public:
    virtual ~AdvControlInfoManager() = default;
    // True when the placement has a rule, its interval since the last view has passed, and a draw from
    // 0..99 falls below its probability. Changes nothing.
    virtual bool IsShowableAdvByAdviewType(AdvViewType type) const = 0;
    virtual void SetLastAdvViewTime(AdvViewType type, const DateTime& time) = 0;
};

// The ad pacing rules. The single instance registers itself on construction; the rule set comes with
// the remote configuration record.
class AdvControlInfoManagerImpl final : public AdvControlInfoManager {
public:
    using Draw = std::function<int()>;  // uniform in 0..99

    AdvControlInfoManagerImpl();
    ~AdvControlInfoManagerImpl() override;
    AdvControlInfoManagerImpl(const AdvControlInfoManagerImpl&) = delete;
    AdvControlInfoManagerImpl& operator=(const AdvControlInfoManagerImpl&) = delete;

    static AdvControlInfoManager* instance() { return instance_; }

    bool IsShowableAdvByAdviewType(AdvViewType type) const override;
    void SetLastAdvViewTime(AdvViewType type, const DateTime& time) override;

    void SetRule(AdvViewType type, AdvControlRule rule) { rules_[type] = rule; }
    void SetDraw(Draw draw) { draw_ = std::move(draw); }

private:
    static inline AdvControlInfoManagerImpl* instance_ = nullptr;
    std::map<AdvViewType, AdvControlRule> rules_;
    Draw draw_;
};

}  // namespace Client::Info::User
