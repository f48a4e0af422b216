/*
 * Plays a cloud save from a JSON copy. Declared variables live in values_; SaveAll copies them
 * into cloud_, and a successful load copies them back. SignIn and Load only queue a request with
 * the scripted answer; MoveFrame counts the frames down, applies the result and then calls done.
 * Changes to cloud_ set dirty_, and the next MoveFrame writes the file. Variables must be declared
 * before they can be set, and a sign-in must have succeeded before anything is loaded or uploaded.
 */
#include "services/cloud_save_service_impl.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/log.h"

namespace PJ::Helper {
namespace {

using Client::Info::CloudValue;

constexpr std::string_view kLog = "CloudSave";

std::string Text(const CloudValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return '"' + *text + '"';
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    return std::to_string(std::get<uint32_t>(value));
}

nlohmann::ordered_json ToJson(const CloudValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    return std::get<uint32_t>(value);
}

// The saved value as the declared kind, or none when it is of another kind or out of range.
std::optional<CloudValue> FromJson(const nlohmann::ordered_json& json, const CloudValue& kind) {
    if (std::holds_alternative<std::string>(kind)) {
        if (json.is_string()) return CloudValue(json.get<std::string>());
        return std::nullopt;
    }
    // Floats are refused even when whole, such as 3.0.
    if (!json.is_number_integer()) return std::nullopt;
    // The parser stores non-negative numbers as unsigned, so a saved 7 comes this way even for an
    // int32_t. 3000000000 fits uint32_t but gives none for int32_t.
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (std::holds_alternative<uint32_t>(kind) && value <= std::numeric_limits<uint32_t>::max())
            return CloudValue(static_cast<uint32_t>(value));
        if (std::holds_alternative<int32_t>(kind) && value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return CloudValue(static_cast<int32_t>(value));
        return std::nullopt;
    }
    // Negative numbers, and those stored from an int32_t during this run, arrive here as signed.
    const auto value = json.get<int64_t>();
    if (std::holds_alternative<int32_t>(kind) && value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max())
        return CloudValue(static_cast<int32_t>(value));
    if (std::holds_alternative<uint32_t>(kind) && value >= 0 && value <= std::numeric_limits<uint32_t>::max())
        return CloudValue(static_cast<uint32_t>(value));
    return std::nullopt;
}

bool IsReadableCopy(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return false;
    for (const char* part : {"variables", "achievements", "leaderboards"}) {
        // A missing part is fine, but one of another type spoils the whole copy: {} passes,
        // {"variables": []} does not.
        if (auto it = json.find(part); it != json.end() && !it->is_object()) return false;
    }
    return true;
}

}  // namespace

// Reads the copy at once, but variables keep their initial values until a Load or a SignIn with
// auto_load succeeds.
CloudSaveServiceImpl::CloudSaveServiceImpl(std::filesystem::path file) : file_(std::move(file)) { ReadFile(); }

void CloudSaveServiceImpl::SetScript(Script script) {
    script.frames = std::max(script.frames, 1);
    // Requests already queued keep the answer and frames they were given.
    script_ = script;
}

void CloudSaveServiceImpl::ReadFile() {
    std::error_code ec;
    if (!std::filesystem::exists(*file_, ec)) return;
    std::ifstream in(*file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text gives a discarded value, which the test below catches; an
    // empty file counts as bad too.
    auto parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (in.is_open() && !parsed.is_discarded() && IsReadableCopy(parsed)) {
        cloud_ = std::move(parsed);
        return;
    }
    auto bad = *file_;
    bad += ".bad";
    // Looks for a free name so that earlier bad copies survive: ".bad", then ".bad.1" and on to
    // ".bad.999", where the search ends.
    for (int n = 1; std::filesystem::exists(bad, ec) && n < 1000; ++n) {
        bad = *file_;
        bad += ".bad." + std::to_string(n);
    }
    std::filesystem::rename(*file_, bad, ec);
    engine::Log::Error(kLog, "unreadable cloud copy " + file_->string() + "; kept aside as " + bad.string() +
                                 (ec ? " failed (" + ec.message() + ")" : std::string()) + ", starting empty");
}

void CloudSaveServiceImpl::WriteFile() {
    // Cleared before the write, so a failure is logged once and not on every frame; the next
    // change tries again.
    dirty_ = false;
    if (!file_) return;
    std::error_code ec;
    if (file_->has_parent_path()) std::filesystem::create_directories(file_->parent_path(), ec);
    // Written beside the file and then renamed over it, so a write that fails halfway leaves the
    // old copy in place.
    auto temp = *file_;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, as some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << cloud_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        out.flush();
        if (!out) {
            engine::Log::Error(kLog, "cannot write " + temp.string());
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, *file_, ec);
    if (ec) {
        engine::Log::Error(kLog, "cannot replace " + file_->string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
    }
}

bool CloudSaveServiceImpl::DeclareVariable(std::string key, Client::Info::CloudConflictRule rule, CloudValue initial) {
    if (values_.contains(key)) return false;
    values_.emplace(key, initial);
    declarations_.push_back({std::move(key), rule, std::move(initial)});
    // After a load, a late declaration takes its saved value at once. ApplyCloudCopy relies on
    // this too.
    if (loaded_) {
        const auto& declared = declarations_.back();
        auto variables = cloud_.find("variables");
        if (variables != cloud_.end()) {
            if (auto it = variables->find(declared.key); it != variables->end()) {
                if (auto value = FromJson(*it, declared.initial)) {
                    values_[declared.key] = std::move(*value);
                } else {
                    engine::Log::Warn(kLog, "cloud variable \"" + declared.key + "\" has the wrong kind; initial value kept");
                }
            }
        }
    }
    return true;
}

std::optional<CloudValue> CloudSaveServiceImpl::GetVariable(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool CloudSaveServiceImpl::SetVariable(std::string_view key, CloudValue value) {
    auto it = values_.find(key);
    // The declared kind is fixed: a uint32_t variable refuses an int32_t, even when the number
    // would fit.
    if (it == values_.end() || it->second.index() != value.index()) {
        engine::Log::Error(kLog, "cannot set \"" + std::string(key) + "\" to " + Text(value) +
                                     (it == values_.end() ? ": not declared" : ": another kind"));
        return false;
    }
    it->second = std::move(value);
    return true;
}

CloudSaveServiceImpl::RequestId CloudSaveServiceImpl::Queue(Kind kind, bool auto_load, Answer answer, Done done) {
    const RequestId id = next_id_++;
    pending_.push_back({id, kind, auto_load, answer, script_.frames, std::move(done)});
    return id;
}

CloudSaveServiceImpl::RequestId CloudSaveServiceImpl::SignIn(bool auto_load, Done done) {
    Log(std::string("SignIn(") + (auto_load ? "true" : "false") + ")");
    return Queue(Kind::SignIn, auto_load, script_.sign_in, std::move(done));
}

CloudSaveServiceImpl::RequestId CloudSaveServiceImpl::Load(Done done) {
    Log("Load()");
    return Queue(Kind::Load, false, script_.load, std::move(done));
}

void CloudSaveServiceImpl::ApplyCloudCopy() {
    // Set first, because DeclareVariable looks at the cloud copy only when loaded_ is true.
    loaded_ = true;
    // Moved out and cleared, because DeclareVariable refuses known keys and appends to
    // declarations_. Each variable takes its saved value or falls back to the initial one, so
    // changes not yet saved are lost: initial 0, set to 5, saved 3 gives 3.
    const auto declarations = std::move(declarations_);
    declarations_.clear();
    values_.clear();
    for (const auto& declared : declarations) DeclareVariable(declared.key, declared.rule, declared.initial);
}

bool CloudSaveServiceImpl::Finish(const Pending& request) {
    if (request.answer != Answer::Success) return false;
    if (request.kind == Kind::SignIn) {
        signed_in_ = true;
        if (request.auto_load) ApplyCloudCopy();
        return true;
    }
    // Checked on delivery, not on request, so a Load queued right after a successful SignIn with
    // the same frame count works: the sign-in is answered first.
    if (!signed_in_) return false;
    ApplyCloudCopy();
    return true;
}

void CloudSaveServiceImpl::SaveAll() {
    Log("SaveAll()");
    if (!signed_in_) {
        engine::Log::Info(kLog, "not signed in; nothing uploaded");
        return;
    }
    if (script_.upload_fails) return;
    auto& variables = cloud_["variables"];
    if (!variables.is_object()) variables = nlohmann::ordered_json::object();
    // Only declared keys are overwritten; others already in the copy stay.
    for (const auto& declared : declarations_) variables[declared.key] = ToJson(values_.at(declared.key));
    dirty_ = true;
}

void CloudSaveServiceImpl::DeleteAll() {
    Log("DeleteAll()");
    // Local values return to their initial ones even when signed out. The cloud copy loses its
    // variables only when signed in, and keeps achievements and leaderboards.
    for (const auto& declared : declarations_) values_[declared.key] = declared.initial;
    if (!signed_in_) return;
    cloud_.erase("variables");
    dirty_ = true;
}

void CloudSaveServiceImpl::IncrementAchievement(std::string_view id, double percent) {
    std::ostringstream call;
    call << "IncrementAchievement(" << id << "," << percent << ")";
    Log(call.str());
    if (!signed_in_) return;
    auto& achievements = cloud_["achievements"];
    if (!achievements.is_object()) achievements = nlohmann::ordered_json::object();
    auto& entry = achievements[std::string(id)];
    const double old = entry.is_number() ? entry.get<double>() : 0.0;
    // percent is added, not set: 80 plus 30 is stored as 100, and a negative one cannot go below
    // 0.
    entry = std::clamp(old + percent, 0.0, 100.0);
    dirty_ = true;
}

void CloudSaveServiceImpl::SubmitScore(std::string_view board, int64_t score) {
    Log("SubmitScore(" + std::string(board) + "," + std::to_string(score) + ")");
    if (!signed_in_) return;
    auto& boards = cloud_["leaderboards"];
    if (!boards.is_object()) boards = nlohmann::ordered_json::object();
    auto& entry = boards[std::string(board)];
    const auto best = entry.is_object() ? entry.find("best") : entry.end();
    const bool keep_best = entry.is_object() && best != entry.end() && best->is_number_integer() &&
                           best->get<int64_t>() >= score;
    // Read before entry is replaced, since best points into it. With a best of 900, a score of 700
    // stores best 900 and last 700; 1200 then sets both.
    const int64_t new_best = keep_best ? best->get<int64_t>() : score;
    entry = nlohmann::ordered_json{{"best", new_best}, {"last", score}};
    dirty_ = true;
}

void CloudSaveServiceImpl::Cancel(RequestId id) {
    // done is not called for a cancelled request, and an unknown id changes nothing.
    std::erase_if(pending_, [id](const Pending& request) { return request.id == id; });
}

void CloudSaveServiceImpl::MoveFrame() {
    // Several changes between two frames share one write; changes made by the callbacks below wait
    // for the next frame.
    if (dirty_) WriteFile();
    std::vector<RequestId> due;
    for (auto& request : pending_) {
        if (request.answer == Answer::Never) continue;
        if (--request.frames_left <= 0) due.push_back(request.id);
    }
    // An answer may make new requests or cancel due ones; each is looked up again before delivery.
    for (const RequestId id : due) {
        auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& r) { return r.id == id; });
        if (it == pending_.end()) continue;
        // Taken out before done runs, because a callback may add requests and invalidate the
        // iterator.
        Pending request = std::move(*it);
        pending_.erase(it);
        // Applied before done, so the callback already sees the loaded values.
        const bool success = Finish(request);
        if (request.done) request.done(success);
    }
}

}  // namespace PJ::Helper
