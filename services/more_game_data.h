#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/info/date_time.h"

namespace engine {
class Texture;
}

namespace PJ::Helper {

// One promoted game of the cross-promotion list.
struct MoreGameData {
    static constexpr size_t kMaxItems = 50;

    int64_t app_id = 0;
    int64_t material_id = 0;
    std::string material_type;
    std::string material_category;
    std::string material_link;
    std::string link_url_aos;
    std::string link_url_ios;
    std::string thumbnail_url;
    Client::Info::DateTime update_date = Client::Info::DateTime::MinValue();
    nlohmann::json json;

    // The list of an answer: a map whose "content_list" is a non-empty array gives one entry per
    // object item, at most kMaxItems, in order; an item without a readable "app_id" (integer or
    // integer text) is skipped. Anything else gives none.
    static std::vector<MoreGameData> ReadList(const nlohmann::json& answer);
    // "yyyy-MM-dd HH:mm:ss" or with a "T"; a fraction and a zone are ignored.
    static std::optional<Client::Info::DateTime> ReadDate(std::string_view text);
};

struct LoadedSpriteInfo {
    std::shared_ptr<const engine::Texture> sprite;
    int idx_info = -1;
};

}  // namespace PJ::Helper
