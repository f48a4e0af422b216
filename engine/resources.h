#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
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

    // The file behind a typed resource path, for the back ends that open files themselves.
    std::optional<std::filesystem::path> ResolveTexture(std::string_view path) const;   // ".png"
    std::optional<std::filesystem::path> ResolveAudio(std::string_view path) const;     // ".ogg", ".wav"
    std::optional<std::filesystem::path> ResolveFont(std::string_view path) const;      // ".ttf", ".ttc"
    std::optional<std::filesystem::path> ResolveAtlas(std::string_view path) const;     // ".atlas.json"
    std::optional<std::filesystem::path> ResolveTemplate(std::string_view path) const;  // ".tpl.json"

    // Text resources: tries ".xml", ".json", ".txt". Cached until released.
    std::shared_ptr<const std::string> LoadText(std::string_view path);
    // Raw bytes of a resource named with its extension.
    std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path_with_extension);

    // One shared object of type T per path, built by `build` on first use (null is not cached, so a
    // failed build is retried on the next request). Released with the other entries of the path.
    template <typename T>
    std::shared_ptr<const T> LoadCached(std::string_view path,
                                        const std::function<std::shared_ptr<const T>()>& build) {
        if (auto hit = FindCached(typeid(T), path)) return std::static_pointer_cast<const T>(hit);
        std::shared_ptr<const T> built = build();
        if (built) StoreCached(typeid(T), path, built);
        return built;
    }

    // The cached object of type T for `path`, without building it; and storing one directly.
    template <typename T>
    std::shared_ptr<const T> PeekCached(std::string_view path) const {
        return std::static_pointer_cast<const T>(FindCached(typeid(T), path));
    }
    template <typename T>
    void StoreCached(std::string_view path, std::shared_ptr<const T> value) {
        StoreCached(typeid(T), path, std::move(value));
    }

    // Drops every cached entry of `path`; holders keep their copies.
    void Release(std::string_view path);
    void ClearCache();
    size_t cachedCount() const;

    // The instance the running program uses; set by the application or a test.
    static Resources* Current();
    static void SetCurrent(Resources* resources);

private:
    std::shared_ptr<const void> FindCached(std::type_index type, std::string_view path) const;
    void StoreCached(std::type_index type, std::string_view path, std::shared_ptr<const void> value);

    std::filesystem::path root_;
    std::filesystem::path canonical_root_;
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

}  // namespace engine
