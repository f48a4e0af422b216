#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resources by extension-less path under one root folder ("DefinitionData/card_table").
// Paths that could leave the root (absolute, "..", backslashes, NUL, empty segments, symlinks out)
// are refused with an error line; a missing resource gives nothing with a debug line only.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    static bool IsSafePath(std::string_view path);

    // Finds `path` itself or `path` + one of `extensions`, in that order, inside the root.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions) const;

    // Text resources: tries ".xml", ".json", ".txt". Cached until released.
    std::shared_ptr<const std::string> LoadText(std::string_view path);
    // Raw bytes of a resource named with its extension.
    std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path_with_extension);

    void Release(std::string_view path);
    void ClearCache();

    // The instance the running program uses; set by the application or a test.
    static Resources* Current();
    static void SetCurrent(Resources* resources);

private:
    std::filesystem::path root_;
    std::filesystem::path canonical_root_;
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

}  // namespace engine
