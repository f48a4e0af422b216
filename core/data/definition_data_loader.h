#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/data/definition_data.h"

namespace Client::Data {

// Reads the text of one table and hands each row element to a callback.
class DefinitionDataLoader {
public:
    using RowCallback = std::function<void(const DefinitionRowReader&)>;

    virtual ~DefinitionDataLoader() = default;
    virtual DefinitionDataKindType type() const = 0;
    virtual const std::string& definitionDataName() const = 0;
    virtual void Load(const RowCallback& callback) const = 0;
};

class DefinitionDataLoaderImpl final : public DefinitionDataLoader {
public:
    DefinitionDataLoaderImpl(DefinitionDataKindType type, std::string name);

    DefinitionDataKindType type() const override { return type_; }
    const std::string& definitionDataName() const override { return definition_data_name_; }
    std::string definitionDataFileName() const { return definition_data_name_ + "_table"; }
    std::string definitionDataFilePath() const { return "DefinitionData/" + definitionDataFileName(); }
    std::string definitionDataNodeName() const { return definition_data_name_ + "_data"; }
    const std::string& definitionDataText() const { return definition_data_text_; }

    // Reads the resource text now. A missing table is logged as a warning (the stage text excepted).
    void Init();
    void UnInit() {}
    // Calls back for every element named after the row, at any depth, in document order. Ill-formed text
    // is logged with its byte offset and gives no rows.
    void Load(const RowCallback& callback) const override;

private:
    DefinitionDataKindType type_ = DefinitionDataKindType::Unknown;
    std::string definition_data_name_;
    std::string definition_data_text_;
};

// One loader per table kind, texts read once. Made on first use; Reset drops it so that the next use
// reads the resources again.
class DefinitionDataLoaderManager {
public:
    static DefinitionDataLoaderManager& instance();
    static void Reset();

    void Init();
    void UnInit() { loader_dict_.clear(); }
    const DefinitionDataLoaderImpl* GetDefinitionDataLoaderByType(DefinitionDataKindType type) const;

private:
    std::map<DefinitionDataKindType, std::unique_ptr<DefinitionDataLoaderImpl>> loader_dict_;
};

}  // namespace Client::Data
