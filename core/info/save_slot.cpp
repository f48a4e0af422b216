/*
 * Turns one slot into a JSON object and reads it back. Saving writes all six keys. Loading judges
 * each key by itself, so one bad value costs that field alone: the field keeps what it held before
 * the call, and the result turns false. SaveSlotManager::Load uses that result to decide whether
 * to keep a copy of the stored text.
 */
#include "core/info/save_slot.h"

#include "engine/base/log.h"

namespace Client::Info {
namespace {

constexpr std::string_view kLogCategory = "SaveSlot";

}  // namespace

nlohmann::ordered_json SaveSlotImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unique_id"] = unique_id_;
    json["create_time"] = create_time_.ToText();
    json["save_time"] = save_time_.ToText();
    json["user_info"] = user_info_text_;
    json["game_info"] = game_info_text_;
    json["option_info"] = option_info_text_;
    return json;
}

bool SaveSlotImpl::LoadFromJsonData(const nlohmann::json* json) {
    if (json == nullptr || !json->is_object()) return false;
    bool whole = true;
    auto drop = [&](std::string_view key) {
        engine::Log::Warn(kLogCategory, "slot " + std::to_string(unique_id_) + ": unreadable \"" + std::string(key) +
                                            "\" dropped");
        whole = false;
    };
    // Read before the other keys, so that their warnings already carry the stored id.
    if (auto it = json->find("unique_id"); it != json->end()) {
        // The range is checked in 64 bits because get<int>() converts without a check: 4294967297
        // would become 1.
        if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX) {
            unique_id_ = it->get<int>();
        } else {
            drop("unique_id");
        }
    }
    for (auto [key, field] : {std::pair{"create_time", &create_time_}, std::pair{"save_time", &save_time_}}) {
        auto it = json->find(key);
        // A missing key is no error and leaves the field and the result alone.
        if (it == json->end()) continue;
        auto parsed = it->is_string() ? DateTime::Parse(it->get_ref<const std::string&>()) : std::nullopt;
        if (parsed) {
            *field = *parsed;
        } else {
            drop(key);
        }
    }
    for (auto [key, field] : {std::pair{"user_info", &user_info_text_}, std::pair{"game_info", &game_info_text_},
                              std::pair{"option_info", &option_info_text_}}) {
        auto it = json->find(key);
        if (it == json->end()) continue;
        if (it->is_string()) {
            *field = it->get<std::string>();
        } else {
            drop(key);
        }
    }
    return whole;
}

}  // namespace Client::Info
