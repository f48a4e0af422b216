#pragma once

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace Client::Data {

// Checks the shipped definition tables and card timings against the rules the game relies on: counts,
// unique ids, attribute schemas, enumeration spellings, cross-references and logical paths. Each problem
// is one line starting with the table name. Loads the tables itself; run it with no other
// DefinitionDataManager alive.
class ContentValidator {
public:
    static std::vector<std::string> Validate(engine::Resources& resources);
};

}  // namespace Client::Data
