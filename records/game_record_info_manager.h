#pragma once

#include <optional>
#include <vector>

#include "core/info/date_time.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// One of the ten best scores.
class GameRecordInfo {
public:
    virtual ~GameRecordInfo() = default;
    virtual int rank() const = 0;
    virtual int score() const = 0;
    virtual DateTime recordTime() const = 0;
};

class GameRecordInfoImpl final : public GameRecordInfo {
public:
    GameRecordInfoImpl() = default;
    GameRecordInfoImpl(int rank, int score, DateTime time) : rank_(rank), score_(score), record_time_(time) {}
    int rank() const override { return rank_; }
    int score() const override { return score_; }
    DateTime recordTime() const override { return record_time_; }
    void SetRank(int rank) { rank_ = rank; }

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    int rank_ = 0;
    int score_ = 0;
    DateTime record_time_;
};

class GameRecordInfoManager {
public:
    virtual ~GameRecordInfoManager() = default;
    virtual int GetCountOfGameRecordInfo() const = 0;
    virtual const GameRecordInfo* GetGameRecordInfoByIndex(int index) const = 0;
    virtual const GameRecordInfo* GetGameRecordInfoByRank(int rank) const = 0;
    virtual const GameRecordInfo* GetGameRecordInfoAtLast() const = 0;
    // Records the score now and re-ranks; the answer is a copy, since re-ranking may drop the record.
    virtual GameRecordInfoImpl UpdateGameRecordInfo(int score) = 0;
};

// The ten best scores, saved under "GameRecord" when there is at least one. Nothing in the game
// records scores here.
class GameRecordInfoManagerImpl final : public UserInfo<GameRecordInfoManager> {
public:
    static constexpr size_t kMaxRecords = 10;

    UserInfoType userInfoType() const override { return UserInfoType::GameRecord; }
    void UnInit() override { info_list_.clear(); }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;

    int GetCountOfGameRecordInfo() const override { return static_cast<int>(info_list_.size()); }
    const GameRecordInfo* GetGameRecordInfoByIndex(int index) const override;
    const GameRecordInfo* GetGameRecordInfoByRank(int rank) const override;
    const GameRecordInfo* GetGameRecordInfoAtLast() const override;
    GameRecordInfoImpl UpdateGameRecordInfo(int score) override;

private:
    std::vector<GameRecordInfoImpl> info_list_;
};

}  // namespace Client::Info::User
