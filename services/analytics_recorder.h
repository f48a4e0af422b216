#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/analytics_sink.h"

namespace PJ::Helper {

// The program's analytics sink: every record becomes one JSON line appended to
// "<data folder>/analytics.jsonl" (rotated once at 4 MiB) and one trace line with the user id hashed.
// Nothing is written before consent: records wait in memory (at most kMaxWaiting, the oldest dropped
// with one warning) and are written in order once `has_consent` holds; without consent they are
// never written.
class AnalyticsRecorder final : public Client::Base::AnalyticsSink {
public:
    static constexpr size_t kMaxWaiting = 256;
    static constexpr uintmax_t kRotateBytes = 4u << 20;
    static constexpr const char* kFileName = "analytics.jsonl";

    AnalyticsRecorder(std::optional<std::filesystem::path> data_folder, std::function<bool()> has_consent);

    void LogEvent(std::string_view name, Client::Base::EvParams params) override;
    void LogEventAF(std::string_view name, Client::Base::AnalyticsParams params) override;
    void SetUserId(std::string_view id) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;
    // Attribution SDK records.
    void RecordAttributionStart(const std::string& config_text);
    void RecordAttributionTrack(int token_index);

    // Writes what waits when consent is there now; every record call does this too.
    void Flush();

    size_t waitingCount() const { return waiting_.size(); }
    // What was written, in order (also when there is no data folder).
    const std::vector<std::string>& writtenLines() const { return written_; }
    std::optional<std::filesystem::path> file() const;

    // A short hash of an id for logs.
    static std::string HashId(std::string_view id);

private:
    struct Waiting {
        uint64_t frame = 0;
        std::string kind;
        Client::Base::AnalyticsEvent record;
    };
    void Add(std::string kind, Client::Base::AnalyticsEvent record);
    void Write(const Waiting& waiting);

    std::optional<std::filesystem::path> data_folder_;
    std::function<bool()> has_consent_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> written_;
    bool warned_overflow_ = false;
    bool warned_unwritable_ = false;
};

}  // namespace PJ::Helper
