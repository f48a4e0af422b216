/*
 * Collects analytics and attribution records in one queue and writes them as JSON lines. Record
 * calls build an AnalyticsEvent with a kind and end in Add, which stamps the frame and tries
 * Flush; Flush hands the records to Write once consent holds. Write picks the shape of the line by
 * the kind text, so a kind renamed in a record call must be renamed in Write too. The raw user id
 * goes into the line, its hash into the trace.
 */
#include "services/analytics_recorder.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/base/trace.h"
#include "engine/base/log.h"
#include "services/ads_sdk_stand_in.h"

namespace PJ::Helper {
namespace {

using Client::Base::AnalyticsEvent;
using Client::Base::EvValue;
using json = nlohmann::ordered_json;

json ValueJson(const EvValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&value)) return *integer;
    // Only double is left here; another type added to EvValue would make std::get throw.
    return std::get<double>(value);
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder(std::optional<std::filesystem::path> data_folder,
                                     std::function<bool()> has_consent)
    : data_folder_(std::move(data_folder)), has_consent_(std::move(has_consent)) {}

std::string AnalyticsRecorder::HashId(std::string_view id) {
    uint64_t h = 1469598103934665603ull;
    // unsigned char keeps bytes above 127 from being sign-extended before the XOR, which would
    // make the hash depend on the platform.
    for (unsigned char c : id) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buffer[24];
    // Keeps the low 48 bits as 12 zero-padded hex digits after "#", 13 characters in all.
    std::snprintf(buffer, sizeof buffer, "#%012llx", static_cast<unsigned long long>(h & 0xffffffffffffull));
    return buffer;
}

std::optional<std::filesystem::path> AnalyticsRecorder::file() const {
    if (!data_folder_) return std::nullopt;
    return *data_folder_ / kFileName;
}

void AnalyticsRecorder::LogEvent(std::string_view name, Client::Base::EvParams params) {
    Add("event", {AnalyticsEvent::Kind::Event, std::string(name), std::move(params)});
}

void AnalyticsRecorder::LogEventAF(std::string_view name, Client::Base::AnalyticsParams params) {
    Client::Base::EvParams typed;
    for (auto& [k, v] : params) typed.emplace_back(std::move(k), std::move(v));
    Add("af_event", {AnalyticsEvent::Kind::AttributionEvent, std::string(name), std::move(typed)});
}

void AnalyticsRecorder::SetUserId(std::string_view id) {
    Add("user_id", {AnalyticsEvent::Kind::UserId, "", {{"user_id", std::string(id)}}});
}

void AnalyticsRecorder::SetUserProperty(std::string_view key, std::string_view value) {
    Add("user_property", {AnalyticsEvent::Kind::UserProperty, std::string(key), {{"value", std::string(value)}}});
}

void AnalyticsRecorder::RecordAttributionStart(const std::string& config_text) {
    Add("attribution_start", {AnalyticsEvent::Kind::Event, "start", {{"config", config_text}}});
}

void AnalyticsRecorder::RecordAttributionTrack(int token_index) {
    // Records the index, as in "token#3", and not the token itself.
    Add("attribution_track", {AnalyticsEvent::Kind::Event, "token#" + std::to_string(token_index), {}});
}

void AnalyticsRecorder::Add(std::string kind, AnalyticsEvent record) {
    // The frame is that of the call, so a record that waited for consent still shows when it
    // happened.
    waiting_.push_back({CurrentFrame(), std::move(kind), std::move(record)});
    if (waiting_.size() > kMaxWaiting) {
        waiting_.erase(waiting_.begin());
        if (!warned_overflow_) {
            warned_overflow_ = true;
            engine::Log::Warn("analytics", "no consent yet and too many records waiting; the oldest are dropped");
        }
    }
    Flush();
}

void AnalyticsRecorder::Flush() {
    // An empty has_consent_ counts as no consent; it is tested first because calling an empty
    // std::function throws.
    if (waiting_.empty() || !has_consent_ || !has_consent_()) return;
    std::vector<Waiting> due;
    // The queue is emptied before writing, so a record added meanwhile joins a fresh one and
    // cannot upset the loop.
    due.swap(waiting_);
    for (const Waiting& w : due) Write(w);
}

void AnalyticsRecorder::Write(const Waiting& waiting) {
    json line = json::object();
    line["frame"] = waiting.frame;
    line["kind"] = waiting.kind;
    std::string hashed_user;
    if (waiting.kind == "user_id") {
        line["id"] = waiting.record.Param("user_id");
        hashed_user = HashId(waiting.record.Param("user_id"));
    } else if (waiting.kind == "user_property") {
        line["key"] = waiting.record.name;
        line["value"] = waiting.record.Param("value");
    } else {
        line["name"] = waiting.record.name;
        json params = json::array();
        // Pairs in an array, unlike an object, keep repeated keys.
        for (const auto& [k, v] : waiting.record.params) params.push_back(json::array({k, ValueJson(v)}));
        line["params"] = std::move(params);
        if (const EvValue* user = waiting.record.Value("user_id")) hashed_user = HashId(Client::Base::EvValueText(*user));
    }
    // Invalid UTF-8 is replaced; the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace);
    written_.push_back(text);
    Client::Base::Trace::Write("analytics " + waiting.kind + " " + waiting.record.name +
                               (hashed_user.empty() ? std::string() : " user " + hashed_user));
    if (!data_folder_) return;
    const std::filesystem::path path = *data_folder_ / kFileName;
    std::error_code ec;
    // Checked before the append, so a file may pass the limit by one record. The rename replaces
    // an earlier ".1", leaving one old file.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) >= kRotateBytes) {
        std::filesystem::rename(path, path.string() + ".1", ec);
    }
    std::filesystem::create_directories(*data_folder_, ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text << '\n';
    // A file that could not be opened shows up here too. Only the first failure is logged, but
    // later records still try to write.
    if (!out && !warned_unwritable_) {
        warned_unwritable_ = true;
        engine::Log::Error("analytics", "the analytics file cannot be written in the data folder");
    }
}

}  // namespace PJ::Helper
