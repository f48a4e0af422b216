/*
 * Reads the clear flag; without a usable "Success" a fresh record stays at 0, which is not
 * cleared.
 */
#include "rule/protocol/game_clear_data.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol {

void GameClearData::LoadFromJsonData(const nlohmann::json* jdata) {
    AckReader::ReadInt(jdata, "Success", success);
}

}  // namespace Client::Rule::Protocol
