#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "table/records/game_info.h"

namespace Client::Data::Definition {
enum class GameType;
}

namespace Client::Info {

// Registry of the game-in-progress records (move history, play records) and the game-in-progress text.
// The single instance registers itself on construction.
class GameInfoManager {
public:
    using Factory = std::function<std::unique_ptr<GameInfo<>>()>;

    GameInfoManager();
    ~GameInfoManager();
    GameInfoManager(const GameInfoManager&) = delete;
    GameInfoManager& operator=(const GameInfoManager&) = delete;

    static GameInfoManager* instance() { return instance_; }
    static const std::map<GameInfoType, Factory>& Registry();

    // Does nothing until the definition tables are loaded.
    void Init();
    void UnInit();
    void ReInit();
    void CreateGame(int game_id);
    void DestoryGame();
    std::string SaveToJsonText() const;
    // Refused (false) for an empty or unreadable text, or while a game exists.
    bool LoadFromJsonText(std::string_view text);

    template <class T>
    T* GetGameInfoByGameInfoType(GameInfoType type) const {
        auto it = info_dict_.find(type);
        return it == info_dict_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    bool isInited() const { return inited_; }
    bool isCreated() const { return created_; }
    bool isNewGame() const { return new_game_; }
    int gameID() const { return game_id_; }
    const Data::Definition::GameData* gameData() const;
    Data::Definition::GameType gameType() const;

private:
    static inline GameInfoManager* instance_ = nullptr;

    int game_id_ = 0;
    bool inited_ = false;
    bool created_ = false;
    bool new_game_ = false;
    std::vector<std::unique_ptr<GameInfo<>>> info_list_;
    std::map<GameInfoType, GameInfo<>*> info_dict_;
    mutable const Data::Definition::GameData* game_data_ = nullptr;
};

}  // namespace Client::Info
