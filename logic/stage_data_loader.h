#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "logic/data_stage_list.h"

namespace PJ::Base {

class LogSink;

// Loads a variant's stage data by its resource path key ("Data/GameSpiderData").
class StageDataLoader {
public:
    virtual ~StageDataLoader() = default;
    // Nothing, with one error line, when the resource is missing, unreadable or malformed.
    virtual std::optional<Data::DataStageList> Load(std::string_view path, LogSink& log) = 0;
};

// Reads "<root>/<path>.json".
class StageDataLoaderImpl : public StageDataLoader {
public:
    explicit StageDataLoaderImpl(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<Data::DataStageList> Load(std::string_view path, LogSink& log) override;

private:
    std::filesystem::path root_;
};

}  // namespace PJ::Base
