#pragma once

#include <memory>
#include <vector>

#include "table/records/card_action_info.h"
#include "table/records/game_info.h"

namespace Client::Info::Game {

// The move history. The stack names are the reverse of their use: performed actions sit on redo_list_
// (saved as "redo_list") and undo pops from it; undone actions sit on undo_list_.
class CardActionInfoManager {
public:
    virtual ~CardActionInfoManager() = default;
    virtual bool IsUndoable() const = 0;
    virtual bool IsRedoable() const = 0;
    // Both give none when their stack is empty or its top is an empty entry.
    virtual CardActionInfo* PopUndoCardActionInfoAtLast() = 0;
    virtual CardActionInfo* PopRedoCardActionInfoAtLast() = 0;
    virtual void Clear() = 0;

    // A new record of the current game type's variant, pushed as performed; none when the type has no
    // such variant or the record is not a T.
    template <class T>
    T* CreateMoveCardActionInfo() {
        return dynamic_cast<T*>(PushNew(CardActionType::MoveCard));
    }
    template <class T>
    T* CreateOpenDeckCardActionInfo() {
        return dynamic_cast<T*>(PushNew(CardActionType::OpenDeck));
    }

protected:
    virtual CardActionInfo* PushNew(CardActionType type) = 0;
};

class CardActionInfoManagerImpl final : public GameInfo<CardActionInfoManager> {
public:
    using GameType = Data::Definition::GameType;

    GameInfoType gameInfoType() const override { return GameInfoType::CardAction; }
    void UnInit() override;
    void CreateGame(const Data::Definition::GameData* game_data) override;
    void DestroyGame() override { Clear(); }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;

    bool IsUndoable() const override { return !redo_list_.empty(); }
    bool IsRedoable() const override { return !undo_list_.empty(); }
    CardActionInfo* PopUndoCardActionInfoAtLast() override { return Move(undo_list_, redo_list_); }
    CardActionInfo* PopRedoCardActionInfoAtLast() override { return Move(redo_list_, undo_list_); }
    void Clear() override;

    int GenrateID() { return ++id_count_; }
    GameType gameType() const { return game_type_; }
    size_t undoCount() const { return undo_list_.size(); }
    size_t redoCount() const { return redo_list_.size(); }

protected:
    CardActionInfo* PushNew(CardActionType type) override;

private:
    using Stack = std::vector<std::unique_ptr<CardActionInfoImpl>>;  // top is back()

    std::unique_ptr<CardActionInfoImpl> MakeVariant(CardActionType type, int unique_id) const;
    static CardActionInfo* Move(Stack& from, Stack& to);
    void LoadStack(const LoadedJson& json, const char* key, Stack& stack);
    static SavedJson SaveStack(const Stack& stack);

    int id_count_ = 0;
    GameType game_type_ = GameType::Spider;
    Stack undo_list_;
    Stack redo_list_;
};

}  // namespace Client::Info::Game
