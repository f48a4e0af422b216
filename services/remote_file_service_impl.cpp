/*
 * Turns configuration and download requests into raw-body entries on the serial HTTP queue and
 * turns the queue's replies into the callers' answers. A request that fails its checks does not
 * enter the queue: its answer waits in refused_, moves to due_ in one MoveFrame and runs in the
 * next. A download's body arrives whole in memory, is written to a temporary file beside the
 * target and is then renamed over it, so a reader finds the old file or the complete new one. The
 * queue's callbacks capture their paths and callers by value and hold no pointer to the service.
 */
#include "services/remote_file_service_impl.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <system_error>

#include "engine/base/log.h"

namespace PJ::Helper {
namespace {

constexpr std::string_view kCategory = "remote_files";

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The name becomes the last part of a URL path, so characters such as '/', '.', '?' and '%' are
// refused; "shop_2" passes and "../shop" does not.
bool IsTableName(const std::string& table) {
    if (table.empty() || table.size() > 64) return false;
    for (char c : table) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Writes `bytes` to a new file (never through an existing name or link); false when it cannot.
bool WriteNew(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from the count reached; a
        // result of zero or less ends it and the short count makes the function fail.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data is flushed before the caller renames the file, so the final name does not come to
    // stand for unwritten content.
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when the write
    // has failed.
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool RemoteFileServiceImpl::IsWebAddress(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::filesystem::path RemoteFileServiceImpl::LocalTarget(const std::string& local_url) const {
    constexpr std::string_view kFile = "file://";
    if (images_folder_.empty() || local_url.rfind(kFile, 0) != 0) return {};
    const std::filesystem::path path(local_url.substr(kFile.size()));
    const std::string name = path.filename().string();
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos) return {};
    if (path.parent_path().lexically_normal() != images_folder_.lexically_normal()) return {};
    return images_folder_ / name;
}

void RemoteFileServiceImpl::SetConfigBaseUrl(std::string base_url) {
    if (!base_url.empty() && base_url.back() != '/') base_url += '/';
    config_base_url_ = std::move(base_url);
}

void RemoteFileServiceImpl::LoadConfigCloud(std::string table, OnConfig done) {
    if (config_base_url_.empty() || !IsWebAddress(config_base_url_) || !IsTableName(table)) {
        // An unset base address is the ordinary off state and is refused silently; a warning is
        // kept for a bad address or table name.
        if (!config_base_url_.empty()) engine::Log::Warn(kCategory, "configuration request refused: \"" + table.substr(0, 64) + "\"");
        refused_.push_back([done] { done(false, ""); });
        return;
    }
    NetRequestQueue::Entry entry;
    entry.url = config_base_url_ + "Live/config/" + table;
    entry.max_bytes = kMaxConfigBytes;
    entry.raw_body = true;
    entry.only_ok_status = true;
    entry.callback = [done](bool ok, const nlohmann::json& reply) {
        if (ok && reply.is_string()) return done(true, reply.get<std::string>());
        done(false, "");
    };
    queue_.Append(std::move(entry));
}

void RemoteFileServiceImpl::FileDownload(std::string remote_url, std::string local_url, OnDownload done) {
    const std::filesystem::path target = LocalTarget(local_url);
    if (!IsWebAddress(remote_url) || target.empty()) {
        engine::Log::Warn(kCategory, "download refused: \"" + remote_url.substr(0, 120) + "\" to \"" +
                                         local_url.substr(0, 120) + "\"");
        refused_.push_back([done] { done(false); });
        return;
    }
    NetRequestQueue::Entry entry;
    entry.url = std::move(remote_url);
    entry.max_bytes = kMaxFileBytes;
    entry.raw_body = true;
    entry.only_ok_status = true;
    // The process id and the counter give each download its own name, such as ".download-4321-1".
    // The file lies in the target's folder because a rename cannot cross file systems.
    const std::filesystem::path temp =
        images_folder_ / (".download-" + std::to_string(::getpid()) + "-" + std::to_string(++temp_count_));
    entry.callback = [done, target, temp](bool ok, const nlohmann::json& reply) {
        // An empty body counts as a failure, so it cannot replace a good picture with an empty
        // file.
        if (!ok || !reply.is_string() || reply.get_ref<const std::string&>().empty()) return done(false);
        std::error_code ec;
        if (!WriteNew(temp, reply.get_ref<const std::string&>())) {
            // The error code overload keeps a failed clean-up from throwing out of the queue's
            // callback.
            std::filesystem::remove(temp, ec);
            engine::Log::Error(kCategory, "cannot write " + temp.string());
            return done(false);
        }
        std::filesystem::rename(temp, target, ec);  // replaces a link at the target, never follows it
        if (ec) {
            std::filesystem::remove(temp, ec);
            engine::Log::Error(kCategory, "cannot store " + target.string());
            return done(false);
        }
        done(true);
    };
    queue_.Append(std::move(entry));
}

void RemoteFileServiceImpl::MoveFrame() {
    // Refusals made before the previous frame's call are due now, so none is answered in its own frame.
    auto due = std::move(due_);
    due_ = std::move(refused_);
    refused_.clear();
    // The answers run from a local list, so one that makes another refused request adds to
    // refused_ without disturbing this loop.
    for (auto& answer : due) answer();
}

}  // namespace PJ::Helper
