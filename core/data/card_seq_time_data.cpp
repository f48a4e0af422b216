#include "core/data/card_seq_time_data.h"

#include <cmath>
#include <string>

#include "core/util/json_wrapper.h"
#include "engine/base/log.h"
#include "engine/resources.h"

namespace Client::Data {

CardSeqTimeData CardSeqTimeData::Load() {
    auto* resources = engine::Resources::Current();
    auto text = resources ? resources->LoadText(kResourcePath) : nullptr;
    if (!text) {
        engine::Log::Warn("DefinitionData", "missing asset " + std::string(kResourcePath));
        return {};
    }
    return FromJsonText(*text);
}

CardSeqTimeData CardSeqTimeData::FromJsonText(std::string_view text) {
    CardSeqTimeData data;
    auto json = JsonWrapper::ToJsonData(text);
    if (!json || !json->is_object()) {
        engine::Log::Error("DefinitionData", std::string(kResourcePath) + " is not a JSON object");
        return data;
    }
    float* fields[] = {&data.cardMoveTime,       &data.cardMoveIntervalTime,       &data.cardOpenTime,
                       &data.cardOpenIntervalTime, &data.cardDeckDeployTime,       &data.cardDeckDeployIntervalTime,
                       &data.cardMoveTrashTime,  &data.cardMoveTrashIntervalTime, &data.undoTimeScale};
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const double value = JsonWrapper::GetDouble(&*json, kKeys[i], *fields[i]);
        if (!JsonWrapper::HasKey(&*json, kKeys[i]) || !std::isfinite(value) || value < 0.0) {
            engine::Log::Warn("DefinitionData", std::string(kResourcePath) + ": no usable " + std::string(kKeys[i]));
            continue;
        }
        *fields[i] = static_cast<float>(value);
    }
    return data;
}

}  // namespace Client::Data
