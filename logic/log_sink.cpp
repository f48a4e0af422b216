/*
 * Formats each log message as one line on standard error.
 */
#include "logic/log_sink.h"

#include <cstdio>

namespace PJ::Base {

void LogSinkImpl::Write(LogLevel level, std::string_view category, std::string_view message) {
    const char* name = level == LogLevel::Error ? "ERROR" : level == LogLevel::Warn ? "WARN" : "INFO";
    // A string_view need not end in a null byte, so the lengths are passed along.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", name, static_cast<int>(category.size()), category.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace PJ::Base
