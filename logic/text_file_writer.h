#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PJ::Base {

// Creates or replaces a text file with the given lines.
class TextFileWriter {
public:
    virtual ~TextFileWriter() = default;
    // `path` is UTF-8. False when the file cannot be written completely.
    virtual bool WriteLines(std::string_view path, const std::vector<std::string>& lines) = 0;
};

class TextFileWriterImpl : public TextFileWriter {
public:
    bool WriteLines(std::string_view path, const std::vector<std::string>& lines) override;
};

}  // namespace PJ::Base
