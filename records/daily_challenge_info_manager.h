#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/data/daily_challenge_data_manager.h"
#include "core/info/daily_challenge_trophy_type.h"
#include "core/info/date_time.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// One calendar day of the daily challenge.
class DailyChallengeDayInfo {
public:
    virtual ~DailyChallengeDayInfo() = default;
    // The day at 00:00:00.
    virtual DateTime dayTime() const = 0;
    // The moment of the first win; MinValue while not won.
    virtual DateTime clearTime() const = 0;
    virtual bool isClear() const = 0;
    // Won on that very day.
    virtual bool isDayClear() const = 0;
    // Stamps now as the clear time; false when already won.
    virtual bool Clear() = 0;
};

class DailyChallengeDayInfoImpl final : public DailyChallengeDayInfo {
public:
    explicit DailyChallengeDayInfoImpl(DateTime day) : day_time_(day.Date()) {}
    DateTime dayTime() const override { return day_time_; }
    DateTime clearTime() const override { return clear_time_; }
    bool isClear() const override { return clear_time_ != DateTime::MinValue(); }
    bool isDayClear() const override { return isClear() && clear_time_.Date() == day_time_; }
    bool Clear() override;
    void SetClearTime(DateTime time) { clear_time_ = time; }

private:
    DateTime day_time_;
    DateTime clear_time_;
};

// One calendar month: its day records, created by lookups, and its trophy.
class DailyChallengeMonthInfo {
public:
    using TrophyProgress = std::pair<DailyChallengeTrophyType, int>;  // next trophy, days still needed
    using ClearResult = std::pair<bool, DailyChallengeTrophyType>;    // newly won, trophy reached by it

    virtual ~DailyChallengeMonthInfo() = default;
    // The first of the month at 00:00:00.
    virtual DateTime monthTime() const = 0;
    virtual int countOfDay() const = 0;
    // Cached once true.
    virtual bool isAllCrear() const = 0;
    virtual std::optional<engine::Sprite> bgTexture() const = 0;
    virtual const Data::Definition::DailyChallengeData* dailyChallengeData() const = 0;
    virtual int GetCountOfDailyChallengeDayInfo() const = 0;
    virtual DailyChallengeDayInfo* GetDailyChallengeDayInfoByIndex(int index) const = 0;
    // Created when absent.
    virtual DailyChallengeDayInfo* GetDailyChallengeDayInfoByDayTime(const DateTime& day) = 0;
    // The latest valid day not won (from the last day down); the first day when there is none.
    virtual DailyChallengeDayInfo* GetDailyChallengeDayInfoByNotClearAtLast() = 0;
    virtual DailyChallengeTrophyType GetAchieveTrophyOfChallenge() const = 0;
    virtual TrophyProgress GetNextTrophyInfoOfChallenge() const = 0;
    // Creates nothing.
    virtual bool IsClearedDay(const DateTime& day) const = 0;
    virtual ClearResult ClearDay(const DateTime& day) = 0;
    virtual int GetCountOfClearDay() const = 0;
};

class DailyChallengeMonthInfoImpl final : public DailyChallengeMonthInfo {
public:
    explicit DailyChallengeMonthInfoImpl(DateTime month) : month_time_(month.FirstOfMonth()) {}

    DateTime monthTime() const override { return month_time_; }
    int countOfDay() const override { return DateTime::DaysInMonth(month_time_.year, month_time_.month); }
    bool isAllCrear() const override;
    std::optional<engine::Sprite> bgTexture() const override;
    const Data::Definition::DailyChallengeData* dailyChallengeData() const override;
    int GetCountOfDailyChallengeDayInfo() const override { return static_cast<int>(info_list_.size()); }
    DailyChallengeDayInfo* GetDailyChallengeDayInfoByIndex(int index) const override;
    DailyChallengeDayInfoImpl* GetDailyChallengeDayInfoByDayTime(const DateTime& day) override;
    DailyChallengeDayInfo* GetDailyChallengeDayInfoByNotClearAtLast() override;
    DailyChallengeTrophyType GetAchieveTrophyOfChallenge() const override;
    TrophyProgress GetNextTrophyInfoOfChallenge() const override;
    bool IsClearedDay(const DateTime& day) const override;
    ClearResult ClearDay(const DateTime& day) override;
    int GetCountOfClearDay() const override;

