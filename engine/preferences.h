#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Key-value preferences. In memory, or backed by one JSON file that is loaded at construction and
// written atomically by Save (temporary file in the same folder, flush, fsync, rename over the old
// file, fsync the folder). A never-written key reads as the default (0, 0.0 or "").
// A file that cannot be parsed gives an empty store and an error line, and is kept aside as
// "<file>.bad" ("<file>.bad.1", ... when that name is taken). If it cannot be kept aside, saving is
// refused rather than writing over it.
class Preferences {
public:
    // Points of Save at which an observer is told how far the write got (tests simulate a crash there).
    enum class SaveStage { TempWritten, Renamed };

    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    std::string GetString(std::string_view key, std::string_view default_value = "") const;
    // The default also for a value stored as another type or outside the int range.
    int GetInt(std::string_view key, int default_value = 0) const;
    // The default also for a value stored as an int: only a stored float reads as one.
    float GetFloat(std::string_view key, float default_value = 0.f) const;
    // The stored value as JSON text (5, 1.5, "a", ...); empty when the key is absent. Lets a reader
    // keep aside a value of a type it did not expect.
    std::string GetStoredText(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // NaN and infinities cannot be stored in JSON: refused with an error line, the old value stays.
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes to storage within the call; false (with an error line) when the write failed, in which
    // case the previous file is untouched. In memory, always true.
    bool Save();

    const std::optional<std::filesystem::path>& file() const { return file_; }
    void SetSaveObserver(std::function<void(SaveStage)> observer) { save_observer_ = std::move(observer); }

    // "$XDG_DATA_HOME/<app>" or "~/.local/share/<app>" (relative "<app>" when neither is known).
    static std::filesystem::path DefaultDataFolder(std::string_view app);

    // The instance the running program uses; set by the application or a test.
    static Preferences* Current();
    static void SetCurrent(Preferences* preferences);

private:
    void Load();
    bool SetAside();

    std::optional<std::filesystem::path> file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool save_blocked_ = false;
    std::function<void(SaveStage)> save_observer_;
};

}  // namespace engine
