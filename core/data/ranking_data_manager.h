/*
 * Describes a two-level leaderboard table: the manager owns one group per ranking type, and a
 * group owns its entries. Rows enter through ParseItem, and callers read them as const pointers
 * through the base classes. Those pointers are borrowed and end with UnInit. Nothing here sorts by
 * score or looks for duplicates, so two equal rows give two entries.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/definition_data.h"

namespace Client::Data::Definition {

// A default entry of an offline leaderboard.
class RankingData {
public:
    RankingType rankingType() const { return ranking_type_; }
    const std::string& playerName() const { return player_name_; }
    int score() const { return score_; }

protected:
    RankingType ranking_type_ = RankingType::Tier;
    std::string player_name_;
    int score_ = 0;
};

class RankingDataImpl final : public RankingData {
public:
    // Names the columns the constructor reads; the two must change together. Being static, the
    // array also keeps the span from attributeNames valid after the call.
    static constexpr std::array<std::string_view, 3> kAttributes{"ranking_type", "player_name", "score"};
    explicit RankingDataImpl(const DefinitionRowReader& row);
};

class RankingDataGroup {
public:
    virtual ~RankingDataGroup() = default;
    virtual RankingType rankingType() const = 0;
    virtual int GetCountOfRankingData() const = 0;
    virtual const RankingData* GetRankingDataByIndex(int index) const = 0;
};

class RankingDataGroupImpl final : public RankingDataGroup {
public:
    explicit RankingDataGroupImpl(RankingType type) : ranking_type_(type) {}
    RankingType rankingType() const override { return ranking_type_; }
    int GetCountOfRankingData() const override { return static_cast<int>(data_list_.size()); }
    const RankingData* GetRankingDataByIndex(int index) const override;
    // Takes ownership and appends, so an index is the order of arrival: the third row added has
    // index 2.
    void Add(std::unique_ptr<RankingDataImpl> row) { data_list_.push_back(std::move(row)); }

private:
    RankingType ranking_type_;
    std::vector<std::unique_ptr<RankingDataImpl>> data_list_;
};

class RankingDataManager {
public:
    virtual ~RankingDataManager() = default;
    virtual int GetCountOfRankingDataGroup() const = 0;
    virtual const RankingDataGroup* GetRankingDataGroupByIndex(int index) const = 0;
    virtual const RankingDataGroup* GetRankingDataGroupByRankingType(RankingType ranking_type) const = 0;
};

class RankingDataManagerImpl final : public DefinitionData<RankingDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::Ranking; }
    std::span<const std::string_view> attributeNames() const override { return RankingDataImpl::kAttributes; }
    // Counts entries over all groups: groups of 3 and 2 entries give 5 here, while
    // GetCountOfRankingDataGroup gives 2.
    int GetCountOfRows() const override;
    void UnInit() override;

    int GetCountOfRankingDataGroup() const override { return static_cast<int>(group_list_.size()); }
    const RankingDataGroup* GetRankingDataGroupByIndex(int index) const override;
    const RankingDataGroup* GetRankingDataGroupByRankingType(RankingType ranking_type) const override;

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    std::vector<std::unique_ptr<RankingDataGroupImpl>> group_list_;
    // Points to the groups in group_list_ without owning them; ParseItem enters a new group in
    // both.
    std::map<RankingType, RankingDataGroupImpl*> group_dict_;
};

}  // namespace Client::Data::Definition
