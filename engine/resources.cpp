#include "engine/resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/log.h"

namespace engine {

struct Resources::Cache {
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>, std::less<>> bytes;
};

namespace {
Resources* g_current = nullptr;

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)), cache_(std::make_shared<Cache>()) {
    std::error_code ec;
    canonical_root_ = std::filesystem::weakly_canonical(root_, ec);
    if (ec) canonical_root_ = root_;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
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
        Log::Error("resources", "refused resource path: " + std::string(path));
        return std::nullopt;
    }
    std::vector<std::filesystem::path> candidates{root_ / std::string(path)};
    for (std::string_view ext : extensions) candidates.push_back(root_ / (std::string(path) + std::string(ext)));
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        const auto canonical = std::filesystem::weakly_canonical(candidate, ec);
        if (ec) continue;
        const auto rel = canonical.lexically_relative(canonical_root_);
        if (rel.empty() || *rel.begin() == "..") {
            Log::Error("resources", "resource escapes the root: " + std::string(path));
            return std::nullopt;
        }
        return canonical;
    }
    Log::Debug("resources", "missing resource: " + std::string(path));
    return std::nullopt;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    if (auto it = cache_->texts.find(path); it != cache_->texts.end()) return it->second;
    const auto file = Resolve(path, {".xml", ".json", ".txt"});
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) {
        Log::Error("resources", "cannot read resource: " + file->string());
        return nullptr;
    }
    auto shared = std::make_shared<const std::string>(std::move(*text));
    cache_->texts.emplace(std::string(path), shared);
    return shared;
}

std::shared_ptr<const std::vector<uint8_t>> Resources::LoadBytes(std::string_view path_with_extension) {
    if (auto it = cache_->bytes.find(path_with_extension); it != cache_->bytes.end()) return it->second;
    const auto file = Resolve(path_with_extension, {});
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) {
        Log::Error("resources", "cannot read resource: " + file->string());
        return nullptr;
    }
    auto shared = std::make_shared<const std::vector<uint8_t>>(text->begin(), text->end());
    cache_->bytes.emplace(std::string(path_with_extension), shared);
    return shared;
}

void Resources::Release(std::string_view path) {
    if (auto it = cache_->texts.find(path); it != cache_->texts.end()) cache_->texts.erase(it);
    if (auto it = cache_->bytes.find(path); it != cache_->bytes.end()) cache_->bytes.erase(it);
}

void Resources::ClearCache() {
    cache_->texts.clear();
    cache_->bytes.clear();
}

Resources* Resources::Current() { return g_current; }
void Resources::SetCurrent(Resources* resources) { g_current = resources; }

}  // namespace engine
