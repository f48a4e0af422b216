/*
 * Turns a face name into a file path and a face index, trying the font resources first and two
 * fixed system directories after them. The painter and the text metrics both look faces up here.
 */
#include "engine/render_sdl/font_files.h"

#include <string>

#include "engine/resources.h"
#include "engine/text_layout.h"

namespace engine::render_sdl {

namespace {
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kNotoDir = "/usr/share/fonts/opentype/noto/";
// Face order inside NotoSansCJK-*.ttc.
constexpr int kJapaneseIndex = 0;
constexpr int kKoreanIndex = 1;
}  // namespace

std::optional<FontFile> FindFontFile(const Resources* resources, std::string_view name) {
    if (resources) {
        if (auto file = resources->ResolveFont(name)) return FontFile{*file, 0};
    }
    // A miss in the resources also lands here, and the name is about to be joined to a system
    // directory, so "../x" or "/x" has to stop first.
    if (!Resources::IsSafePath(name)) return std::nullopt;
    const bool korean = name.starts_with(kCjkKoreanFace);
    if (korean || name.starts_with(kCjkJapaneseFace)) {
        const bool bold = name.ends_with("-Bold");
        const std::filesystem::path file =
            std::filesystem::path(kNotoDir) / (bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc");
        if (!std::filesystem::exists(file)) return std::nullopt;
        // Both languages live in the same collection file, so the index alone picks the face.
        return FontFile{file, korean ? kKoreanIndex : kJapaneseIndex};
    }
    const std::filesystem::path file = std::filesystem::path(kDejaVuDir) / (std::string(name) + ".ttf");
    if (!std::filesystem::exists(file)) return std::nullopt;
    return FontFile{file, 0};
}

}  // namespace engine::render_sdl
