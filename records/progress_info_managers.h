#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "core/data/spider_level_data_manager.h"
#include "core/info/daily_challenge_trophy_type.h"
#include "core/info/date_time.h"
#include "core/info/statistics_type.h"
#include "core/info/time_span.h"
#include "core/info/user_info.h"

// The records the card table and rules read: adaptive level, daily-challenge day, lifetime plays.
namespace Client::Info::User {

// The adaptive level of one suit count.
class SpiderLevelInfo {
public:
    virtual ~SpiderLevelInfo() = default;
    virtual Data::Definition::SpiderSuitType spiderSuitType() const = 0;
    virtual int level() const = 0;
    // The deal difficulty of the current level's row; 0 when the level has no row.
    virtual int difficultLevel() const = 0;
    // A finished deal of this suit count, and whether it set a new best score.
    virtual void ClearGame(bool is_clear) = 0;
    virtual void AchieveBestScore(bool is_new_score) = 0;
};

class SpiderLevelInfoImpl final : public SpiderLevelInfo {
public:
    SpiderLevelInfoImpl(Data::Definition::SpiderSuitType suit, int level) : suit_(suit), level_(level) {}
    Data::Definition::SpiderSuitType spiderSuitType() const override { return suit_; }
    int level() const override { return level_; }
    int difficultLevel() const override;
    // The level moves by the adaptive rules of the level records; until then a win changes nothing.
    void ClearGame(bool) override {}
    void AchieveBestScore(bool) override {}
    void SetLevel(int level) { level_ = level; }

private:
    Data::Definition::SpiderSuitType suit_;
    int level_;
    // The row is looked up again once the level changed.
    mutable const Data::Definition::SpiderLevelData* level_data_ = nullptr;
};

class SpiderLevelInfoManager {
public:
    virtual ~SpiderLevelInfoManager() = default;
    virtual SpiderLevelInfo* GetSpiderLevelInfoBySuitType(Data::Definition::SpiderSuitType suit_type) const = 0;
};

// One record per suit count of the Spider-level table, starting at level 1.
class SpiderLevelInfoManagerImpl final : public UserInfo<SpiderLevelInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::SpiderLevel; }
    void Init() override;
    void UnInit() override { info_dict_.clear(); }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;

    SpiderLevelInfo* GetSpiderLevelInfoBySuitType(Data::Definition::SpiderSuitType suit_type) const override;

private:
    std::map<Data::Definition::SpiderSuitType, std::unique_ptr<SpiderLevelInfoImpl>> info_dict_;
};

class DailyChallengeInfoManager {
public:
    virtual ~DailyChallengeInfoManager() = default;
    // The selected day; with none selected yet, today becomes the selected day.
    virtual DateTime selectedDayTime() = 0;
    // Whether the day was newly won, and the trophy this win reached.
    virtual std::pair<bool, DailyChallengeTrophyType> ClearDay(const DateTime& day) = 0;
    // Before 2018-01-01 or later than now.
    virtual bool IsInvalidDay(const DateTime& day) const = 0;
    virtual void SelectDailyChallengeDayinfo(const DateTime& day) = 0;
    virtual void SelectDailyChallengeNextDayInfo(const DateTime& day) = 0;
};

class DailyChallengeInfoManagerImpl final : public UserInfo<DailyChallengeInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::DailyChallenge; }
    void UnInit() override { selected_day_.reset(); }
    std::optional<SavedJson> SaveToJsonData() const override { return SavedJson::object(); }
    bool LoadFromJsonData(const LoadedJson* json) override { return json != nullptr; }

    DateTime selectedDayTime() override;
    std::pair<bool, DailyChallengeTrophyType> ClearDay(const DateTime& day) override;
    bool IsInvalidDay(const DateTime& day) const override;
    void SelectDailyChallengeDayinfo(const DateTime& day) override { SelectDay(day); }
    void SelectDailyChallengeNextDayInfo(const DateTime& day) override;
    void SelectDay(const DateTime& day) { selected_day_ = day.Date(); }

private:
    std::optional<DateTime> selected_day_;
};

// The statistics of one suit count: resettable values and their lifetime twins.
class GameStatisticsInfo {
public:
    virtual ~GameStatisticsInfo() = default;
    virtual StatisticsType statisticsType() const = 0;
    virtual int playCount() const = 0;
    virtual int clearCount() const = 0;
    virtual TimeSpan playTime() const = 0;
    // 0 while none.
    virtual TimeSpan bestClearTime() const = 0;
    virtual int bestClearMove() const = 0;
    virtual int bestScore() const = 0;
    virtual int lifetimePlayCount() const = 0;
    virtual void UpdatePlayTime(TimeSpan play_time) = 0;
    virtual void PlayCountUp() = 0;
    virtual void ClearCountUp() = 0;
    // True when the value set a new resettable best.
    virtual bool UpdateBestScore(int score) = 0;
    virtual bool UpdateBestClearTime(TimeSpan play_time) = 0;
    virtual bool UpdateBestClearMove(int move_count) = 0;
};

class GameStatisticsInfoImpl final : public GameStatisticsInfo {
public:
    explicit GameStatisticsInfoImpl(StatisticsType type) : type_(type) {}
    StatisticsType statisticsType() const override { return type_; }
    int playCount() const override { return play_count_; }
    int clearCount() const override { return clear_count_; }
    TimeSpan playTime() const override { return play_time_; }
    TimeSpan bestClearTime() const override { return best_clear_time_; }
    int bestClearMove() const override { return best_clear_move_; }
    int bestScore() const override { return best_score_; }
    int lifetimePlayCount() const override { return lifetime_play_count_; }
    void UpdatePlayTime(TimeSpan play_time) override { play_time_ = play_time_ + play_time; }
    void PlayCountUp() override;
    void ClearCountUp() override { ++clear_count_; }
    bool UpdateBestScore(int score) override;
    bool UpdateBestClearTime(TimeSpan play_time) override;
    bool UpdateBestClearMove(int move_count) override;

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json);

private:
    StatisticsType type_;
    int play_count_ = 0;
    int clear_count_ = 0;
    TimeSpan play_time_;
    TimeSpan best_clear_time_;
    int best_clear_move_ = 0;
    int best_score_ = 0;
    int lifetime_play_count_ = 0;
};

class GameStatisticsInfoManager {
public:
    virtual ~GameStatisticsInfoManager() = default;
    // True while no game of any suit count has ended.
    virtual bool isFirstPlay() const = 0;
    // The resettable number of won deals, summed over the suit counts.
    virtual int GetCountOfTotalClear() const = 0;
    // None for Unknown.
    virtual GameStatisticsInfo* GetGameStatisticsInfoByStatisticsType(StatisticsType type) const = 0;
};

// One record per suit count, saved in the "GameStatistics" member.
class GameStatisticsInfoManagerImpl final : public UserInfo<GameStatisticsInfoManager> {
public:
    GameStatisticsInfoManagerImpl();
    UserInfoType userInfoType() const override { return UserInfoType::GameStatistics; }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override;

    bool isFirstPlay() const override;
    int GetCountOfTotalClear() const override;
    GameStatisticsInfo* GetGameStatisticsInfoByStatisticsType(StatisticsType type) const override;

private:
    std::map<StatisticsType, std::unique_ptr<GameStatisticsInfoImpl>> info_dict_;
};

}  // namespace Client::Info::User
