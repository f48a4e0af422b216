/*
 * Builds one pile from JSON, pairing each card with its place and sorting by that place. The list
 * is assembled aside and stored only when complete, so a "Cards" value that is missing or no array
 * leaves the old list.
 */
#include "rule/protocol/slot_data.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol {

void SlotData::LoadFromJsonData(const nlohmann::json* jdata) {
    if (const nlohmann::json* cards = AckReader::Find(jdata, "Cards"); cards != nullptr) {
        if (cards->is_array()) {
            std::vector<std::pair<CardData, int>> list;
            list.reserve(cards->size());
            int position = 0;
            for (const nlohmann::json& element : *cards) {
                // An element that is no object is still kept, as a default card at its array
                // position.
                const nlohmann::json* object = element.is_object() ? &element : nullptr;
                CardData card;
                card.LoadFromJsonData(AckReader::Find(object, "Card"));
                // Preset before the read below, so an "Order" of the wrong kind also falls back to
                // the position.
                int order = position;
                if (AckReader::Find(object, "Order") == nullptr) {
                    engine::Log::Error("Protocol", "pile " + std::to_string(slotUID) + ": a card without \"Order\" at " +
                                                       std::to_string(position) + "; kept there");
                }
                AckReader::ReadInt(object, "Order", order);
                list.emplace_back(card, order);
                ++position;
            }
            // Stability settles ties: orders 1, none, 0 become 1, 1, 0, so the third card goes
            // first, then the first, then the second.
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
            cardDataList = std::move(list);
        } else {
            engine::Log::Error("Protocol", "answer key \"Cards\" is not an array; field kept");
        }
    }
    AckReader::ReadInt(jdata, "SlotID", slotUID);
}

}  // namespace Client::Rule::Protocol
