/*
 * Turns a picture address into a file name inside the cache folder and reads the file back as a
 * texture. The name is computed from the address alone, so repeated lookups of one address meet at
 * the same path without an index. Load first asks IsUsable, which rejects by file type and size
 * before a byte is read, and then hands the bytes to the decoder. With no data folder set, paths
 * come out empty and lookups find nothing.
 */
#include "records/picture_cache.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/log.h"
#include "engine/texture.h"

namespace Client::Info::User {
namespace {

constexpr std::string_view kCategory = "pictures";
constexpr size_t kMaxNameLength = 100;

// Demanding a letter or digit first already shuts out "." and ".."; path separators fail the loop,
// so an accepted name stays one path component.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    auto alnum = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    if (!alnum(name.front())) return false;
    for (char c : name) {
        if (!alnum(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

// FNV-1a, wrapping modulo 2^64. Reading through unsigned char keeps bytes above 127 from being
// sign-extended into the hash.
uint64_t Fnv1a64(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Only the text is folded to lower case, so the suffix must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

std::string PictureCache::FileName(std::string_view url) {
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (IsSafeName(segment) && segment != "." && segment != "..") return std::string(segment);
    char hex[17];
    // Sixteen digits and the terminator fill the 17 characters exactly.
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(Fnv1a64(url)));
    std::string name = std::string("x") + hex;
    for (std::string_view ending : {".png", ".jpg", ".jpeg"}) {
        if (EndsWithNoCase(segment, ending)) return name + std::string(ending);
    }
    return name;
}

std::filesystem::path PictureCache::FilePath(std::string_view url) {
    const auto dir = folder();
    return dir.empty() ? dir : dir / FileName(url);
}

bool PictureCache::EnsureFolder() {
    const auto dir = folder();
    if (dir.empty()) {
        engine::Log::Warn(kCategory, "no data folder; pictures are not kept");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder may already exist, so success is judged by the error code and the file type, not
    // by what create_directories returns.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        engine::Log::Error(kCategory, "cannot make " + dir.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool PictureCache::IsUsable(std::string_view url) {
    const auto file = FilePath(url);
    if (file.empty()) return false;
    std::error_code ec;
    // The link itself is examined, not its target, so a symbolic link is turned down.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || status.type() != std::filesystem::file_type::regular) return false;
    const auto size = std::filesystem::file_size(file, ec);
    return !ec && size > 0 && size <= engine::Texture::kMaxEncodedBytes;
}

std::shared_ptr<const engine::Texture> PictureCache::Load(std::string_view url) {
    if (!IsUsable(url)) return nullptr;
    std::ifstream in(FilePath(url), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        engine::Log::Error(kCategory, "cannot read the cached picture of " + std::string(url.substr(0, 200)));
        return nullptr;
    }
    return engine::Texture::Decode(bytes);
}

}  // namespace Client::Info::User
