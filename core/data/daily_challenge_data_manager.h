/*
 * Describes one daily challenge row and the table that holds the rows. Callers work with the
 * abstract query interface, reached through the instance that DefinitionData publishes, while
 * loading drives the same object through its ParseItem. Returned row pointers are borrowed from
 * the table, so they must not be kept past its UnInit.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"
#include "core/data/row_resources.h"

namespace Client::Data::Definition {

class DailyChallengeData {
public:
    int dailyID() const { return daily_id_; }
    int monthTime() const { return month_time_; }
    const std::string& bgPath() const { return bg_path_; }
    // The row stores only the path; the picture is requested from RowResources on each call, so
    // parsing a row needs no texture.
    std::optional<engine::Sprite> bgTexture() const { return RowResources::TexturePicture(bg_path_); }

protected:
    int daily_id_ = 0;
    int month_time_ = 0;
    std::string bg_path_;
};

class DailyChallengeDataImpl final : public DailyChallengeData {
public:
    // Must stay in step with the names the constructor reads: a new column needs an entry here as
    // well as a read there.
    static constexpr std::array<std::string_view, 3> kAttributes{
        "daily_id", "month_time", "bg_path"};
    explicit DailyChallengeDataImpl(const DefinitionRowReader& row);
};

class DailyChallengeDataManager {
public:
    virtual ~DailyChallengeDataManager() = default;
    virtual int GetCountOfDailyChallengeInfo() const = 0;
    virtual const DailyChallengeData* GetDailyChallengeInfoByIndex(int index) const = 0;
    virtual const DailyChallengeData* GetDailyChallengeInfoByDailyID(int id) const = 0;
    // The first row in file order serving that month.
    virtual const DailyChallengeData* GetDailyChallengeInfoByMonthTime(int month_time) const = 0;
};

class DailyChallengeDataManagerImpl final : public DefinitionData<DailyChallengeDataManager> {
public:
    // Selects the loader that LoadRows asks for, and so which table text feeds ParseItem.
    DefinitionDataKindType type() const override { return DefinitionDataKindType::DailyChallenge; }
    std::span<const std::string_view> attributeNames() const override { return DailyChallengeDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfDailyChallengeInfo() const override { return rows_.count(); }
    const DailyChallengeData* GetDailyChallengeInfoByIndex(int index) const override { return rows_.ByIndex(index); }
    const DailyChallengeData* GetDailyChallengeInfoByDailyID(int id) const override { return rows_.ByKey(id); }
    const DailyChallengeData* GetDailyChallengeInfoByMonthTime(int month_time) const override;

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Owns the rows; the index, id and month queries all answer from this one list.
    DefinitionRowList<DailyChallengeDataImpl> rows_;
};

}  // namespace Client::Data::Definition
