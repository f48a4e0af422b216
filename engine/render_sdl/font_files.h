#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {
class Resources;
}

namespace engine::render_sdl {

struct FontFile {
    std::filesystem::path path;
    int index = 0;  // the face inside a collection
};

// A face by name: a font resource, else a DejaVu face ("DejaVuSans-Bold"), else a CJK face
// ("NotoSansCJK-KR", "NotoSansCJK-JP", with "-Bold") of the system's Noto collection.
std::optional<FontFile> FindFontFile(const Resources* resources, std::string_view name);

}  // namespace engine::render_sdl
