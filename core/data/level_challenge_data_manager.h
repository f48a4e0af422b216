/*
 * Describes chapters as ranges of consecutive levels and serves them by position or by chapter id.
 * A chapter stores just its first and last level; the number of levels and the level at an index
 * are computed from those two. The Impl classes parse and own the rows, and callers reach them
 * through the abstract manager.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

// A chapter covering beginLevel to endLevel, both ends included.
class LevelChallengeData {
public:
    int chapterID() const { return chapter_id_; }
    const std::string& name() const { return name_; }
    int beginLevel() const { return begin_level_; }
    int endLevel() const { return end_level_; }
    // The + 1 counts both ends: levels 11 to 20 give 20 - 11 + 1 = 10. Valid indexes for
    // GetLevelByIndex are then 0 to 9, where index 9 gives 20 and index 10 gives 0.
    int GetCountOfLevel() const { return end_level_ - begin_level_ + 1; }
    // beginLevel + index while that is within the chapter; 0 past its end.
    int GetLevelByIndex(int index) const { return begin_level_ + index <= end_level_ ? begin_level_ + index : 0; }

protected:
    int chapter_id_ = 0;
    std::string name_;
    // With both bounds at their default of 0, GetCountOfLevel gives 1, not 0.
    int begin_level_ = 0;
    int end_level_ = 0;
};

class LevelChallengeDataImpl final : public LevelChallengeData {
public:
    // The columns the constructor reads, one for each field.
    static constexpr std::array<std::string_view, 4> kAttributes{
        "chapter_id", "name", "begin_level", "end_level"};
    explicit LevelChallengeDataImpl(const DefinitionRowReader& row);
};

class LevelChallengeDataManager {
public:
    virtual ~LevelChallengeDataManager() = default;
    virtual int GetCountOfLevelChallengeData() const = 0;
    // Takes a position in file order, not a chapter id; null when out of range.
    virtual const LevelChallengeData* GetLevelChallengeDataByIndex(int index) const = 0;
    // Null for an unknown chapter; the first row wins when an id is repeated.
    virtual const LevelChallengeData* GetLevelChallengeDataByChapterID(int chapter_id) const = 0;
};

class LevelChallengeDataManagerImpl final : public DefinitionData<LevelChallengeDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::LevelChallenge; }
    std::span<const std::string_view> attributeNames() const override { return LevelChallengeDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfLevelChallengeData() const override { return rows_.count(); }
    const LevelChallengeData* GetLevelChallengeDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const LevelChallengeData* GetLevelChallengeDataByChapterID(int chapter_id) const override { return rows_.ByKey(chapter_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Keeps file order for access by index and a map from chapter_id for access by key.
    DefinitionRowList<LevelChallengeDataImpl> rows_;
};

}  // namespace Client::Data::Definition
