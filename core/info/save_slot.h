#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/info/date_time.h"

namespace Client::Info {

// One save slot: three JSON texts made elsewhere, carried unchanged.
class SaveSlot {
public:
    virtual ~SaveSlot() = default;
    virtual int uniqueID() const = 0;
    virtual const DateTime& createTime() const = 0;
    virtual const DateTime& saveTime() const = 0;
    virtual const std::string& userInfoText() const = 0;
    virtual const std::string& gameInfoText() const = 0;
    virtual const std::string& optionInfoText() const = 0;
    virtual void SetUserInfoText(std::string text) = 0;
    virtual void SetGameInfoText(std::string text) = 0;
    virtual void SetOptionInfoText(std::string text) = 0;
};

class SaveSlotImpl final : public SaveSlot {
public:
    explicit SaveSlotImpl(int unique_id = 0) : unique_id_(unique_id) {}

    int uniqueID() const override { return unique_id_; }
    const DateTime& createTime() const override { return create_time_; }
    const DateTime& saveTime() const override { return save_time_; }
    const std::string& userInfoText() const override { return user_info_text_; }
    const std::string& gameInfoText() const override { return game_info_text_; }
    const std::string& optionInfoText() const override { return option_info_text_; }
    void SetUserInfoText(std::string text) override { user_info_text_ = std::move(text); }
    void SetGameInfoText(std::string text) override { game_info_text_ = std::move(text); }
    void SetOptionInfoText(std::string text) override { option_info_text_ = std::move(text); }

    // Creation time = now.
    void Init() { create_time_ = DateTime::Now(); }
    void UnInit() {}
    nlohmann::ordered_json SaveToJsonData() const;
    // Reads each key present and of the right kind. False when something was dropped (a wrong kind or a date
    // that does not parse), with a warning naming it; the rest is still read.
    bool LoadFromJsonData(const nlohmann::json* json);

private:
    int unique_id_ = 0;
    DateTime create_time_ = DateTime::MinValue();
    DateTime save_time_ = DateTime::MinValue();
    std::string user_info_text_;
    std::string game_info_text_;
    std::string option_info_text_;
};

}  // namespace Client::Info
