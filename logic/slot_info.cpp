/*
 * Converts a pile to and from JSON. Array position alone decides the card order on loading; the
 * "Order" values that DataHash writes are not read back here.
 */
#include "logic/slot_info.h"

#include "core/util/json_wrapper.h"

namespace PJ::Logic {

SlotInfo::SlotInfo(int id, SLOT_KIND kind, const nlohmann::json& cards, SequenceID& ids) : m_id(id), m_kind(kind) {
    if (!cards.is_array()) return;
    m_Cards.m_data.reserve(cards.size());
    for (const nlohmann::json& e : cards) {
        const nlohmann::json* card = JsonWrapper::GetObject(e, "Card");
        // An element without a "Card" object still yields a card, made from an empty object, so
        // the pile keeps one card per element.
        m_Cards.Add(Card::Create(card ? *card : nlohmann::json::object(), ids));
    }
}

nlohmann::json SlotInfo::DataHash(int order) const {
    nlohmann::json cards = nlohmann::json::array();
    int i = 0;
    for (const Card& c : m_Cards.m_data) {
        nlohmann::json e = nlohmann::json::object();
        e["Card"] = c.DataHash();
        e["Order"] = i++;
        cards.push_back(std::move(e));
    }
    nlohmann::json pile = nlohmann::json::object();
    pile["Cards"] = std::move(cards);
    pile["Order"] = order;
    pile["SlotID"] = m_id;
    return pile;
}

}  // namespace PJ::Logic
