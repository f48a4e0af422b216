/*
 * Fills one card from its JSON object; the keys are independent, so a missing one leaves only its
 * own field unchanged.
 */
#include "rule/protocol/card_data.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol {

void CardData::LoadFromJsonData(const nlohmann::json* jdata) {
    AckReader::ReadInt(jdata, "CardKind", cardKind);
    AckReader::ReadBool(jdata, "CardFront", cardFront);
    AckReader::ReadInt(jdata, "CardNo", cardNumber);
    AckReader::ReadInt(jdata, "CardID", cardUID);
}

}  // namespace Client::Rule::Protocol
