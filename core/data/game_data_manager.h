/*
 * Serves the game definitions, which tie a game id to a game type and to the ids of its slot
 * groups. Callers see the abstract manager and the read-only row; the Impl classes parse the
 * columns and own the rows. The group ids are plain numbers here, and nothing in these classes
 * checks that they refer to existing groups.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

// Filled once by the derived constructor and read-only to callers from then on.
class GameData {
public:
    int gameID() const { return game_id_; }
    GameType gameType() const { return game_type_; }
    int deckSlotGroupID() const { return deck_slot_group_id_; }
    int playSlotGroupID() const { return play_slot_group_id_; }
    int trashSlotGroupID() const { return trash_slot_group_id_; }
    int freeSlotGroupID() const { return free_slot_group_id_; }
    int slotID() const { return slot_id_; }

protected:
    int game_id_ = 0;
    // Starts as value 0, which is Spider.
    GameType game_type_ = GameType{};
    int deck_slot_group_id_ = 0;
    int play_slot_group_id_ = 0;
    int trash_slot_group_id_ = 0;
    int free_slot_group_id_ = 0;
    int slot_id_ = 0;
};

class GameDataImpl final : public GameData {
public:
    // One column per field; a name changed here must also change in the constructor, which reads
    // cells by the same strings.
    static constexpr std::array<std::string_view, 7> kAttributes{
        "game_id", "game_type", "deck_slot_group_id", "play_slot_group_id", "trash_slot_group_id", "free_slot_group_id", "slot_id"};
    explicit GameDataImpl(const DefinitionRowReader& row);
};

class GameDataManager {
public:
    virtual ~GameDataManager() = default;
    virtual int GetCountOfGameData() const = 0;
    // Null outside 0 to count - 1.
    virtual const GameData* GetGameDataByIndex(int index) const = 0;
    // Null when no row has the id, so check the result before use.
    virtual const GameData* GetGameDataByGameID(int game_id) const = 0;
};

class GameDataManagerImpl final : public DefinitionData<GameDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::Game; }
    std::span<const std::string_view> attributeNames() const override { return GameDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfGameData() const override { return rows_.count(); }
    const GameData* GetGameDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const GameData* GetGameDataByGameID(int game_id) const override { return rows_.ByKey(game_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Owns the rows; the getters hand out borrowed pointers into it.
    DefinitionRowList<GameDataImpl> rows_;
};

}  // namespace Client::Data::Definition
