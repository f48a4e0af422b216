#include "logic/slot_play.h"

namespace PJ::Logic {

int SlotPlay::OpenCard(nlohmann::json& table) {
    nlohmann::json opened = nlohmann::json::array();
    for (SlotInfo& s : m_slots) {
        Card* top = s.Last();
        if (top == nullptr || top->m_isCardFront) continue;
        top->m_isCardFront = true;
        nlohmann::json e = nlohmann::json::object();
        e["Card"] = top->DataHash();
        e["PlaySlotID"] = s.ID();
        opened.push_back(std::move(e));
    }
    const int n = static_cast<int>(opened.size());
    table["OpenCard"] = std::move(opened);
    return n;
}

std::vector<SlotPlay::Card> SlotPlay::RemoveLastCard() {
    std::vector<Card> out;
    for (const SlotInfo& s : m_slots) {
        if (s.Empty()) return out;
    }
    for (SlotInfo& s : m_slots) {
        out.push_back(*s.Last());
        s.m_Cards.m_data.pop_back();
    }
    return out;
}

}  // namespace PJ::Logic
