/*
 * Models leaderboards in three layers: a manager owns boards, and a board holds a list of scored
 * entries and a separate pointer to the player's own entry. Each layer pairs an abstract interface
 * with one implementation. The entry interface has no setters, so outside callers change scores
 * through a board or the manager, while the implementation types add the setters, saving and
 * loading. The count and lookup queries of a board are not const because they may have to fill it
 * first. Pointers handed out stay owned by the boards and the manager and must not be kept beyond
 * them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ranking_data_manager.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// One entry of a local leaderboard.
class RankingInfo {
public:
    virtual ~RankingInfo() = default;
    virtual Data::Definition::RankingType rankingType() const = 0;
    virtual bool isMyRanking() const = 0;
    virtual const std::string& userID() const = 0;
    // 0 while unranked.
    virtual int rank() const = 0;
    virtual const std::string& name() const = 0;
    // The stored score, negatives read as 0.
    virtual int score() const = 0;
    virtual bool isInvalid() const = 0;
};

// A plain value holder: the inline setters store what they are given unchecked, and changing one
// field updates no other. SetScore leaves rank_ as it was, so a changed score needs its rank set
// separately.
class RankingInfoImpl final : public RankingInfo {
public:
    RankingInfoImpl(Data::Definition::RankingType type, bool mine) : ranking_type_(type), my_ranking_(mine) {}
    Data::Definition::RankingType rankingType() const override { return ranking_type_; }
    bool isMyRanking() const override { return my_ranking_; }
    const std::string& userID() const override { return user_id_; }
    int rank() const override { return rank_; }
    const std::string& name() const override { return name_; }
    int score() const override { return score_ < 0 ? 0 : score_; }
    // Tests the stored score, and zero is invalid as well as negatives: -5 and 0 both give true,
    // and 1 is the lowest valid score.
    bool isInvalid() const override { return score_ <= 0; }

    // Gives the raw value, including a negative that score() hides: after SetScore(-5) this
    // returns -5 and score() returns 0.
    int storedScore() const { return score_; }
    void Set(std::string user_id, std::string name, int score);
    void SetUserID(std::string user_id) { user_id_ = std::move(user_id); }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetScore(int score) { score_ = score; }
    void SetRank(int rank) { rank_ = rank; }
    // Changes only the flag on this entry; which entry a board holds as the player's own is
    // decided by its my_ranking_info_ pointer.
    void SetMine(bool mine) { my_ranking_ = mine; }

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    Data::Definition::RankingType ranking_type_;
    bool my_ranking_ = false;
    std::string user_id_;
    int rank_ = 0;
    std::string name_;
    int score_ = 0;
};

// One leaderboard: the player's own entry plus default entries or those of a server answer.
class RankingInfoGroup {
public:
    virtual ~RankingInfoGroup() = default;
    virtual Data::Definition::RankingType rankingType() const = 0;
    virtual const RankingInfo* myRankingInfo() const = 0;
    // The queries fill a board not yet filled from the table's default rows.
    virtual int GetCountOfRankingInfo() = 0;
    virtual const RankingInfo* GetRankingInfoByIndex(int index) = 0;
    virtual const RankingInfo* GetRankingInfoByUserID(std::string_view user_id) = 0;
    virtual void UpdateMyScore(int score) = 0;
    virtual void ResetMyScore() = 0;
};

class RankingInfoGroupImpl final : public RankingInfoGroup {
public:
    static constexpr std::string_view kUnknownUserID = "unknown";

    explicit RankingInfoGroupImpl(Data::Definition::RankingType type);

    Data::Definition::RankingType rankingType() const override { return ranking_type_; }
    // Being const, this cannot trigger a fill as the queries below can. It gives null while no own
    // entry is held.
    const RankingInfo* myRankingInfo() const override { return my_ranking_info_.get(); }
    int GetCountOfRankingInfo() override;
    const RankingInfo* GetRankingInfoByIndex(int index) override;
    const RankingInfo* GetRankingInfoByUserID(std::string_view user_id) override;
    void UpdateMyScore(int score) override;
    void ResetMyScore() override;

    bool isAscending() const;
    bool isLocal() const { return local_ranking_; }
    // Reports the flag as it stands and fills nothing, so it can be asked without side effects.
    bool isFilled() const { return loaded_ranking_; }
    void LoadFromServerData(std::string_view text);
    void Clear();
    void ResetOwn();
    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    void FillLocal();
    void EnsureFilled();
    void Refresh();
    // Adds an entry unless its user id is listed already (logged then).
    bool Add(std::shared_ptr<RankingInfoImpl> info, const std::string& path);

    Data::Definition::RankingType ranking_type_;
    std::vector<std::shared_ptr<RankingInfoImpl>> info_list_;
    // A new board starts as local and not yet filled; the two flags are separate, so being local
    // says nothing about whether entries are present.
    bool local_ranking_ = true;
    bool loaded_ranking_ = false;
    // Shared ownership lets the same entry object be listed in info_list_ and held here, in which
    // case a score set through one is seen through the other.
    std::shared_ptr<RankingInfoImpl> my_ranking_info_;
};

class RankingInfoManager {
public:
    virtual ~RankingInfoManager() = default;
    virtual bool isFirstOpen() const = 0;
    virtual void SetFirstOpen(bool first_open) = 0;
    virtual int GetCountOfRankingInfoGroup() const = 0;
    virtual RankingInfoGroup* GetRankingInfoGroupByIndex(int index) const = 0;
    virtual RankingInfoGroup* GetRankingInfoGroupByRankingType(Data::Definition::RankingType type) const = 0;
    virtual void UpdateMyScore(Data::Definition::RankingType type, int score) = 0;
    virtual void LoadRankingInfoFromServerData(Data::Definition::RankingType type, std::string_view server_data) = 0;
    virtual void ResetMyScore(Data::Definition::RankingType type) = 0;
    virtual void ResetMyScoreAll() = 0;
};

// Six local boards saved under "Ranking"; nothing in the game reads or feeds them.
class RankingInfoManagerImpl final : public UserInfo<RankingInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::Ranking; }
    void Init() override;
    // Destroys the boards, so pointers obtained from the group lookups dangle afterwards and the
    // group count is 0. first_open_ keeps its value.
    void UnInit() override { group_list_.clear(); }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override;

    bool isFirstOpen() const override { return first_open_; }
    void SetFirstOpen(bool first_open) override { first_open_ = first_open; }
    int GetCountOfRankingInfoGroup() const override { return static_cast<int>(group_list_.size()); }
    // Narrows the interface's return type, so a caller holding the implementation reaches board
    // methods such as LoadFromServerData without a cast. group_list_ keeps ownership, and the
    // result must not be deleted.
    RankingInfoGroupImpl* GetRankingInfoGroupByIndex(int index) const override;
    RankingInfoGroupImpl* GetRankingInfoGroupByRankingType(Data::Definition::RankingType type) const override;
    void UpdateMyScore(Data::Definition::RankingType type, int score) override;
    void LoadRankingInfoFromServerData(Data::Definition::RankingType type, std::string_view server_data) override;
    void ResetMyScore(Data::Definition::RankingType type) override;
    void ResetMyScoreAll() override;

private:
    // Holding boards by pointer keeps their addresses stable when the vector grows, so pointers
    // already handed out stay valid until the board itself is removed.
    std::vector<std::unique_ptr<RankingInfoGroupImpl>> group_list_;
    bool first_open_ = true;
};

}  // namespace Client::Info::User
