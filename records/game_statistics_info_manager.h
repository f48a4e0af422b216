#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/info/statistics_type.h"
#include "core/info/time_span.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// The statistics of one suit count, each value held twice: resettable and lifetime ("indelible").
class GameStatisticsInfo {
public:
    using Event = std::function<void(GameStatisticsInfo&)>;

    virtual ~GameStatisticsInfo() = default;
    virtual StatisticsType statisticsType() const = 0;
    virtual int playCount() const = 0;
    virtual int clearCount() const = 0;
    // clearCount / playCount as a float; 0 without plays.
    virtual float clearRate() const = 0;
    virtual TimeSpan playTime() const = 0;
    // Zero while there is no best.
    virtual TimeSpan bestClearTime() const = 0;
    // 0 while there is no best.
    virtual int bestClearMove() const = 0;
    virtual int bestScore() const = 0;
    virtual int indeliblePlayCount() const = 0;
    virtual int indelibleClearCount() const = 0;
    virtual float indelibleClearRate() const = 0;
    virtual TimeSpan indeliblePlayTime() const = 0;
    virtual TimeSpan indelibleBestClearTime() const = 0;
    virtual int indelibleBestClearMove() const = 0;
    virtual int indelibleBestScore() const = 0;

    // Both tiers; the events are raised after the count.
    virtual void PlayCountUp() = 0;
    virtual void ClearCountUp() = 0;
    virtual void UpdatePlayTime(TimeSpan span) = 0;
    // Each tier takes the value on its own; the answer is whether the resettable tier took it.
    virtual bool UpdateBestClearTime(TimeSpan span) = 0;
    virtual bool UpdateBestClearMove(int move) = 0;
    virtual bool UpdateBestScore(int score) = 0;
    // The six resettable values back to zero; the lifetime ones stay.
    virtual void ResetStatistics() = 0;

    Event onPlayCountUp;
    Event onClearCountUp;
};

class GameStatisticsInfoImpl final : public GameStatisticsInfo {
public:
    // One tier's six values.
    struct Values {
        int play_count = 0;
        int clear_count = 0;
        TimeSpan play_time;
        TimeSpan best_clear_time;
        int best_clear_move = 0;
        int best_score = 0;
        bool operator==(const Values&) const = default;
    };

    explicit GameStatisticsInfoImpl(StatisticsType type) : statistics_type_(type) {}

    StatisticsType statisticsType() const override { return statistics_type_; }
    int playCount() const override { return values_.play_count; }
    int clearCount() const override { return values_.clear_count; }
    float clearRate() const override { return Rate(values_); }
    TimeSpan playTime() const override { return values_.play_time; }
    TimeSpan bestClearTime() const override { return values_.best_clear_time; }
    int bestClearMove() const override { return values_.best_clear_move; }
    int bestScore() const override { return values_.best_score; }
    int indeliblePlayCount() const override { return indelible_.play_count; }
    int indelibleClearCount() const override { return indelible_.clear_count; }
    float indelibleClearRate() const override { return Rate(indelible_); }
    TimeSpan indeliblePlayTime() const override { return indelible_.play_time; }
    TimeSpan indelibleBestClearTime() const override { return indelible_.best_clear_time; }
    int indelibleBestClearMove() const override { return indelible_.best_clear_move; }
    int indelibleBestScore() const override { return indelible_.best_score; }

    void PlayCountUp() override;
    void ClearCountUp() override;
    void UpdatePlayTime(TimeSpan span) override;
    bool UpdateBestClearTime(TimeSpan span) override;
    bool UpdateBestClearMove(int move) override;
    bool UpdateBestScore(int score) override;
    void ResetStatistics() override { values_ = {}; }

    const Values& values() const { return values_; }
    const Values& indelible() const { return indelible_; }

    // The twelve values into the cloud variables of `type`; nothing for a type that is no suit count.
    void SaveCloud(StatisticsType type) const;
    // Takes `type`, then, for a suit count, the twelve values from its cloud variables.
    void LoadCloud(StatisticsType type);

    nlohmann::ordered_json SaveToJsonData() const;
    // Reads the keys present; `path` names the record in log lines.
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    static float Rate(const Values& values);

    StatisticsType statistics_type_;
    Values values_;
    Values indelible_;
};

