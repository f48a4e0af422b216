#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/slot_info.h"

namespace PJ::Logic {

// An ordered group of piles of one kind; a pile's index is its "Order".
class SlotList {
public:
    using Card = Data::DataCard;

    SlotList(SLOT_KIND kind, const char* key) : kind_(kind), key_(key) {}
    virtual ~SlotList() = default;
    SlotList(const SlotList&) = default;
    SlotList& operator=(const SlotList&) = default;

    SLOT_KIND Kind() const { return kind_; }
    const char* Key() const { return key_; }

    // `max_slots` new empty piles, each with a new id.
    void Init(int max_slots, SequenceID& ids);
    // Piles rebuilt from a pile array, keeping stored ids.
    void Init(const nlohmann::json& jData, SequenceID& ids);

    std::vector<SlotInfo>& Slots() { return m_slots; }
    const std::vector<SlotInfo>& Slots() const { return m_slots; }
    int Count() const { return static_cast<int>(m_slots.size()); }
    SlotInfo& operator[](int index) { return m_slots[static_cast<size_t>(index)]; }
    const SlotInfo& operator[](int index) const { return m_slots[static_cast<size_t>(index)]; }
    int CardCount() const;
    bool HasCardBack() const;
    int AddCard(int index, const Card& card);
    int AddFrontCard(int index, const Card& card);
    int AddCards(int index, const std::vector<Card>& cards);
    void AddCards(const std::vector<Card>& cards);
    SlotInfo* Find(int slot_id);
    const SlotInfo* Find(int slot_id) const;
    int IndexOf(int slot_id) const;  // -1 when absent
    int EmptyCardSlot() const;
    // Index of the first empty pile, or -1.
    int FirstEmpty() const;
    int HasCardSlot() const;
    void SwapSlot(SlotInfo& a, SlotInfo& b);
    void SwapSlot(int a, int b);
    int MaxNumberLastCard() const;
    int MinNumberLastCard() const;

    // Writes the pile array under this group's key.
    void DataHash(nlohmann::json& table) const;
    nlohmann::json PileArray() const;

    std::vector<SlotInfo> m_slots;
    int m_max_slots = 0;

private:
    SLOT_KIND kind_;
    const char* key_;
};

}  // namespace PJ::Logic
