/*
 * Gathers named pictures in memory, then lays them out on horizontal shelves, draws them into one
 * texture and saves it beside a JSON description of where each sprite lies. Nothing is placed
 * until Write, which works out the whole layout afresh and leaves the collected pictures
 * unchanged.
 */
#include "tools/art/atlas_builder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

namespace tools::art {

AtlasBuilder::AtlasBuilder(std::string resource_path, float pixels_per_unit, int max_width, int padding)
    : resource_path_(std::move(resource_path)), pixels_per_unit_(pixels_per_unit), max_width_(max_width),
      padding_(padding) {}

void AtlasBuilder::Add(const std::string& name, Canvas picture) {
    // A replaced picture keeps its original slot, so its place among pictures of equal height does
    // not move.
    for (auto& [existing, canvas] : pictures_) {
        if (existing == name) {
            canvas = std::move(picture);
            return;
        }
    }
    pictures_.emplace_back(name, std::move(picture));
}

bool AtlasBuilder::Has(const std::string& name) const {
    return std::any_of(pictures_.begin(), pictures_.end(), [&](const auto& entry) { return entry.first == name; });
}

bool AtlasBuilder::Write(const std::string& resource_root) const {
    if (pictures_.empty()) {
        std::fprintf(stderr, "spider-art: atlas %s has no pictures\n", resource_path_.c_str());
        return false;
    }
    // Tallest first, left to right on shelves; ties keep the order pictures were added in.
    std::vector<size_t> order(pictures_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Only indices are sorted; `places` stays indexed by insertion order, which the drawing loop
    // relies on.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pictures_[a].second.height() > pictures_[b].second.height();
    });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(pictures_.size());
    int x = padding_, y = padding_, shelf = 0, width = 0;
    for (size_t index : order) {
        const Canvas& picture = pictures_[index].second;
        // With padding 2, width limit 2048 and 160 pixel squares, twelve fit on a shelf; the
        // thirteenth would end at 2108, so it moves to (2, 164). The x > padding_ test lets a
        // picture wider than the limit stay alone on its shelf, and the texture then grows past
        // the limit.
        if (x + picture.width() + padding_ > max_width_ && x > padding_) {
            x = padding_;
            y += shelf + padding_;
            shelf = 0;
        }
        places[index] = {x, y};
        x += picture.width() + padding_;
        shelf = std::max(shelf, picture.height());
        // x already includes the gap after the picture, so the widest shelf also gets its right
        // margin.
        width = std::max(width, x);
    }
    const int height = y + shelf + padding_;

    Canvas texture(width, height);
    nlohmann::json sprites = nlohmann::json::object();
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const auto& [name, picture] = pictures_[i];
        // Whole-number positions at scale 1 copy pixels one to one, without resampling.
        texture.Draw(picture, static_cast<float>(places[i].x), static_cast<float>(places[i].y));
        sprites[name] = {{"rect", {places[i].x, places[i].y, picture.width(), picture.height()}},
                         {"pivot", {0.5, 0.5}},
                         {"ppu", pixels_per_unit_}};
    }
    const std::filesystem::path base = std::filesystem::path(resource_root) / resource_path_;
    std::filesystem::create_directories(base.parent_path());
    // The picture goes first, so a failed PNG leaves no new description behind.
    if (!texture.SavePng(base.string() + ".png")) return false;
    std::ofstream out(base.string() + ".atlas.json", std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"texture", resource_path_}, {"sprites", sprites}}.dump(1) << '\n';
    if (!out) {
        std::fprintf(stderr, "spider-art: cannot write %s.atlas.json\n", base.string().c_str());
        return false;
    }
    return true;
}

}  // namespace tools::art
