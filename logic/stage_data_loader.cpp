#include "logic/stage_data_loader.h"

#include <fstream>
#include <sstream>

#include "logic/log_sink.h"

namespace PJ::Base {

std::optional<Data::DataStageList> StageDataLoaderImpl::Load(std::string_view path, LogSink& log) {
    const std::filesystem::path file = root_ / (std::string(path) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        log.Error("logic", "stage data " + file.string() + " does not parse; seeds fall back to random");
        return std::nullopt;
    }
    std::string error;
    auto list = Data::DataStageList::FromJson(json, &error);
    if (!list) log.Error("logic", "stage data " + file.string() + ": " + error + "; seeds fall back to random");
    return list;
}

}  // namespace PJ::Base
