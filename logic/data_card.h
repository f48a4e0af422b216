#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "logic/enums.h"

namespace PJ {
class SequenceID;
}

namespace PJ::Data {

// One card of the logic engine: suit, rank 1..13, face and id.
class DataCard {
public:
    DataCard() = default;
    DataCard(CARD_KIND kind, int no, int id) : m_card_kind(kind), m_card_no(no), m_id(id) {}

    // Face down; the id is `seq` when positive, else the next id of the counter.
    static DataCard Create(CARD_KIND kind, int no, int seq, SequenceID& ids);
    // From a card object; "CardID" 0 or missing draws a new id, "CardFront" applies only when present.
    static DataCard Create(const nlohmann::json& json, SequenceID& ids);

    nlohmann::json DataHash() const;
    // Suit sign and rank, "♥10"; empty for a suit that is not dealt.
    std::string Info() const;

    bool m_isCardFront = false;
    int m_card_set = 0;
    CARD_KIND m_card_kind = CARD_KIND::SPADE;
    int m_card_no = 1;
    int m_id = 0;

    bool SameKind(const DataCard& other) const { return m_card_kind == other.m_card_kind; }
    bool operator==(const DataCard&) const = default;
};

}  // namespace PJ::Data