class GameStatisticsInfoManager {
public:
    virtual ~GameStatisticsInfoManager() = default;
    // True while no deal of any suit count has ended (lifetime plays summed are 0).
    virtual bool isFirstPlay() const = 0;
    virtual int GetCountOfGameStatisticsInfo() const = 0;
    virtual GameStatisticsInfo* GetGameStatisticsInfoByIndex(int index) const = 0;
    virtual GameStatisticsInfo* GetGameStatisticsInfoByStatisticsType(StatisticsType type) const = 0;
    // Over the resettable values. The minima skip records without a best.
    virtual int GetCountOfTotalPlay() const = 0;
    virtual int GetCountOfTotalClear() const = 0;
    virtual float GetRateOfTotalClear() const = 0;
    virtual TimeSpan GetTimeOfPlay() const = 0;
    virtual TimeSpan GetTimeOfBestClear() const = 0;
    virtual int GetCountOfBestClearMove() const = 0;
    virtual int GetScoreOfBestClear() const = 0;
    // The same over the lifetime values.
    virtual int GetCountOfTotalIndeliblePlay() const = 0;
    virtual int GetCountOfTotalIndelibleClear() const = 0;
    virtual float GetRateOfTotalIndelibleClear() const = 0;
    virtual TimeSpan GetTimeOfIndeliblePlay() const = 0;
    virtual TimeSpan GetTimeOfBestIndelibleClear() const = 0;
    virtual int GetCountOfBestIndelibleClearMove() const = 0;
    virtual int GetScoreOfBestIndelibleClear() const = 0;
    // Resets every record, then deletes the cloud copy.
    virtual void ResetStatisticsAll() = 0;
};

// Records Suit1, Suit2 and Suit4, saved under "GameStatistics". Every save copies them into the cloud
// variables; the upload is asked only while the cloud copy was loaded at start-up, so a run without
// it never overwrites the cloud. While the cloud copy is in force it replaces the saved values,
// unless it holds nothing at all (a new or deleted cloud), in which case the saved text is read.
class GameStatisticsInfoManagerImpl final : public UserInfo<GameStatisticsInfoManager> {
public:
    static constexpr std::array<StatisticsType, 3> kTypes{StatisticsType::Suit1, StatisticsType::Suit2,
                                                          StatisticsType::Suit4};

    UserInfoType userInfoType() const override { return UserInfoType::GameStatistics; }
    void Init() override;
    void UnInit() override { info_list_.clear(); }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override;

    bool isFirstPlay() const override { return GetCountOfTotalIndeliblePlay() == 0; }
    int GetCountOfGameStatisticsInfo() const override { return static_cast<int>(info_list_.size()); }
    GameStatisticsInfo* GetGameStatisticsInfoByIndex(int index) const override;
    GameStatisticsInfo* GetGameStatisticsInfoByStatisticsType(StatisticsType type) const override;
    int GetCountOfTotalPlay() const override;
    int GetCountOfTotalClear() const override;
    float GetRateOfTotalClear() const override;
    TimeSpan GetTimeOfPlay() const override;
    TimeSpan GetTimeOfBestClear() const override;
    int GetCountOfBestClearMove() const override;
    int GetScoreOfBestClear() const override;
    int GetCountOfTotalIndeliblePlay() const override;
    int GetCountOfTotalIndelibleClear() const override;
    float GetRateOfTotalIndelibleClear() const override;
    TimeSpan GetTimeOfIndeliblePlay() const override;
    TimeSpan GetTimeOfBestIndelibleClear() const override;
    int GetCountOfBestIndelibleClearMove() const override;
    int GetScoreOfBestIndelibleClear() const override;
    void ResetStatisticsAll() override;

    // The cloud copy loaded at start-up (the game-wide manager's flag).
    static bool IsCloudLoaded();
    // Whether the loaded cloud copy replaces the saved statistics now.
    static bool IsCloudInForce();

private:
    using Tier = GameStatisticsInfoImpl::Values;
    GameStatisticsInfoImpl* Find(StatisticsType type) const;
    void LoadList(const LoadedJson& list, bool cloud);
    template <class T, class Reduce>
    T Aggregate(bool indelible, T start, Reduce reduce) const;

    std::vector<std::unique_ptr<GameStatisticsInfoImpl>> info_list_;
};

}  // namespace Client::Info::User
