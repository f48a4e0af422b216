/*
 * Turns a card-animation row into a win path. Load fetches the text the row points to,
 * FromJsonText parses and checks it, and Load then adds the row's fade times. A step that fails
 * ends the work with no result, so a caller gets a whole path or none. FromJsonText on its own
 * leaves both fade times at 0.
 */
#include "table/card_win_path.h"

#include <cmath>
#include <string>

#include "core/data/card_animation_data_manager.h"
#include "core/util/json_wrapper.h"
#include "engine/base/log.h"
#include "engine/resources.h"

namespace Client::Object {

namespace {

constexpr const char* kCategory = "CardWinPath";

// Takes two or three finite numbers, with z left at 0 if absent: [1, 2] gives (1, 2, 0), while [1]
// and [1, "a"] give nothing. A null value counts as no point.
std::optional<engine::Vector3> ReadPoint(const nlohmann::json* value) {
    if (!value || !value->is_array() || value->size() < 2 || value->size() > 3) return std::nullopt;
    float xyz[3] = {0.f, 0.f, 0.f};
    for (size_t i = 0; i < value->size(); ++i) {
        const auto& v = (*value)[i];
        if (!v.is_number()) return std::nullopt;
        const double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        xyz[i] = static_cast<float>(d);
    }
    return engine::Vector3{xyz[0], xyz[1], xyz[2]};
}

}  // namespace

std::optional<CardWinPath> CardWinPath::FromJsonText(std::string_view text, std::string_view origin) {
    const auto json = JsonWrapper::ToJsonData(text);
    if (!json || !json->is_object()) {
        engine::Log::Error(kCategory, std::string(origin) + " is not a JSON object");
        return std::nullopt;
    }
    const auto start = ReadPoint(JsonWrapper::GetArray(*json, "start"));
    if (!start) {
        engine::Log::Error(kCategory, std::string(origin) + ": \"start\" is not [x, y] or [x, y, z]");
        return std::nullopt;
    }
    const auto* path_json = JsonWrapper::GetObject(*json, "path");
    if (!path_json) {
        engine::Log::Error(kCategory, std::string(origin) + ": no \"path\" object");
        return std::nullopt;
    }
    auto path = engine::PathDescription::FromJson(*path_json, origin);
    if (!path) return std::nullopt;
    CardWinPath win;
    win.start = *start;
    win.path = std::move(*path);
    return win;
}

std::optional<CardWinPath> CardWinPath::Load(const Data::Definition::CardAnimationData& row) {
    const std::string& at = row.cardAnimationPath();
    engine::Resources* resources = engine::Resources::Current();
    // An empty path or absent resources ends up as null text too, so these cases share the one
    // error below.
    const auto text = resources && !at.empty() ? resources->LoadText(at) : nullptr;
    if (!text) {
        engine::Log::Error(kCategory, "card animation " + std::to_string(row.cardAnimationID()) +
                                          ": no path template at '" + at + "'");
        return std::nullopt;
    }
    auto win = FromJsonText(*text, at);
    if (!win) return std::nullopt;
    // The fade belongs to the row; FromJsonText reads none from the template, so it is filled in
    // after parsing.
    win->fade_start_time = row.fadeStartTime();
    win->fade_time = row.fadeTime();
    return win;
}

}  // namespace Client::Object
