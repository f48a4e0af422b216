#pragma once

#include <string_view>

namespace PJ::Base {

enum class LogLevel { Info, Warn, Error };

// Where the engine's log lines go; the host forwards them to its own logger.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view category, std::string_view message) = 0;
    void Info(std::string_view category, std::string_view message) { Write(LogLevel::Info, category, message); }
    void Warn(std::string_view category, std::string_view message) { Write(LogLevel::Warn, category, message); }
    void Error(std::string_view category, std::string_view message) { Write(LogLevel::Error, category, message); }
};

// Writes standard error.
class LogSinkImpl : public LogSink {
public:
    void Write(LogLevel level, std::string_view category, std::string_view message) override;
};

}  // namespace PJ::Base
