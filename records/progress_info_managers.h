#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/data/spider_level_data_manager.h"
#include "core/info/date_time.h"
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
};

class SpiderLevelInfoImpl final : public SpiderLevelInfo {
public:
    SpiderLevelInfoImpl(Data::Definition::SpiderSuitType suit, int level) : suit_(suit), level_(level) {}
    Data::Definition::SpiderSuitType spiderSuitType() const override { return suit_; }
    int level() const override { return level_; }
    int difficultLevel() const override;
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
};

class DailyChallengeInfoManagerImpl final : public UserInfo<DailyChallengeInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::DailyChallenge; }
    void UnInit() override { selected_day_.reset(); }
    std::optional<SavedJson> SaveToJsonData() const override { return SavedJson::object(); }
    bool LoadFromJsonData(const LoadedJson* json) override { return json != nullptr; }

    DateTime selectedDayTime() override;
    void SelectDay(const DateTime& day) { selected_day_ = day.Date(); }

private:
    std::optional<DateTime> selected_day_;
};

class GameStatisticsInfoManager {
public:
    virtual ~GameStatisticsInfoManager() = default;
    // True while no game of any suit count has ended.
    virtual bool isFirstPlay() const = 0;
    // The resettable number of won deals, summed over the suit counts.
    virtual int GetCountOfTotalClear() const = 0;
};

class GameStatisticsInfoManagerImpl final : public UserInfo<GameStatisticsInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::GameStatistics; }
    std::optional<SavedJson> SaveToJsonData() const override { return SavedJson::object(); }
    bool LoadFromJsonData(const LoadedJson* json) override { return json != nullptr; }

    bool isFirstPlay() const override { return lifetime_play_count_ == 0; }
    int GetCountOfTotalClear() const override { return 0; }

private:
    int64_t lifetime_play_count_ = 0;
};

}  // namespace Client::Info::User
