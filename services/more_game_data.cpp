#include "services/more_game_data.h"

#include <charconv>
#include <cstdio>

namespace PJ::Helper {
namespace {

std::optional<int64_t> ReadInt(const nlohmann::json& item, const char* key) {
    auto it = item.find(key);
    if (it == item.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(v);
    }
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ReadText(const nlohmann::json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<Client::Info::DateTime> MoreGameData::ReadDate(std::string_view text) {
    if (text.size() < 19) return std::nullopt;
    const char sep = text[10];
    if (sep != 'T' && sep != ' ') return std::nullopt;
    std::string canonical(text.substr(0, 19));
    canonical[10] = 'T';
    auto parsed = Client::Info::DateTime::Parse(canonical);
    if (!parsed || !Client::Info::DateTime::IsValid(*parsed)) return std::nullopt;
    return parsed;
}

std::vector<MoreGameData> MoreGameData::ReadList(const nlohmann::json& answer) {
    std::vector<MoreGameData> list;
    if (!answer.is_object()) return list;
    auto content = answer.find("content_list");
    if (content == answer.end() || !content->is_array()) return list;
    for (const auto& item : *content) {
        if (list.size() >= kMaxItems) break;
        if (!item.is_object()) continue;
        const std::optional<int64_t> app_id = ReadInt(item, "app_id");
        if (!app_id) continue;
        MoreGameData game;
        game.app_id = *app_id;
        game.material_id = ReadInt(item, "material_id").value_or(0);
        game.material_type = ReadText(item, "material_type");
        game.material_category = ReadText(item, "material_category");
        game.material_link = ReadText(item, "material_link");
        game.link_url_aos = ReadText(item, "link_url_aos");
        game.link_url_ios = ReadText(item, "link_url_ios");
        game.thumbnail_url = ReadText(item, "thumbnail_url");
        game.update_date = ReadDate(ReadText(item, "update_date")).value_or(Client::Info::DateTime::MinValue());
        game.json = item;
        list.push_back(std::move(game));
    }
    return list;
}

}  // namespace PJ::Helper
