#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace PJ::Helper {

// A cached picture as the helper keeps it in the data folder ("<name>.bytes"): the magic "KVIMG1",
// then little-endian 32-bit version (1), format (1: RGBA32), width, height and byte length, then the
// pixels. Reading requires 0 < width, height <= kMaxSide and length = width * height * 4.
struct KvImage {
    static constexpr int kMaxSide = 4096;
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kFormatRgba32 = 1;
    static constexpr size_t kHeaderBytes = 6 + 5 * 4;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    std::vector<uint8_t> Encode() const;
    static std::optional<KvImage> Decode(std::span<const uint8_t> bytes);
};

// Files of the helper in one folder, by bare name ([A-Za-z0-9_.-], not "." or ".."): binary files
// "<name>.bytes" and raw files "<name>". Writes are atomic (temporary file, flush, rename).
class BinaryFiles {
public:
    explicit BinaryFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    static bool IsSafeName(std::string_view name);

    bool ExistBinaryFile(std::string_view name) const;
    bool SaveBinaryFile(const KvImage& image, std::string_view name) const;
    // None when the file is missing, unreadable or not a valid picture.
    std::optional<KvImage> LoadBinaryData(std::string_view name) const;
    bool DeleteBinaryFile(std::string_view name) const;
    bool SaveFilePersistentDataPath(std::span<const uint8_t> bytes, std::string_view name) const;
    bool DeletePersistentDataPathFile(std::string_view name) const;

private:
    std::optional<std::filesystem::path> PathOf(std::string_view name, std::string_view extension) const;
    bool WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) const;

    std::filesystem::path folder_;
};

}  // namespace PJ::Helper
