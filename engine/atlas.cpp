/*
 * Reads atlas JSON into a table of sprites and serves lookups from it. FindAtlasSprite goes
 * through LoadAtlas, whose cache loader resolves the path, reads the file and hands the text to
 * Atlas::Parse. A fault in the outer structure rejects the whole atlas, while a fault in one
 * sprite drops just that sprite. Malformed data leaves a marker in the cache under the same path,
 * and LoadAtlas looks for it first.
 */
#include "engine/atlas.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

bool ReadNumbers(const nlohmann::json& value, size_t count, float* out) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
        // Checked after the conversion, because a number such as 1e39 fits a double but not a
        // float.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

std::optional<AtlasSprite> ParseSprite(const std::string& name, const nlohmann::json& value, std::string& error) {
    if (!value.is_object()) {
        error = "is not an object";
        return std::nullopt;
    }
    AtlasSprite sprite;
    sprite.name = name;
    float rect[4];
    const auto rect_it = value.find("rect");
    // The order matters: rect is uninitialised until ReadNumbers succeeds, and the short circuit
    // keeps the comparisons from running before that.
    if (rect_it == value.end() || !ReadNumbers(*rect_it, 4, rect) || rect[0] < 0.f || rect[1] < 0.f ||
        rect[2] <= 0.f || rect[3] <= 0.f) {
        error = "needs \"rect\": [x, y, w, h] with x, y >= 0 and w, h > 0";
        return std::nullopt;
    }
    sprite.rect = Rect{rect[0], rect[1], rect[2], rect[3]};
    if (auto it = value.find("pivot"); it != value.end()) {
        float pivot[2];
        if (!ReadNumbers(*it, 2, pivot)) {
            error = "has a \"pivot\" that is not [x, y]";
            return std::nullopt;
        }
        sprite.pivot = Vector2{pivot[0], pivot[1]};
    }
    if (auto it = value.find("ppu"); it != value.end()) {
        // The type test comes first because get<float> throws on a non-number. A missing "ppu"
        // skips this block and keeps the default of 100.
        if (!it->is_number() || !(it->get<float>() > 0.f) || !std::isfinite(it->get<float>())) {
            error = "has a \"ppu\" that is not a positive number";
            return std::nullopt;
        }
        sprite.pixelsPerUnit = it->get<float>();
    }
    return sprite;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file yields an empty string, not nullopt, so Parse reports it as malformed.
    out << in.rdbuf();
    return out.str();
}

// Remembers, until the path is released, that its data was malformed, so that a bad atlas asked for
// once per picture logs its error once.
struct MalformedAtlas {};

}  // namespace

std::shared_ptr<const Atlas> Atlas::Parse(std::string_view text, std::string_view origin) {
    // With exceptions turned off, bad syntax comes back as a discarded value, tested below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const std::string where(origin);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("atlas", where + ": not a JSON object");
        return nullptr;
    }
    const auto texture = json.find("texture");
    if (texture == json.end() || !texture->is_string() || !Resources::IsSafePath(texture->get<std::string>())) {
        Log::Error("atlas", where + ": \"texture\" must be a resource path");
        return nullptr;
    }
    const auto sprites = json.find("sprites");
    if (sprites == json.end() || !sprites->is_object()) {
        Log::Error("atlas", where + ": \"sprites\" must be an object");
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>();
    atlas->texture_ = texture->get<std::string>();
    for (const auto& [name, value] : sprites->items()) {
        std::string error;
        if (auto sprite = ParseSprite(name, value, error)) {
            atlas->sprites_.emplace(name, std::move(*sprite));
        } else {
            Log::Error("atlas", where + ": sprite \"" + name + "\" " + error + "; skipped");
        }
    }
    return atlas;
}

const AtlasSprite* Atlas::Find(std::string_view name) const {
    // The map's transparent comparator finds a string_view without building a string. The returned
    // pointer is valid only while the atlas lives.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<const Atlas> LoadAtlas(Resources& resources, std::string_view path) {
    if (resources.PeekCached<MalformedAtlas>(path)) return nullptr;
    return resources.LoadCached<Atlas>(path, [&]() -> std::shared_ptr<const Atlas> {
        const auto file = resources.ResolveAtlas(path);
        if (!file) return nullptr;
        const auto text = ReadFile(*file);
        if (!text) {
            Log::Error("atlas", "cannot read " + file->string());
            return nullptr;
        }
        auto atlas = Atlas::Parse(*text, path);
        // Only text that was read and rejected gets the marker; a missing or unreadable file
        // leaves none.
        if (!atlas) resources.StoreCached(path, std::make_shared<const MalformedAtlas>());
        return atlas;
    });
}

std::optional<AtlasSprite> FindAtlasSprite(Resources& resources, std::string_view atlas_path,
                                           std::string_view sprite_name) {
    const auto atlas = LoadAtlas(resources, atlas_path);
    if (!atlas) return std::nullopt;
    // Returns a copy, so the result doesn't depend on the atlas staying in memory.
    if (const AtlasSprite* sprite = atlas->Find(sprite_name)) return *sprite;
    return std::nullopt;
}

}  // namespace engine
