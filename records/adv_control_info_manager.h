#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/definition_enums.h"
#include "core/info/date_time.h"

namespace Client::Info::User {

// The ad placements.
enum class AdvViewType {
    Unknown = -1, NewGame = 0, Replay, SuitChange, Deal, DailyGame, WinningGame, LevelGame, DrawChange, ResultLevel,
    ResultWinning, ResultDaily, MenuOption, MenuGame, MenuTire, Max
};

inline Data::Definition::EnumEntryList<AdvViewType> EnumEntries(AdvViewType) {
    using A = AdvViewType;
    static constexpr std::array<std::pair<A, std::string_view>, 16> kEntries{{
        {A::Unknown, "Unknown"}, {A::NewGame, "NewGame"}, {A::Replay, "Replay"}, {A::SuitChange, "SuitChange"},
        {A::Deal, "Deal"}, {A::DailyGame, "DailyGame"}, {A::WinningGame, "WinningGame"}, {A::LevelGame, "LevelGame"},
        {A::DrawChange, "DrawChange"}, {A::ResultLevel, "ResultLevel"}, {A::ResultWinning, "ResultWinning"},
        {A::ResultDaily, "ResultDaily"}, {A::MenuOption, "MenuOption"}, {A::MenuGame, "MenuGame"},
        {A::MenuTire, "MenuTire"}, {A::Max, "Max"}}};
    return kEntries;
}

// A placement named by its member name or by a decimal 0..13; none for "", Unknown, Max or others.
std::optional<AdvViewType> ParseAdvViewType(std::string_view text);

// The pacing rule of one placement: a minimum interval since its last ad and a probability.
class AdvControlInfo {
public:
    virtual ~AdvControlInfo() = default;
    virtual AdvViewType advViewType() const = 0;
    virtual int intervalTime() const = 0;
    virtual int viewProb() const = 0;
    virtual const DateTime& lastViewTime() const = 0;
    virtual void SetLastViewTime(const DateTime& time) = 0;
};

class AdvControlInfoImpl final : public AdvControlInfo {
public:
    AdvControlInfoImpl() = default;
    AdvControlInfoImpl(AdvViewType type, int interval_time, int view_prob)
        : view_type_(type), interval_time_(interval_time), view_prob_(view_prob) {}
    AdvViewType advViewType() const override { return view_type_; }
    int intervalTime() const override { return interval_time_; }
    int viewProb() const override { return view_prob_; }
    const DateTime& lastViewTime() const override { return last_view_time_; }
    void SetLastViewTime(const DateTime& time) override { last_view_time_ = time; }

    void SetAdvViewType(AdvViewType type) { view_type_ = type; }
    void SetIntervalTime(int seconds) { interval_time_ = seconds; }
    void SetViewProb(int percent) { view_prob_ = percent; }

private:
    AdvViewType view_type_ = AdvViewType::Unknown;
    int interval_time_ = 0;
    int view_prob_ = 100;
    DateTime last_view_time_ = DateTime::MinValue();
};

class AdvControlInfoManager {
public:
    virtual ~AdvControlInfoManager() = default;
    virtual int GetCountOfAdvControlInfo() const = 0;
    virtual AdvControlInfo* GetAdvControlInfoByIndex(int index) const = 0;
    virtual AdvControlInfo* GetAdvControlByAdvViewType(AdvViewType type) const = 0;
    virtual void SetLastAdvViewTime(AdvViewType type, const DateTime& time) = 0;
    // The show test measured from the manager-wide last view.
    virtual bool IsShowableCommonAdvByAdViewType(AdvViewType type) const = 0;
    // True when the placement has a rule, now is strictly later than its last view plus its interval
    // (whole seconds), and a draw from 0..99 falls below its probability. The draw is made only when
    // the interval has passed.
    virtual bool IsShowableAdvByAdviewType(AdvViewType type) const = 0;
    // Now becomes the manager-wide last view and the last view of every listed placement with a rule.
    virtual void RecordLastAdvViewTime(std::initializer_list<AdvViewType> types) = 0;
};

// The rule set, one rule per placement, owned by the remote configuration record, which saves it in
// its member. Its instance is published by Init and cleared by UnInit.
class AdvControlInfoManagerImpl final : public AdvControlInfoManager {
public:
    using Draw = std::function<int()>;  // uniform in 0..99
    using SavedJson = nlohmann::ordered_json;
    using LoadedJson = nlohmann::json;

    AdvControlInfoManagerImpl();
    ~AdvControlInfoManagerImpl() override;
    AdvControlInfoManagerImpl(const AdvControlInfoManagerImpl&) = delete;
    AdvControlInfoManagerImpl& operator=(const AdvControlInfoManagerImpl&) = delete;

    static AdvControlInfoManagerImpl* instance() { return instance_; }

    int GetCountOfAdvControlInfo() const override { return static_cast<int>(info_list_.size()); }
    AdvControlInfo* GetAdvControlInfoByIndex(int index) const override;
    AdvControlInfo* GetAdvControlByAdvViewType(AdvViewType type) const override;
    void SetLastAdvViewTime(AdvViewType type, const DateTime& time) override;
    bool IsShowableCommonAdvByAdViewType(AdvViewType type) const override;
    bool IsShowableAdvByAdviewType(AdvViewType type) const override;
    void RecordLastAdvViewTime(std::initializer_list<AdvViewType> types) override;
    bool IsShowableBannerAdvByAdviewType(AdvViewType type) const;

    // The remote "AdList": the set is rebuilt from it. False, changing nothing, without an object.
    bool CreateAdvControlInfoFromRemoteConfigData(const LoadedJson* list);
    SavedJson SaveToJsonData() const;
    bool LoadFromJsonData(const LoadedJson* json);
    // The 14 built-in rules, in placement order.
    void DefaultSetting();
    void Init() { instance_ = this; }
    void UnInit();

    // Appends a rule; a placement that already has one keeps the first (logged) and answers false.
    bool AddAdvControlInfo(std::unique_ptr<AdvControlInfoImpl> info);
    bool showable() const { return showable_; }
    const DateTime& lastViewTime() const { return last_view_time_; }
    // Test hook: the draws of the show tests.
    void SetDraw(Draw draw) { draw_ = std::move(draw); }

private:
    bool Passes(const AdvControlInfo& rule, const DateTime& last_view) const;
    void Clear();

    static inline AdvControlInfoManagerImpl* instance_ = nullptr;
    bool showable_ = true;
    DateTime last_view_time_ = DateTime::MinValue();
    std::vector<std::unique_ptr<AdvControlInfoImpl>> info_list_;
    std::map<AdvViewType, AdvControlInfoImpl*> info_dict_;
    Draw draw_;
};

}  // namespace Client::Info::User
