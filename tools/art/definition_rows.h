#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// One row of a definition table: attribute name -> text.
using DefinitionRow = std::map<std::string, std::string>;

// Every `element` row of the table file (the root's children of that name). None, with a message
// on standard error, when the file is missing or not XML.
std::optional<std::vector<DefinitionRow>> ReadDefinitionRows(const std::string& file, const std::string& element);

// The attribute, or `fallback` when the row lacks it.
std::string Field(const DefinitionRow& row, const std::string& name, const std::string& fallback = "");
int IntField(const DefinitionRow& row, const std::string& name, int fallback = 0);

// `format` with every "{0}" replaced by `value`.
std::string FormatName(const std::string& format, const std::string& value);

}  // namespace tools::art
