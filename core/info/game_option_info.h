/*
 * Gives option records of different kinds one common face for setup, saving and loading, and
 * publishes each one under its own interface. An owner works on them through GameOptionInfo<>, the
 * base without an interface, while users reach a record by the static instance() of its interface.
 * That pointer is null until InitInstance and again after UnInitInstance.
 */
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/data/definition_enums.h"

namespace Client::Info {

// The value 4 is unassigned. The names in EnumEntries serve as keys in the saved options text, so
// renaming one orphans its saved record.
enum class GameOptionType { Base = 0, Suit = 1, AutoMove = 2, Localization = 3, Spider = 5, FreeCell = 6, Klondike = 7 };

inline Data::Definition::EnumEntryList<GameOptionType> EnumEntries(GameOptionType) {
    using G = GameOptionType;
    static constexpr std::array<std::pair<G, std::string_view>, 7> kEntries{{
        {G::Base, "Base"}, {G::Suit, "Suit"}, {G::AutoMove, "AutoMove"}, {G::Localization, "Localization"},
        {G::Spider, "Spider"}, {G::FreeCell, "FreeCell"}, {G::Klondike, "Klondike"}}};
    return kEntries;
}

template <class TInterface = void>
class GameOptionInfo;

// Base of every option record.
template <>
class GameOptionInfo<void> {
public:
    using SavedJson = nlohmann::ordered_json;
    using LoadedJson = nlohmann::json;

    virtual ~GameOptionInfo() = default;
    virtual GameOptionType gameOptionType() const = 0;
    virtual void InitInstance() = 0;
    virtual void UnInitInstance() = 0;
    virtual void Init() {}
    virtual void UnInit() {}
    virtual std::optional<SavedJson> SaveToJsonData() const = 0;
    // False when given none; otherwise reads each key present, keeping the current value for the others.
    virtual bool LoadFromJsonData(const LoadedJson* json) = 0;
    // Sets the defaults without raising events.
    virtual void DefaultSetting() {}
};

template <class TInterface>
class GameOptionInfo : public GameOptionInfo<void>, public TInterface {
public:
    static TInterface* instance() { return instance_; }
    static bool IsInvalid() { return instance_ == nullptr; }

    void InitInstance() override { instance_ = this; }
    void UnInitInstance() override {
        // A record that has since been replaced by another must not clear the newer one's pointer.
        if (instance_ == this) instance_ = nullptr;
    }
    ~GameOptionInfo() override { UnInitInstance(); }

private:
    // One pointer for each TInterface, since every instantiation has its own static. It does not
    // own the record.
    static inline TInterface* instance_ = nullptr;
};

}  // namespace Client::Info
