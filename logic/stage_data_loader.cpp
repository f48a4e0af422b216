/*
 * Turns a resource key into stage data in four steps: find the file, read it whole, parse the
 * JSON, build the list. The first step that fails logs its own message and ends the load.
 */
#include "logic/stage_data_loader.h"

#include <fstream>
#include <sstream>

#include "logic/log_sink.h"

namespace PJ::Base {

std::optional<Data::DataStageList> StageDataLoaderImpl::Load(std::string_view path, LogSink& log) {
    const std::filesystem::path file = root_ / (std::string(path) + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log.Error("logic", "stage data " + file.string() + " is missing; seeds fall back to random");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it passes the read check and is
    // rejected by the parse.
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
        log.Error("logic", "stage data " + file.string() + " cannot be read; seeds fall back to random");
        return std::nullopt;
    }
    const std::string text = buffer.str();
    // With exceptions off, malformed text yields a discarded value instead of a throw.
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
