/*
 * Defines the two layers of achievement progress: a record holding a count and a reported flag for
 * one row, and a manager that owns the records and finds them by index, id or type. Counts flow
 * down from the manager's AchieveQuest to the records, and completions flow back up through the
 * two onAchieve events. A listener that has reported a completion calls CompleteRequestSocal on
 * the record, or the event comes again with the next count.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/achievement_data_manager.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// The progress of one achievement row.
class AchievementInfo {
public:
    using Event = std::function<void(AchievementInfo&)>;

    virtual ~AchievementInfo() = default;
    virtual int achievementID() const = 0;
    virtual Data::Definition::AchievementType achievementType() const = 0;
    virtual int achieveCount() const = 0;
    virtual int achieveMaxCount() const = 0;
    // 0..1; 1 when the row's count is 0 or less.
    virtual float achieveRate() const = 0;
    virtual bool isAchieved() const = 0;
    virtual bool isCompleteRequestSocial() const = 0;
    virtual std::string gpgsID() const = 0;
    virtual std::string agcID() const = 0;
    // Counts `count` when `value` satisfies the row; raises onAchieve at completion and, until the
    // completion is reported, at every later call.
    virtual void AchieveQuest(int value, int count) = 0;
    virtual void CompleteRequestSocal() = 0;

    // The manager sets this on the records it creates; replacing it cuts the record off from the
    // manager's own event.
    Event onAchieve;
};

class AchievementInfoImpl final : public AchievementInfo {
public:
    explicit AchievementInfoImpl(int id) : achievement_id_(id) {}
    int achievementID() const override { return achievement_id_; }
    Data::Definition::AchievementType achievementType() const override;
    int achieveCount() const override { return achieve_count_; }
    int achieveMaxCount() const override;
    float achieveRate() const override;
    // Worked out from the row at each call, not stored, so if the maximum rises from 10 to 20 a
    // record at 10 is no longer achieved.
    bool isAchieved() const override { return achieve_count_ >= achieveMaxCount(); }
    bool isCompleteRequestSocial() const override { return complete_request_social_; }
    std::string gpgsID() const override;
    std::string agcID() const override;
    void AchieveQuest(int value, int count) override;
    void CompleteRequestSocal() override { complete_request_social_ = true; }

    const Data::Definition::AchievementData* achievementData() const;
    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    int achievement_id_;
    int achieve_count_ = 0;
    // Saved along with the count, so a completion left unreported is raised again by the first
    // AchieveQuest after a reload.
    bool complete_request_social_ = false;
    // Filled by achievementData() from const getters, hence mutable; it points into the definition
    // table and is not owned.
    mutable const Data::Definition::AchievementData* achievement_data_ = nullptr;
};

class AchievementInfoManager {
public:
    virtual ~AchievementInfoManager() = default;
    virtual int GetCountOfAchievementInfo() const = 0;
    virtual AchievementInfo* GetAchievementInfoByIndex(int index) const = 0;
    // Null for an unknown id, as the index lookup is for an index out of range. The manager keeps
    // ownership, and the pointer is valid until UnInit or the next Init.
    virtual AchievementInfo* GetAchievementInfoByAchievementID(int id) const = 0;
    virtual void AchieveQuest(Data::Definition::AchievementType type, int condition_value, int count) = 0;

    // Raised with the record that completed; it may be left empty.
    AchievementInfo::Event onAchieve;
};

// One progress record per achievement row, saved under "Achievement" for the complete ones only.
class AchievementInfoManagerImpl final : public UserInfo<AchievementInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::Achievement; }
    void Init() override;
    void UnInit() override;
    std::optional<SavedJson> SaveToJsonData() const override;
    // False only for a null json; records with no saved member keep their current state.
    bool LoadFromJsonData(const LoadedJson* json) override;

    int GetCountOfAchievementInfo() const override { return static_cast<int>(info_list_.size()); }
    AchievementInfo* GetAchievementInfoByIndex(int index) const override;
    AchievementInfo* GetAchievementInfoByAchievementID(int id) const override;
    void AchieveQuest(Data::Definition::AchievementType type, int condition_value, int count) override;

    // Expects an id not yet in use: for a repeated id info_dict_ keeps the first record, while the
    // list and the type group would hold both.
    AchievementInfoImpl* CreateAchievementInfo(int id);

private:
    // Owns the records that the two maps below point to, so a record must leave all three
    // together.
    std::vector<std::unique_ptr<AchievementInfoImpl>> info_list_;
    std::map<int, AchievementInfoImpl*> info_dict_;
    std::map<Data::Definition::AchievementType, std::vector<AchievementInfoImpl*>> achievement_dict_;
};

}  // namespace Client::Info::User
