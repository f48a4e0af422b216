/*
 * Routes log lines through one process-wide state, whose single mutex covers the sink, the minimum
 * level, the frame source and the once keys. Log::Write filters by level, then calls the sink with
 * the mutex held, so sinks and the frame callback must not call back into Log. ScopedLogCapture
 * swaps the sink and level in that same state and puts them back when it ends.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

class StderrSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view category, std::string_view message) override;
};

struct LogState {
    std::mutex mutex;
    std::shared_ptr<LogSink> sink = std::make_shared<StderrSink>();
    LogLevel min_level = LogLevel::Info;
    std::function<uint64_t()> frame;
    std::set<std::string, std::less<>> once_keys;
};

// Built on first use, so a log call made during another file's static initialisation finds it
// ready.
LogState& State() {
    static LogState state;
    return state;
}

void StderrSink::Write(LogLevel level, std::string_view category, std::string_view message) {
    // Reads the state without locking, since Log::Write already holds the mutex here.
    const auto& frame = State().frame;
    const unsigned long long frame_number = frame ? static_cast<unsigned long long>(frame()) : 0ULL;
    // The views need not end in a null character, so each is printed with an explicit length.
    std::fprintf(stderr, "[%llu] %.*s %.*s: %.*s\n", frame_number, static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(category.size()), category.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void CaptureLogSink::Write(LogLevel level, std::string_view category, std::string_view message) {
    lines_.push_back({level, std::string(category), std::string(message)});
}

bool CaptureLogSink::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.message.find(text) != std::string::npos; });
}

size_t CaptureLogSink::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

void Log::SetSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    // The sink is never left null, which lets Write call it unchecked.
    State().sink = sink ? std::move(sink) : std::make_shared<StderrSink>();
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().min_level = level;
}

LogLevel Log::MinLevel() {
    std::lock_guard lock(State().mutex);
    return State().min_level;
}

void Log::SetFrameSource(std::function<uint64_t()> frame) {
    std::lock_guard lock(State().mutex);
    State().frame = std::move(frame);
}

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    std::lock_guard lock(State().mutex);
    if (level < State().min_level) return;
    State().sink->Write(level, category, message);
}

void Log::Once(std::string_view key, LogLevel level, std::string_view category, std::string_view message) {
    {
        // The inner scope releases the mutex before Write locks it again, as std::mutex is not
        // recursive. The key is spent even if Write then drops the line for its level, so lowering
        // the minimum later does not bring it back until ResetOnce.
        std::lock_guard lock(State().mutex);
        if (!State().once_keys.emplace(key).second) return;
    }
    Write(level, category, message);
}

void Log::ResetOnce() {
    std::lock_guard lock(State().mutex);
    State().once_keys.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) {
    std::lock_guard lock(State().mutex);
    // Captures can nest as long as they end in reverse order, since each restores the sink and
    // level it found.
    previous_ = State().sink;
    previous_level_ = State().min_level;
    State().sink = sink_;
    State().min_level = LogLevel::Debug;
}

ScopedLogCapture::~ScopedLogCapture() {
    std::lock_guard lock(State().mutex);
    State().sink = previous_;
    State().min_level = previous_level_;
}

}  // namespace engine