    // Wins every existing day up to today; creates none.
    void AllClear();
    // {"daily_D": {"clear_time"}} for each won day, in list order; none without a won day.
    std::optional<nlohmann::ordered_json> SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    DateTime month_time_;
    mutable bool all_clear_ = false;
    std::vector<std::unique_ptr<DailyChallengeDayInfoImpl>> info_list_;
    std::map<int, DailyChallengeDayInfoImpl*> info_dict_;  // by day of the month
    mutable std::optional<const Data::Definition::DailyChallengeData*> daily_challenge_data_;
};

class DailyChallengeInfoManager {
public:
    virtual ~DailyChallengeInfoManager() = default;
    // 2018-01-01, the calendar's first day.
    virtual DateTime startDataTime() const = 0;
    // The selected day; with none selected yet, today becomes the selection.
    virtual DateTime selectedDayTime() = 0;
    virtual DailyChallengeDayInfo* selectedDailyCahllengeInfo() = 0;
    virtual int GetCountOfDailyChallengeMonthInfo() const = 0;
    virtual DailyChallengeMonthInfo* GetDailyChallengeMonthInfoByIndex(int index) const = 0;
    // Created when absent; never none.
    virtual DailyChallengeMonthInfo* GetDailyChallengeMonthInfoByMonthTime(const DateTime& date) = 0;
    virtual DailyChallengeDayInfo* GetDailyChallengeDayInfoByDayTime(const DateTime& day) = 0;
    virtual std::vector<DailyChallengeDayInfo*> GetDailyChallengeDayInfoListByCleared() const = 0;
    virtual DateTime GetDateTimeOfNotClearAtLast(const DateTime& date) = 0;
    // The next valid day not won: forward from day + 1, then backward from day - 1; MinValue when none.
    virtual DateTime GetNextNonClearDayTime(const DateTime& day) = 0;
    virtual bool IsClearedDay(const DateTime& day) = 0;
    virtual int GetCountOfTotalClearDay() const = 0;
    // Before 2018-01-01 or after now.
    virtual bool IsInvalidDay(const DateTime& day) const = 0;
    virtual void SelectDailyChallengeDayinfo(const DateTime& day) = 0;
    virtual bool SelectDailyChallengeNextDayInfo(const DateTime& day) = 0;
    virtual bool IsShowableInducePopup() = 0;
    virtual void RecordLastInduceTime() = 0;
};

// The calendar saved under "DailyChallenge": the last invitation day and the won days by month.
class DailyChallengeInfoManagerImpl final : public UserInfo<DailyChallengeInfoManager> {
public:
    static constexpr DateTime kStartDateTime{2018, 1, 1, 0, 0, 0};
    static constexpr int kInduceClearCount = 5;

    UserInfoType userInfoType() const override { return UserInfoType::DailyChallenge; }
    void UnInit() override;
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;

    DateTime startDataTime() const override { return kStartDateTime; }
    DateTime selectedDayTime() override { return selectedDailyCahllengeInfo()->dayTime(); }
    DailyChallengeDayInfo* selectedDailyCahllengeInfo() override;
    int GetCountOfDailyChallengeMonthInfo() const override { return static_cast<int>(info_list_.size()); }
    DailyChallengeMonthInfo* GetDailyChallengeMonthInfoByIndex(int index) const override;
    DailyChallengeMonthInfoImpl* GetDailyChallengeMonthInfoByMonthTime(const DateTime& date) override;
    DailyChallengeDayInfoImpl* GetDailyChallengeDayInfoByDayTime(const DateTime& day) override;
    std::vector<DailyChallengeDayInfo*> GetDailyChallengeDayInfoListByCleared() const override;
    DateTime GetDateTimeOfNotClearAtLast(const DateTime& date) override;
    DateTime GetNextNonClearDayTime(const DateTime& day) override;
    bool IsClearedDay(const DateTime& day) override;
    int GetCountOfTotalClearDay() const override;
    bool IsInvalidDay(const DateTime& day) const override;
    void SelectDailyChallengeDayinfo(const DateTime& day) override;
    bool SelectDailyChallengeNextDayInfo(const DateTime& day) override;
    bool IsShowableInducePopup() override;
    void RecordLastInduceTime() override;

    // Wins every existing day record of the date's month up to today.
    void AllClear(const DateTime& date) { GetDailyChallengeMonthInfoByMonthTime(date)->AllClear(); }
    DateTime lastInduceTime() const { return last_induce_time_; }

private:
    std::vector<std::unique_ptr<DailyChallengeMonthInfoImpl>> info_list_;
    std::map<DateTime, DailyChallengeMonthInfoImpl*> info_dict_;
    DateTime last_induce_time_;
    DailyChallengeDayInfo* selected_daily_challenge_info_ = nullptr;
};

}  // namespace Client::Info::User
