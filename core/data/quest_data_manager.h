/*
 * Holds quest definitions as read-only records and serves them by position or by quest id.
 * ParseItem turns a table row into a QuestDataImpl and hands it to rows_, which the lookups read.
 * Callers see the records through the QuestData base and the QuestDataManager interface. The
 * pointers they get are borrowed from the list and must not be kept past UnInit.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

// Has no virtual destructor, so a record must not be deleted through a QuestData pointer; rows_
// holds the concrete type.
class QuestData {
public:
    int questID() const { return quest_id_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    QuestType questType() const { return quest_type_; }
    QuestCompareType compareType() const { return compare_type_; }
    int compareValue() const { return compare_value_; }
    int achieveCount() const { return achieve_count_; }

protected:
    int quest_id_ = 0;
    std::string name_;
    std::string description_;
    QuestType quest_type_ = QuestType{};
    QuestCompareType compare_type_ = QuestCompareType{};
    int compare_value_ = 0;
    int achieve_count_ = 0;
};

class QuestDataImpl final : public QuestData {
public:
    // These are the column names the constructor reads, so a column must be added or renamed in
    // both places, and the array size has to follow.
    static constexpr std::array<std::string_view, 7> kAttributes{
        "quest_id", "name", "description", "quest_type", "compare_type", "compare_value", "achieve_count"};
    explicit QuestDataImpl(const DefinitionRowReader& row);
};

class QuestDataManager {
public:
    virtual ~QuestDataManager() = default;
    virtual int GetCountOfQuestData() const = 0;
    virtual const QuestData* GetQuestDataByIndex(int index) const = 0;
    virtual const QuestData* GetQuestDataByQuestID(int quest_id) const = 0;
};

class QuestDataManagerImpl final : public DefinitionData<QuestDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::Quest; }
    std::span<const std::string_view> attributeNames() const override { return QuestDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfQuestData() const override { return rows_.count(); }
    const QuestData* GetQuestDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const QuestData* GetQuestDataByQuestID(int quest_id) const override { return rows_.ByKey(quest_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    DefinitionRowList<QuestDataImpl> rows_;
};

}  // namespace Client::Data::Definition
