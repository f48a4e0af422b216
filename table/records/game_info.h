#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/data/definition_enums.h"

namespace Client::Data::Definition {
class GameData;
}

namespace Client::Info {

enum class GameInfoType { CardAction = 0, GamePlay = 1 };

inline Data::Definition::EnumEntryList<GameInfoType> EnumEntries(GameInfoType) {
    static constexpr std::array<std::pair<GameInfoType, std::string_view>, 2> kEntries{{
        {GameInfoType::CardAction, "CardAction"}, {GameInfoType::GamePlay, "GamePlay"}}};
    return kEntries;
}

template <class TInterface = void>
class GameInfo;

// Base of the records saved with the game in progress.
template <>
class GameInfo<void> {
public:
    using SavedJson = nlohmann::ordered_json;
    using LoadedJson = nlohmann::json;

    virtual ~GameInfo() = default;
    virtual GameInfoType gameInfoType() const = 0;
    virtual void InitInstance() = 0;
    virtual void UnInitInstance() = 0;
    virtual void Init() {}
    virtual void UnInit() {}
    // Starts a new game of that layout row (none when the layout has no row).
    virtual void CreateGame(const Data::Definition::GameData* game_data) = 0;
    virtual void DestroyGame() = 0;
    virtual std::optional<SavedJson> SaveToJsonData() const = 0;
    // False when there is nothing to load from; the registry then starts this record afresh.
    virtual bool LoadFromJsonData(const LoadedJson* json) = 0;
    virtual void ResetInfo() {
        UnInit();
        Init();
    }
};

template <class TInterface>
class GameInfo : public GameInfo<void>, public TInterface {
public:
    static TInterface* instance() { return instance_; }
    static bool IsInvalid() { return instance_ == nullptr; }

    void InitInstance() override { instance_ = this; }
    void UnInitInstance() override {
        if (instance_ == this) instance_ = nullptr;
    }
    ~GameInfo() override { UnInitInstance(); }

private:
    static inline TInterface* instance_ = nullptr;
};

}  // namespace Client::Info
