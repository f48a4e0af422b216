/*
 * Builds sprites from an atlas entry, from a whole PNG texture or from JSON, and writes them back
 * to JSON. The factories return an empty optional when a lookup fails, while from_json throws, so
 * a caller reading JSON must expect exceptions. On these paths a pixels-per-unit value that is not
 * above zero becomes 100, since worldSize divides by it.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "engine/atlas.h"
#include "engine/base/math_json.h"
#include "engine/resources.h"
#include "engine/sprite_json.h"

namespace engine {

std::optional<Sprite> Sprite::FromAtlas(Resources& resources, std::string_view atlas_path, std::string_view name) {
    auto atlas = LoadAtlas(resources, atlas_path);
    if (!atlas) return std::nullopt;
    const AtlasSprite* found = atlas->Find(name);
    if (!found) return std::nullopt;
    Sprite s;
    s.name = found->name;
    s.texture = atlas->texture();
    s.rect = found->rect;
    s.pivot = found->pivot;
    s.pixelsPerUnit = found->pixelsPerUnit > 0.f ? found->pixelsPerUnit : 100.f;
    return s;
}

namespace {

// Width and height from a PNG file's header.
std::optional<Vector2> PngSize(const std::filesystem::path& file) {
    // The first 24 bytes suffice: an 8-byte signature, a 4-byte chunk length, the type IHDR at 12,
    // the width at 16 and the height at 20. A shorter file fails the read.
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> b{};
    if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), b.begin()) || b[12] != 'I' || b[13] != 'H' ||
        b[14] != 'D' || b[15] != 'R') {
        return std::nullopt;
    }
    // PNG stores numbers with the high byte first: 00 00 02 00 gives 2 << 8, or 512. The top bytes
    // are widened to uint32_t before shifting, as a promoted int could overflow at 24 bits.
    auto big_endian = [&b](size_t at) {
        return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
    };
    const uint32_t w = big_endian(16);
    const uint32_t h = big_endian(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

std::optional<Sprite> Sprite::FromTexture(Resources& resources, std::string_view path, float pixels_per_unit) {
    const auto file = resources.ResolveTexture(path);
    if (!file) return std::nullopt;
    const auto size = PngSize(*file);
    if (!size) return std::nullopt;
    return WholeTexture(std::string(path), *size, pixels_per_unit);
}

Sprite Sprite::WholeTexture(std::string texture, Vector2 size, float pixels_per_unit) {
    Sprite s;
    // The name is copied before the path is moved; in the other order it would be taken from a
    // moved-from string.
    s.name = texture;
    s.texture = std::move(texture);
    s.rect = {0.f, 0.f, size.x, size.y};
    s.pixelsPerUnit = pixels_per_unit > 0.f ? pixels_per_unit : 100.f;
    return s;
}

void to_json(nlohmann::json& j, const Sprite& sprite) {
    j = {{"texture", sprite.texture}, {"rect", sprite.rect}, {"pivot", sprite.pivot}, {"ppu", sprite.pixelsPerUnit}};
    // An empty name is left out, and from_json then takes the texture path as the name.
    if (!sprite.name.empty()) j["name"] = sprite.name;
}

void from_json(const nlohmann::json& j, Sprite& sprite) {
    // An "atlas" key takes precedence over "texture" and "rect", and needs "name" beside it.
    // Having no current Resources ends in the same error as an unknown sprite.
    if (j.contains("atlas")) {
        Resources* resources = Resources::Current();
        std::optional<Sprite> found;
        if (resources) found = Sprite::FromAtlas(*resources, j.at("atlas").get<std::string>(), j.at("name").get<std::string>());
        if (!found) throw nlohmann::json::other_error::create(501, "atlas sprite not found", &j);
        sprite = *found;
        return;
    }
    // Starting from defaults keeps a reused object from holding on to its old pivot when the key
    // is absent.
    sprite = Sprite{};
    sprite.texture = j.at("texture").get<std::string>();
    sprite.rect = j.at("rect").get<Rect>();
    sprite.name = j.value("name", sprite.texture);
    if (j.contains("pivot")) sprite.pivot = j["pivot"].get<Vector2>();
    sprite.pixelsPerUnit = j.value("ppu", 100.f);
    // The negated test also catches NaN, which `<= 0` would let through.
    if (!(sprite.pixelsPerUnit > 0.f)) sprite.pixelsPerUnit = 100.f;
}

}  // namespace engine
