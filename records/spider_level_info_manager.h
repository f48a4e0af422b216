#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/data/spider_level_data_manager.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// The adaptive level of one suit count: wins in a row step it up, a new best score can set it to the
// level the table names. Every level it takes is kept within the suit's table levels.
class SpiderLevelInfo {
public:
    virtual ~SpiderLevelInfo() = default;
    virtual Data::Definition::SpiderSuitType suitType() const = 0;
    // Kept for the callers that name it so.
    Data::Definition::SpiderSuitType spiderSuitType() const { return suitType(); }
    virtual int level() const = 0;
    virtual int winStreakCount() const = 0;
    virtual int loseStreakCount() const = 0;
    // The deal difficulty of the current level's row; 0 when the level has no row.
    virtual int difficultLevel() const = 0;
    // The current level's row; none when the table has none.
    virtual const Data::Definition::SpiderLevelData* levelData() const = 0;
    virtual void ClearGame(bool clear) = 0;
    virtual void AchieveBestScore(bool achieve) = 0;
};

class SpiderLevelInfoImpl final : public SpiderLevelInfo {
public:
    explicit SpiderLevelInfoImpl(Data::Definition::SpiderSuitType suit) : suit_type_(suit) {}

    Data::Definition::SpiderSuitType suitType() const override { return suit_type_; }
    int level() const override { return level_; }
    int winStreakCount() const override { return win_streak_count_; }
    int loseStreakCount() const override { return lose_streak_count_; }
    int difficultLevel() const override;
    const Data::Definition::SpiderLevelData* levelData() const override;
    void ClearGame(bool clear) override;
    void AchieveBestScore(bool achieve) override;

    // Clamped to the suit's levels 1 to max when the suit has rows, with a warning when it changes.
    void SetLevel(int level);

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    Data::Definition::SpiderSuitType suit_type_;
    int level_ = 0;
    int win_streak_count_ = 0;
    int lose_streak_count_ = 0;
    // The row is looked up again once the level changed.
    mutable const Data::Definition::SpiderLevelData* level_data_ = nullptr;
};

class SpiderLevelInfoManager {
public:
    virtual ~SpiderLevelInfoManager() = default;
    virtual int GetCountOfSpiderLevelInfo() const = 0;
    virtual SpiderLevelInfo* GetSpiderLevelInfoByIndex(int index) const = 0;
    virtual SpiderLevelInfo* GetSpiderLevelInfoBySuitType(Data::Definition::SpiderSuitType suit_type) const = 0;
};

// Records Suit_1, Suit_2 and Suit_4, saved under "SpiderLevel".
class SpiderLevelInfoManagerImpl final : public UserInfo<SpiderLevelInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::SpiderLevel; }
    void Init() override;
    void UnInit() override { info_list_.clear(); }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override;

    int GetCountOfSpiderLevelInfo() const override { return static_cast<int>(info_list_.size()); }
    SpiderLevelInfo* GetSpiderLevelInfoByIndex(int index) const override;
    SpiderLevelInfo* GetSpiderLevelInfoBySuitType(Data::Definition::SpiderSuitType suit_type) const override;

private:
    std::vector<std::unique_ptr<SpiderLevelInfoImpl>> info_list_;
};

}  // namespace Client::Info::User
