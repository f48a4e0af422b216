#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/data_stage_info.h"

namespace PJ::Data {

// A variant's stage data: the stages with their seed lists.
class DataStageList {
public:
    std::vector<DataStageInfo> m_listStageInfo;

    // The first stage with that number.
    const DataStageInfo* GetStage(int stage) const;

    // Reads {"format":1,"stages":[{"stage":n,"stage_name":"","seed_1":[...],"key_seed_1":[seed,clear,...]}]};
    // a graded list may also hold [seed,clear] pairs or {"seed","clear"} objects. Missing lists are
    // empty and unknown keys ignored; any type error gives nothing and `error`.
    static std::optional<DataStageList> FromJson(const nlohmann::json& json, std::string* error);
    // Writes the same shape, graded lists flat; `extra` members (such as provenance) are copied to
    // the top level.
    nlohmann::json ToJson(const nlohmann::json& extra = nlohmann::json::object()) const;
};

}  // namespace PJ::Data
