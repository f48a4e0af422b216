/*
 * Gives a test a private folder on disk and resources that read from it. Construction only makes
 * the folder; the test fills it with Write or CopyFrom and then calls Use, which installs the
 * resources as the current ones.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "engine/resources.h"

namespace Client::Testing {

// A resource folder in the temp directory, current for the fixture's lifetime.
class TempResources {
public:
    TempResources() {
        std::random_device rd;
        // Two random numbers in the name keep test processes running side by side out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() / ("spider_res_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
    }
    ~TempResources() {
        // The current pointer does not own the object, so it is cleared before the object is
        // freed.
        engine::Resources::SetCurrent(nullptr);
        resources_.reset();
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the same folder a second time.
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    void Write(std::string_view relative, std::string_view text) {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void CopyFrom(const std::filesystem::path& source) {
        std::filesystem::copy(source, root_, std::filesystem::copy_options::recursive |
                                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::string Read(std::string_view relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Remove(std::string_view relative) { std::filesystem::remove(root_ / relative); }

    // Makes (again) the resources over the folder and sets them current.
    engine::Resources& Use() {
        // Calling Use again frees the previous object, so references returned earlier become
        // invalid.
        resources_ = std::make_unique<engine::Resources>(root_);
        engine::Resources::SetCurrent(resources_.get());
        return *resources_;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::Resources> resources_;
};

}  // namespace Client::Testing
