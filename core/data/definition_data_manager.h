#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/data/definition_data.h"

namespace Client::Data {

// Owns every definition table. The single instance registers itself on construction and is dropped on
// destruction, so a program or test creates it explicitly.
class DefinitionDataManager {
public:
    using Factory = std::function<std::unique_ptr<DefinitionData<>>()>;

    DefinitionDataManager();
    ~DefinitionDataManager();
    DefinitionDataManager(const DefinitionDataManager&) = delete;
    DefinitionDataManager& operator=(const DefinitionDataManager&) = delete;

    static DefinitionDataManager* instance() { return instance_; }

    // The tables by kind, in kind order (the stage text has no table).
    static const std::map<DefinitionDataKindType, Factory>& Registry();

    // Makes every table and publishes its instance; the next load reads the resources afresh.
    void Init();
    void Load();
    void UnInit();
    bool isLoaded() const { return loaded_; }

    // Logs an error for every required table without rows; false when any is empty.
    bool CheckRequiredTables() const;

    const std::vector<std::unique_ptr<DefinitionData<>>>& definitionDataList() const { return definition_data_list_; }
    const DefinitionData<>* GetDefinitionDataByType(DefinitionDataKindType type) const;

private:
    static inline DefinitionDataManager* instance_ = nullptr;
    bool loaded_ = false;
    std::vector<std::unique_ptr<DefinitionData<>>> definition_data_list_;
};

}  // namespace Client::Data
