#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/data/definition_enums.h"

namespace pugi {
class xml_node;
}

namespace Client::Data {

enum class DefinitionDataKindType {
    Unknown = -1, Avatar = 0, Card, CardFrontSkin, CardBackSkin, GameBgSkin, CardAnimation, Slot, SlotGroup,
    Stage, Game, TierLevel, Quest, Achievement, LevelChallenge, DailyChallenge, Ranking, SpiderLevel, Max
};

inline Definition::EnumEntryList<DefinitionDataKindType> EnumEntries(DefinitionDataKindType) {
    using K = DefinitionDataKindType;
    static constexpr std::array<std::pair<K, std::string_view>, 19> kEntries{{
        {K::Unknown, "Unknown"}, {K::Avatar, "Avatar"}, {K::Card, "Card"}, {K::CardFrontSkin, "CardFrontSkin"},
        {K::CardBackSkin, "CardBackSkin"}, {K::GameBgSkin, "GameBgSkin"}, {K::CardAnimation, "CardAnimation"},
        {K::Slot, "Slot"}, {K::SlotGroup, "SlotGroup"}, {K::Stage, "Stage"}, {K::Game, "Game"},
        {K::TierLevel, "TierLevel"}, {K::Quest, "Quest"}, {K::Achievement, "Achievement"},
        {K::LevelChallenge, "LevelChallenge"}, {K::DailyChallenge, "DailyChallenge"}, {K::Ranking, "Ranking"},
        {K::SpiderLevel, "SpiderLevel"}, {K::Max, "Max"}}};
    return kEntries;
}

// One row element of a table text; values come from attributes only.
class DefinitionRowReader {
public:
    explicit DefinitionRowReader(const pugi::xml_node& node) : node_(node) {}
    // The attribute's text; empty when the row leaves it out.
    std::string_view Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    std::string GetString(std::string_view name) const { return std::string(Get(name)); }
    template <class E>
    E GetEnum(std::string_view name) const;

private:
    const pugi::xml_node& node_;
};

template <class T = void>
class DefinitionData;

// Base of every definition table.
template <>
class DefinitionData<void> {
public:
    virtual ~DefinitionData() = default;
    virtual void Init() = 0;
    virtual void UnInit() = 0;
    virtual void Load() = 0;
    virtual DefinitionDataKindType type() const = 0;
    // The attributes a row of this table may carry.
    virtual std::span<const std::string_view> attributeNames() const = 0;
    // Rows in file order (for a grouped table, all rows of all groups).
    virtual int GetCountOfRows() const = 0;

protected:
    virtual void ParseItem(const DefinitionRowReader& row) = 0;
    // Runs ParseItem for every row of this table's text.
    void LoadRows();
    // Logs a repeated key of this table.
    void LogDuplicate(std::string_view key_name, std::string_view key) const;
};

// A table that is also the single published instance of its query interface T.
template <class T>
class DefinitionData : public DefinitionData<void>, public T {
public:
    static T* instance() { return instance_; }
    static bool IsInvalid() { return instance_ == nullptr; }

    void Init() override { instance_ = this; }
    void UnInit() override {
        if (instance_ == this) instance_ = nullptr;
    }
    void Load() override { LoadRows(); }

    ~DefinitionData() override { UnInit(); }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace Client::Data

#include "core/base/extend_method.h"

namespace Client::Data {

template <class E>
E DefinitionRowReader::GetEnum(std::string_view name) const {
    return ExtendMethod::ToEnum<E>(Get(name));
}

}  // namespace Client::Data
