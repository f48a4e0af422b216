/*
 * Creates cards from plain values or JSON and turns them back into JSON or short text. DataHash
 * writes the same four keys that the JSON Create reads, so suit, rank, face and a positive id
 * survive a round trip. m_card_set is not among them and comes back as 0.
 */
#include "logic/data_card.h"

#include "core/util/json_wrapper.h"
#include "logic/sequence_id.h"

namespace PJ::Data {

DataCard DataCard::Create(CARD_KIND kind, int no, int seq, SequenceID& ids) {
    return DataCard(kind, no, seq > 0 ? seq : ids.ID());
}

DataCard DataCard::Create(const nlohmann::json& json, SequenceID& ids) {
    // The default 0 is what makes the other Create draw a new id; a negative id does the same.
    const int id = JsonWrapper::GetInt(json, "CardID", 0);
    DataCard card = Create(static_cast<CARD_KIND>(JsonWrapper::GetInt(json, "CardKind", 0)),
                           JsonWrapper::GetInt(json, "CardNo", 0), id, ids);
    if (JsonWrapper::HasKey(json, "CardFront")) card.m_isCardFront = JsonWrapper::GetBoolean(json, "CardFront", false);
    return card;
}

nlohmann::json DataCard::DataHash() const {
    nlohmann::json j = nlohmann::json::object();
    j["CardFront"] = m_isCardFront;
    j["CardID"] = m_id;
    j["CardKind"] = static_cast<int>(m_card_kind);
    j["CardNo"] = m_card_no;
    return j;
}

std::string DataCard::Info() const {
    const char* sign = nullptr;
    switch (m_card_kind) {
        case CARD_KIND::SPADE: sign = "\xE2\x99\xA0"; break;    // ♠
        case CARD_KIND::DIAMOND: sign = "\xE2\x99\xA6"; break;  // ♦
        case CARD_KIND::HEART: sign = "\xE2\x99\xA5"; break;    // ♥
        case CARD_KIND::CLOVER: sign = "\xE2\x99\xA3"; break;   // ♣
        // Returning here keeps the null sign out of the concatenation below.
        default: return "";
    }
    return sign + std::to_string(m_card_no);
}

}  // namespace PJ::Data
