/*
 * Writes each line with a single '\n' on every platform because the stream is binary, and flushes
 * before the final test so that late write errors also give false.
 */
#include "logic/text_file_writer.h"

#include <filesystem>
#include <fstream>

namespace PJ::Base {

bool TextFileWriterImpl::WriteLines(std::string_view path, const std::vector<std::string>& lines) {
    const std::u8string utf8(path.begin(), path.end());
    std::ofstream out(std::filesystem::path(utf8), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace PJ::Base
