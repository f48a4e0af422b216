#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace Client::Info::User {

// The folder "Images" under the data folder, where downloaded pictures are kept under safe names.
class PictureCache {
public:
    static constexpr std::string_view kFolderName = "Images";

    // The data folder the program runs with; empty (the default) keeps no pictures.
    static void SetDataFolder(std::filesystem::path folder) { data_folder_ = std::move(folder); }
    static const std::filesystem::path& dataFolder() { return data_folder_; }
    static std::filesystem::path folder() { return data_folder_.empty() ? data_folder_ : data_folder_ / kFolderName; }

    // The cache name of an address: its last path segment, without query or fragment, when that is
    // [A-Za-z0-9][A-Za-z0-9._-]{0,99}; otherwise "x" + 16 hex digits of a hash of the whole address,
    // keeping a ".png", ".jpg" or ".jpeg" ending.
    static std::string FileName(std::string_view url);
    // The cached file of an address; empty without a data folder.
    static std::filesystem::path FilePath(std::string_view url);
    // True when the cached file is a plain file no larger than the decoder takes.
    static bool IsUsable(std::string_view url);
    // The cached picture decoded; none when the file is missing, not plain, too large or corrupt.
    static std::shared_ptr<const engine::Texture> Load(std::string_view url);
    // Creates the folder; false (logged) when it cannot.
    static bool EnsureFolder();

private:
    static inline std::filesystem::path data_folder_;
};

}  // namespace Client::Info::User
