#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Key-value preferences. In memory, or backed by one JSON file that is loaded at construction and
// written atomically by Save (temporary file, flush, rename). A never-written key reads as the default.
// A file that cannot be parsed gives an empty store, an error line, and is kept aside as "<file>.bad".
class Preferences {
public:
    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    std::string GetString(std::string_view key, std::string_view default_value = "") const;
    int GetInt(std::string_view key, int default_value = 0) const;
    float GetFloat(std::string_view key, float default_value = 0.f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes to storage within the call; false (with an error line) when the write failed.
    bool Save();

    const std::optional<std::filesystem::path>& file() const { return file_; }

    // The instance the running program uses; set by the application or a test.
    static Preferences* Current();
    static void SetCurrent(Preferences* preferences);

private:
    void Load();

    std::optional<std::filesystem::path> file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
