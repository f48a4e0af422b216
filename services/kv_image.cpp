#include "services/kv_image.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/base/log.h"

namespace PJ::Helper {
namespace {

constexpr char kMagic[6] = {'K', 'V', 'I', 'M', 'G', '1'};
constexpr uintmax_t kMaxFileBytes = 6 + 5 * 4 + uintmax_t{KvImage::kMaxSide} * KvImage::kMaxSide * 4;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}

}  // namespace

std::vector<uint8_t> KvImage::Encode() const {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put32(out, kVersion);
    Put32(out, kFormatRgba32);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put32(out, static_cast<uint32_t>(rgba.size()));
    out.insert(out.end(), rgba.begin(), rgba.end());
    return out;
}

std::optional<KvImage> KvImage::Decode(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (Get32(bytes, 6) != kVersion || Get32(bytes, 10) != kFormatRgba32) return std::nullopt;
    const uint32_t w = Get32(bytes, 14);
    const uint32_t h = Get32(bytes, 18);
    const uint32_t length = Get32(bytes, 22);
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide)) {
        return std::nullopt;
    }
    if (uint64_t{length} != uint64_t{w} * h * 4 || bytes.size() - kHeaderBytes != length) return std::nullopt;
    KvImage image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.rgba.assign(bytes.begin() + kHeaderBytes, bytes.end());
    return image;
}

bool BinaryFiles::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::filesystem::path> BinaryFiles::PathOf(std::string_view name, std::string_view extension) const {
    if (!IsSafeName(name)) {
        engine::Log::Error("files", "file name refused: not a bare name");
        return std::nullopt;
    }
    return folder_ / (std::string(name) + std::string(extension));
}

bool BinaryFiles::WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            engine::Log::Error("files", "a file cannot be written in the data folder");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    if (FILE* f = std::fopen(temp.c_str(), "rb")) {
        ::fsync(::fileno(f));
        std::fclose(f);
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        engine::Log::Error("files", "a file cannot be put in place in the data folder");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool BinaryFiles::ExistBinaryFile(std::string_view name) const {
    auto path = PathOf(name, ".bytes");
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

bool BinaryFiles::SaveBinaryFile(const KvImage& image, std::string_view name) const {
    auto path = PathOf(name, ".bytes");
    if (!path) return false;
    const std::vector<uint8_t> bytes = image.Encode();
    return WriteAtomic(*path, bytes);
}

std::optional<KvImage> BinaryFiles::LoadBinaryData(std::string_view name) const {
    auto path = PathOf(name, ".bytes");
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(*path, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return KvImage::Decode(bytes);
}

bool BinaryFiles::DeleteBinaryFile(std::string_view name) const {
    auto path = PathOf(name, ".bytes");
    std::error_code ec;
    return path && std::filesystem::remove(*path, ec);
}

bool BinaryFiles::SaveFilePersistentDataPath(std::span<const uint8_t> bytes, std::string_view name) const {
    auto path = PathOf(name, "");
    return path && WriteAtomic(*path, bytes);
}

bool BinaryFiles::DeletePersistentDataPathFile(std::string_view name) const {
    auto path = PathOf(name, "");
    std::error_code ec;
    return path && std::filesystem::remove(*path, ec);
}

}  // namespace PJ::Helper
