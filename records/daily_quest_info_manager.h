#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/quest_data_manager.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// One quest entry and the player's progress in it.
class DailyQuestInfo {
public:
    virtual ~DailyQuestInfo() = default;
    virtual int uniqueID() const = 0;
    virtual int questID() const = 0;
    virtual int achieveCount() const = 0;
    // The cached quest row; none when the quest id has no row.
    virtual const Data::Definition::QuestData* questData() const = 0;
};

class DailyQuestInfoImpl final : public DailyQuestInfo {
public:
    int uniqueID() const override { return unique_id_; }
    int questID() const override { return quest_id_; }
    int achieveCount() const override { return achieve_count_; }
    const Data::Definition::QuestData* questData() const override;

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    int unique_id_ = 0;
    int quest_id_ = 0;
    int achieve_count_ = 0;
    mutable std::optional<const Data::Definition::QuestData*> quest_data_;
};

class DailyQuestInfoManager {
public:
    virtual ~DailyQuestInfoManager() = default;
    virtual int GetCountOfDailyQuestInfo() const = 0;
    virtual const DailyQuestInfo* GetDailyQuestInfoByIndex(int index) const = 0;
    virtual const DailyQuestInfo* GetDailyQuestInfoByUniqueID(int unique_id) const = 0;
};

// The quest entries saved under "DailyQuest"; nothing in the game makes or advances them. A repeated
// unique id stays in the list (and the save) while the lookup keeps the first.
class DailyQuestInfoManagerImpl final : public UserInfo<DailyQuestInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::DailyQuest; }
    void UnInit() override;
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;

    int GetCountOfDailyQuestInfo() const override { return static_cast<int>(info_list_.size()); }
    const DailyQuestInfo* GetDailyQuestInfoByIndex(int index) const override;
    const DailyQuestInfo* GetDailyQuestInfoByUniqueID(int unique_id) const override;

private:
    std::vector<std::unique_ptr<DailyQuestInfoImpl>> info_list_;
    std::map<int, DailyQuestInfoImpl*> info_dict_;
};

}  // namespace Client::Info::User
