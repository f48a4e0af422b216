/*
 * Maps resource names to files under one root directory and keeps loaded values in a cache. A name
 * passes IsSafePath, is tried as written and then with each extension, and the file found must
 * still lie inside the root once links are resolved. The Resolve functions return that canonical
 * path; LoadText and LoadBytes read the file and go through the cache, which is keyed by type and
 * requested name. Values are shared pointers, so dropping an entry does not invalidate a copy
 * someone still holds.
 */
#include "engine/resources.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/base/log.h"

namespace engine {

// Keyed by (type, requested path). Texts and bytes are two of the types.
struct Resources::Cache {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>> entries;
};

namespace {
Resources* g_current = nullptr;

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets a failure flag on `out`, not on `in`, so it comes back as an empty string
    // and not as an error.
    if (in.bad()) return std::nullopt;
    return out.str();
}

// The path as it can be shown in a log line: control bytes (NUL included) escaped.
std::string Printable(std::string_view path) {
    std::string out;
    for (char ch : path) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // A newline becomes the four characters \x0a, so a name cannot break a log line in
            // two.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

// Compares whole path parts, so "/data/res2" is not inside "/data/res", as a plain prefix test
// would claim. Both paths must already be canonical, since nothing is looked up on disk here.
bool IsInside(const std::filesystem::path& canonical, const std::filesystem::path& root) {
    const auto rel = canonical.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)), cache_(std::make_shared<Cache>()) {
    std::error_code ec;
    canonical_root_ = std::filesystem::weakly_canonical(root_, ec);
    // If links cannot be resolved, the root is at least made absolute and normalised, because
    // IsInside compares it with absolute paths.
    if (ec) canonical_root_ = std::filesystem::absolute(root_, ec).lexically_normal();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // `<=` gives a trailing slash its own empty last segment, so "a/" is refused like "a//b".
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions) const {
    if (!IsSafePath(path)) {
        Log::Error("resources", "refused resource path: \"" + Printable(path) + "\"");
        return std::nullopt;
    }
    // The exact name comes before the extensions: ResolveTexture("cards/ace") tries "cards/ace",
    // then "cards/ace.png".
    std::vector<std::filesystem::path> candidates{root_ / std::string(path)};
    for (std::string_view ext : extensions) candidates.push_back(root_ / (std::string(path) + std::string(ext)));
    for (const auto& candidate : candidates) {
        std::error_code ec;
        // Also skips directories, so a folder "cards/ace" does not hide "cards/ace.png".
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        const auto canonical = std::filesystem::weakly_canonical(candidate, ec);
        if (ec) continue;
        // IsSafePath sees only the text of the name; a symbolic link can still point elsewhere,
        // which shows only in the canonical path. Such a hit ends the search without trying
        // further candidates.
        if (!IsInside(canonical, canonical_root_)) {
            Log::Error("resources", "resource escapes the root: \"" + Printable(path) + "\"");
            return std::nullopt;
        }
        return canonical;
    }
    Log::Debug("resources", "missing resource: " + std::string(path));
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::ResolveTexture(std::string_view path) const {
    return Resolve(path, {".png"});
}
std::optional<std::filesystem::path> Resources::ResolveAudio(std::string_view path) const {
    return Resolve(path, {".ogg", ".wav"});
}
std::optional<std::filesystem::path> Resources::ResolveFont(std::string_view path) const {
    return Resolve(path, {".ttf", ".ttc"});
}
std::optional<std::filesystem::path> Resources::ResolveAtlas(std::string_view path) const {
    return Resolve(path, {".atlas.json"});
}
std::optional<std::filesystem::path> Resources::ResolveTemplate(std::string_view path) const {
    return Resolve(path, {".tpl.json"});
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    return LoadCached<std::string>(path, [&]() -> std::shared_ptr<const std::string> {
        const auto file = Resolve(path, {".xml", ".json", ".txt"});
        if (!file) return nullptr;
        auto text = ReadFile(*file);
        if (!text) {
            Log::Error("resources", "cannot read resource: " + file->string());
            return nullptr;
        }
        return std::make_shared<const std::string>(std::move(*text));
    });
}

std::shared_ptr<const std::vector<uint8_t>> Resources::LoadBytes(std::string_view path_with_extension) {
    return LoadCached<std::vector<uint8_t>>(
        path_with_extension, [&]() -> std::shared_ptr<const std::vector<uint8_t>> {
            // No extensions are tried, so the name must be complete.
            const auto file = Resolve(path_with_extension, {});
            if (!file) return nullptr;
            auto text = ReadFile(*file);
            if (!text) {
                Log::Error("resources", "cannot read resource: " + file->string());
                return nullptr;
            }
            return std::make_shared<const std::vector<uint8_t>>(text->begin(), text->end());
        });
}

std::shared_ptr<const void> Resources::FindCached(std::type_index type, std::string_view path) const {
    auto it = cache_->entries.find(std::pair<std::type_index, std::string>{type, std::string(path)});
    // A null result can mean no entry or an entry holding null.
    return it == cache_->entries.end() ? nullptr : it->second;
}

void Resources::StoreCached(std::type_index type, std::string_view path, std::shared_ptr<const void> value) {
    // Replaces an entry already stored under the same type and path.
    cache_->entries[{type, std::string(path)}] = std::move(value);
}

void Resources::Release(std::string_view path) {
    // Compares the path alone, so the entries of every type stored under it go together.
    std::erase_if(cache_->entries, [path](const auto& entry) { return entry.first.second == path; });
}

void Resources::ClearCache() { cache_->entries.clear(); }

size_t Resources::cachedCount() const { return cache_->entries.size(); }

// A plain pointer that owns nothing: whoever sets it must keep the object alive or set it to null.
// It is null until SetCurrent is called.
Resources* Resources::Current() { return g_current; }
void Resources::SetCurrent(Resources* resources) { g_current = resources; }

}  // namespace engine
