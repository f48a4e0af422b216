/*
 * Lets tests put real files on disk and get their bytes back unchanged. The folder name joins the
 * process id with a counter kept for the whole process, so test programs running side by side and
 * several folders in one program get separate paths. Both streams are binary, so no line-ending
 * conversion alters the content.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace engine::testing {

// A fresh folder under the system temp folder, removed with everything in it at the end of the test.
class TestFolder {
public:
    TestFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("spider_engine_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // Process ids get reused, so a run that ended early may have left a folder of this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, under the other owner.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / std::string(relative); }

    // Writes `content` to `relative`, creating its folders.
    std::filesystem::path Write(std::string_view relative, std::string_view content) const {
        const auto file = path_ / std::string(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return file;
    }

    // A file that can't be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
