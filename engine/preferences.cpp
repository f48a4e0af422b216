/*
 * Keeps settings in one JSON object in memory and moves them to and from a file. Loading happens
 * once, in the constructor; setters and deletes change only the memory, so a change reaches the
 * file at the next Save. Load decides whether Save may run at all: when the file exists but can be
 * neither read nor moved aside, save_blocked_ stays set for the life of the object. Getters fall
 * back to the caller's default instead of throwing on a value of the wrong type.
 */
#include "engine/preferences.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// Not owned: nothing here deletes it, so whoever sets it must reset it before that instance is
// destroyed.
Preferences* g_current = nullptr;

// Reads errno as it is now, so call it before another system call, such as close, can overwrite
// it.
std::string ErrnoText() { return std::strerror(errno); }

// Used on a folder: fsync on the folder makes a rename inside it survive a power loss, which fsync
// on the file alone does not cover.
bool SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes all of `text` to a new file at `path` and makes it durable; false with `error` set otherwise.
bool WriteDurably(const std::filesystem::path& path, std::string_view text, std::string& error) {
    // O_TRUNC lets a temporary file left by an interrupted save be reused without keeping its old
    // tail.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path.string() + ": " + ErrnoText();
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        // write may accept fewer bytes than asked: if 4096 of 10000 are taken, the next round
        // starts at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal arrived before anything was written; nothing is lost, so try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + path.string() + ": " + ErrnoText();
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot flush " + path.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    }
    // Some file systems report a write error only at close, so its result counts too.
    if (::close(fd) != 0) {
        error = "cannot close " + path.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Preferences::Load() {
    std::error_code ec;
    const auto status = std::filesystem::status(*file_, ec);
    // Tested before ec, because status can set ec for a missing file as well. A first run is no
    // error: the store stays empty and saving stays allowed.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        Log::Error("preferences", file_->string() + " is not a readable file; saving is disabled");
        save_blocked_ = true;
        return;
    }
    std::ifstream in(*file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        Log::Error("preferences", "cannot read " + file_->string() + "; saving is disabled");
        save_blocked_ = true;
        return;
    }
    // With exceptions turned off, bad text gives a discarded value instead of a throw. An empty
    // file counts as bad text too.
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Once the bad file is moved away, values_ is still the empty object and Save can create a
        // fresh file.
        if (SetAside()) return;
        save_blocked_ = true;
        return;
    }
    values_ = std::move(parsed);
}

bool Preferences::SetAside() {
    std::error_code ec;
    auto bad = *file_;
    bad += ".bad";
    // With "prefs.json.bad" and "prefs.json.bad.1" both taken, the search ends at
    // "prefs.json.bad.2".
    for (int n = 1; std::filesystem::exists(bad, ec) && n < 1000; ++n) {
        bad = *file_;
        bad += ".bad." + std::to_string(n);
    }
    std::filesystem::rename(*file_, bad, ec);
    if (ec) {
        Log::Error("preferences", "cannot parse " + file_->string() + " and cannot keep it aside (" + ec.message() +
                                      "); saving is disabled");
        return false;
    }
    Log::Error("preferences", "cannot parse " + file_->string() + "; kept aside as " + bad.string() +
                                  " and starting empty");
    return true;
}

std::string Preferences::GetString(std::string_view key, std::string_view default_value) const {
    auto it = values_.find(key);
    // The type check comes first because get<std::string> throws on a value that is not a string.
    if (it == values_.end() || !it->is_string()) return std::string(default_value);
    return it->get<std::string>();
}

int Preferences::GetInt(std::string_view key, int default_value) const {
    auto it = values_.find(key);
    if (it == values_.end()) return default_value;
    // The parser stores non-negative integers as unsigned, while SetInt stores signed ones, so
    // both kinds occur. is_number_integer is true for unsigned values too, hence this test first:
    // 3000000000 is above 2147483647 and gives the default.
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                               : default_value;
    }
    if (it->is_number_integer()) {
        const auto value = it->get<int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                   ? static_cast<int>(value)
                   : default_value;
    }
    return default_value;
}

float Preferences::GetFloat(std::string_view key, float default_value) const {
    auto it = values_.find(key);
    // A whole float still reads back after a reload, because the JSON writer prints 5.0 as "5.0"
    // and not "5".
    if (it == values_.end() || !it->is_number_float()) return default_value;
    return it->get<float>();
}

std::string Preferences::GetStoredText(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Replaces whatever was stored under the key, even a value of another type.
void Preferences::SetString(std::string_view key, std::string_view value) { values_[std::string(key)] = value; }
void Preferences::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("preferences", "refused a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    values_[std::string(key)] = value;
}

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_ = nlohmann::json::object(); }

// The order matters: the new text is complete and flushed under a temporary name before the
// rename, so a crash leaves either the old file or the new one, not a half-written mix.
bool Preferences::Save() {
    if (!file_) return true;
    if (save_blocked_) {
        Log::Error("preferences", "not saving over the unreadable " + file_->string());
        return false;
    }
    std::error_code ec;
    // A bare name such as "prefs.json" has no parent path, and the folder sync below needs one it
    // can open.
    const auto folder = file_->parent_path().empty() ? std::filesystem::path(".") : file_->parent_path();
    // A failure here is not checked; it shows up when the temporary file cannot be created.
    std::filesystem::create_directories(folder, ec);
    auto temp = *file_;
    temp += ".tmp";
    // Invalid UTF-8 in a stored string is replaced rather than aborting the save.
    const std::string text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (!WriteDurably(temp, text, error)) {
        Log::Error("preferences", error);
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (save_observer_) save_observer_(SaveStage::TempWritten);
    std::filesystem::rename(temp, *file_, ec);
    if (ec) {
        // Logged before the cleanup, which reuses ec and would overwrite the reason.
        Log::Error("preferences", "cannot replace " + file_->string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (save_observer_) save_observer_(SaveStage::Renamed);
    // Only a warning: the new file is already in place, and just its survival of a sudden power
    // loss is uncertain.
    if (!SyncPath(folder, O_RDONLY | O_DIRECTORY))
        Log::Warn("preferences", "cannot flush the folder of " + file_->string() + ": " + ErrnoText());
    return true;
}

std::filesystem::path Preferences::DefaultDataFolder(std::string_view app) {
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / app;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / app;
    return std::filesystem::path(app);
}

Preferences* Preferences::Current() { return g_current; }
void Preferences::SetCurrent(Preferences* preferences) { g_current = preferences; }

}  // namespace engine
