#include "engine/preferences.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace engine {
namespace {

Preferences* g_current = nullptr;

bool SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(*file_, ec)) return;
    std::ifstream in(*file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || parsed.is_discarded() || !parsed.is_object()) {
        auto bad = *file_;
        bad += ".bad";
        std::filesystem::rename(*file_, bad, ec);
        Log::Error("preferences", "cannot read " + file_->string() + "; kept aside as " + bad.string());
        values_ = nlohmann::json::object();
        return;
    }
    values_ = std::move(parsed);
}

std::string Preferences::GetString(std::string_view key, std::string_view default_value) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(default_value);
    return it->get<std::string>();
}

int Preferences::GetInt(std::string_view key, int default_value) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return default_value;
    return it->get<int>();
}

float Preferences::GetFloat(std::string_view key, float default_value) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return default_value;
    return it->get<float>();
}

void Preferences::SetString(std::string_view key, std::string_view value) { values_[std::string(key)] = value; }
void Preferences::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void Preferences::SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_ = nlohmann::json::object(); }

bool Preferences::Save() {
    if (!file_) return true;
    std::error_code ec;
    std::filesystem::create_directories(file_->parent_path(), ec);
    auto temp = *file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << values_.dump();
        out.flush();
        if (!out) {
            Log::Error("preferences", "cannot write " + temp.string());
            return false;
        }
    }
    SyncPath(temp, O_RDONLY);
    std::filesystem::rename(temp, *file_, ec);
    if (ec) {
        Log::Error("preferences", "cannot replace " + file_->string() + ": " + ec.message());
        return false;
    }
    SyncPath(file_->parent_path().empty() ? "." : file_->parent_path(), O_RDONLY | O_DIRECTORY);
    return true;
}

Preferences* Preferences::Current() { return g_current; }
void Preferences::SetCurrent(Preferences* preferences) { g_current = preferences; }

}  // namespace engine
