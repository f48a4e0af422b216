#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

std::string_view LogLevelName(LogLevel level);

// Where log lines go. The default sink writes standard error with the frame number.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view category, std::string_view message) = 0;
};

struct LogLine {
    LogLevel level;
    std::string category;
    std::string message;
};

// Keeps every line in memory so tests can assert on them.
class CaptureLogSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view category, std::string_view message) override;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

// Process-wide logger. Not for use from signal handlers.
class Log {
public:
    static void SetSink(std::shared_ptr<LogSink> sink);  // null restores the default sink
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    static void SetFrameSource(std::function<uint64_t()> frame);

    static void Write(LogLevel level, std::string_view category, std::string_view message);
    static void Debug(std::string_view category, std::string_view message) { Write(LogLevel::Debug, category, message); }
    static void Info(std::string_view category, std::string_view message) { Write(LogLevel::Info, category, message); }
    static void Warn(std::string_view category, std::string_view message) { Write(LogLevel::Warn, category, message); }
    static void Error(std::string_view category, std::string_view message) { Write(LogLevel::Error, category, message); }

    // Writes a line only the first time `key` is seen (per-frame conditions).
    static void Once(std::string_view key, LogLevel level, std::string_view category, std::string_view message);
    static void ResetOnce();
};

// Installs a capture sink for the scope of a test and restores the previous sink after it.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& sink() { return *sink_; }

private:
    std::shared_ptr<CaptureLogSink> sink_;
    std::shared_ptr<LogSink> previous_;
    LogLevel previous_level_;
};

}  // namespace engine
