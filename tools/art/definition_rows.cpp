/*
 * Reads definition tables from XML into plain maps of text and gives the art steps small helpers
 * to pick fields out of them. Values stay text until a caller asks for a number, and a missing or
 * malformed field turns into a fallback, so callers check for empty or zero results themselves.
 */
#include "tools/art/definition_rows.h"

#include <charconv>
#include <cstdio>

#include <pugixml.hpp>

namespace tools::art {

std::optional<std::vector<DefinitionRow>> ReadDefinitionRows(const std::string& file, const std::string& element) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(file.c_str());
    if (!result) {
        std::fprintf(stderr, "spider-art: cannot read %s: %s\n", file.c_str(), result.description());
        return std::nullopt;
    }
    std::vector<DefinitionRow> rows;
    // A table without matching children gives an empty list, which callers can tell apart from the
    // nullopt of an unreadable file.
    for (const pugi::xml_node node : document.document_element().children(element.c_str())) {
        DefinitionRow row;
        for (const pugi::xml_attribute attribute : node.attributes()) row[attribute.name()] = attribute.value();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Field(const DefinitionRow& row, const std::string& name, const std::string& fallback) {
    const auto it = row.find(name);
    return it == row.end() ? fallback : it->second;
}

int IntField(const DefinitionRow& row, const std::string& name, int fallback) {
    const std::string text = Field(row, name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, but "12a", " 12" and an
    // empty field give the fallback.
    return (error == std::errc{} && end == text.data() + text.size() && !text.empty()) ? value : fallback;
}

std::string FormatName(const std::string& format, const std::string& value) {
    std::string out;
    for (size_t i = 0; i < format.size();) {
        // The inserted value is not scanned again, so a "{0}" inside it stays as it is.
        if (format.compare(i, 3, "{0}") == 0) {
            out += value;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

}  // namespace tools::art
