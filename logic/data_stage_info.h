#pragma once

#include <array>
#include <string>
#include <vector>

#include "logic/seed_info.h"

namespace PJ::Data {

// One stage of the stage data: plain seed lists 1..9 and graded lists 1 (won most) .. 10.
class DataStageInfo {
public:
    int m_stage = 0;
    std::string m_stage_name;
    std::array<std::vector<int>, 9> m_seed;            // m_seed[0] is seed_1
    std::array<std::vector<SeedInfo>, 10> m_key_seed;  // m_key_seed[0] is key_seed_1

    std::vector<int>& seed(int n) { return m_seed[n - 1]; }
    const std::vector<int>& seed(int n) const { return m_seed[n - 1]; }
    std::vector<SeedInfo>& key_seed(int n) { return m_key_seed[n - 1]; }
    const std::vector<SeedInfo>& key_seed(int n) const { return m_key_seed[n - 1]; }

    std::string stage_name() const {
        return m_stage_name.empty() ? "Stage " + std::to_string(m_stage) : m_stage_name;
    }
};

}  // namespace PJ::Data
