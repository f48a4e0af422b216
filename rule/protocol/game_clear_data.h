#pragma once

#include <nlohmann/json.hpp>

namespace Client::Rule::Protocol {

// The clear flag of a step: "Success" 1 once the tableau is empty.
class GameClearData {
public:
    void LoadFromJsonData(const nlohmann::json* jdata);

    bool isClearGame() const { return success == 1; }

    int success = 0;
};

}  // namespace Client::Rule::Protocol
