/*
 * Reads one turned card and its column; a present "Card" replaces the whole card, not single
 * fields.
 */
#include "rule/protocol/open_card_data.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol {

void OpenCardData::LoadFromJsonData(const nlohmann::json* jdata) {
    AckReader::ReadObject(jdata, "Card", cardData);
    AckReader::ReadInt(jdata, "PlaySlotID", playSlotUID);
}

}  // namespace Client::Rule::Protocol
