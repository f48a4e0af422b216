/*
 * Declares the record of one game and the manager that holds such records, each as an abstract
 * interface with one final implementation. The manager works on the implementation directly, since
 * saving and loading a record are not part of its interface. A game's path is CreateGamePlayInfo,
 * SelectCurrGamePlayInfo, updates through the setters, then DestroyGame, after which the record is
 * still there as the previous one. List, map and the two slots share ownership, so a record lives
 * until the last of them lets go.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/data/definition_enums.h"
#include "core/info/date_time.h"
#include "core/info/time_span.h"
#include "table/records/game_info.h"
#include "engine/base/event.h"

namespace Client::Info::Game {

// Values start at 1, so a zero-initialised variable matches none of them; Unknown has to be set
// explicitly.
enum class GameModeType { Unknown = 1, Normal = 2, DailyChallenge = 3 };

// The unnamed parameter serves only to pick the overload for this enum. A new enumerator needs its
// own row here and a larger array size.
inline Data::Definition::EnumEntryList<GameModeType> EnumEntries(GameModeType) {
    static constexpr std::array<std::pair<GameModeType, std::string_view>, 3> kEntries{{
        {GameModeType::Unknown, "Unknown"}, {GameModeType::Normal, "Normal"}, {GameModeType::DailyChallenge, "DailyChallenge"}}};
    return kEntries;
}

// The running numbers of one game and the logic engine's whole-game text it resumes from.
class GamePlayInfo {
public:
    using SpiderSuitType = Data::Definition::SpiderSuitType;

    virtual ~GamePlayInfo() = default;
    virtual engine::Event<GamePlayInfo*>& onUpdateMoveCount() = 0;
    virtual engine::Event<GamePlayInfo*>& onUpdateScore() = 0;
    virtual int uniqueID() const = 0;
    virtual GameModeType gameModeType() const = 0;
    // Two separate clocks: this one has no day limit and is not saved, while playTime is saved and
    // its update reports when a day is reached.
    virtual TimeSpan rawPlayTime() const = 0;
    virtual TimeSpan playTime() const = 0;
    virtual int score() const = 0;
    virtual int moveCount() const = 0;
    virtual int hintCount() const = 0;
    virtual int undoCount() const = 0;
    virtual int seedID() const = 0;
    virtual const std::string& playKey() const = 0;
    virtual SpiderSuitType selectSuitType() const = 0;
    // DateTime::MinValue() stands for no play day; on load, a different value turns the mode into
    // DailyChallenge.
    virtual const DateTime& playDayTime() const = 0;
    virtual const std::string& gamePlayData() const = 0;
    virtual void SetGameModeType(GameModeType type) = 0;
    virtual void UpdateRawPlayTime(double seconds) = 0;
    // True while the counted play time is below one day.
    virtual bool UpdatePlayTime(double seconds) = 0;
    virtual void SetPlayTime(TimeSpan span) = 0;
    // Both raise their event on every call.
    virtual void SetScore(int score) = 0;
    virtual void SetMoveCount(int move_count) = 0;
    // Hint and undo counts raise no event, unlike score and move count.
    virtual void HintCountUp() = 0;
    virtual void UndoCountUp() = 0;
    virtual void SetSeedID(int seed) = 0;
    virtual void SetPlayKey(std::string key) = 0;
    virtual void SetSuitType(SpiderSuitType type) = 0;
    virtual void SetPlayDayTime(const DateTime& time) = 0;
    virtual void SetGamePlayData(std::string data) = 0;
};

class GamePlayInfoImpl final : public GamePlayInfo {
public:
    // The default id 0 is for records about to be filled from JSON; GenerateID gives 1 as its
    // first id in a new game.
    explicit GamePlayInfoImpl(int unique_id = 0) : unique_id_(unique_id) {}

    engine::Event<GamePlayInfo*>& onUpdateMoveCount() override { return on_update_move_count_; }
    engine::Event<GamePlayInfo*>& onUpdateScore() override { return on_update_score_; }
    int uniqueID() const override { return unique_id_; }
    GameModeType gameModeType() const override { return game_mode_type_; }
    TimeSpan rawPlayTime() const override { return raw_play_time_; }
    TimeSpan playTime() const override { return play_time_; }
    int score() const override { return score_; }
    int moveCount() const override { return move_count_; }
    int hintCount() const override { return hint_count_; }
    int undoCount() const override { return undo_count_; }
    int seedID() const override { return seed_id_; }
    const std::string& playKey() const override { return play_key_; }
    SpiderSuitType selectSuitType() const override { return selected_suit_type_; }
    const DateTime& playDayTime() const override { return play_day_time_; }
    const std::string& gamePlayData() const override { return game_play_data_; }
    void SetGameModeType(GameModeType type) override { game_mode_type_ = type; }
    void UpdateRawPlayTime(double seconds) override { raw_play_time_ = raw_play_time_ + TimeSpan::FromSeconds(seconds); }
    bool UpdatePlayTime(double seconds) override;
    void SetPlayTime(TimeSpan span) override { play_time_ = span; }
    void SetScore(int score) override;
    void SetMoveCount(int move_count) override;
    void HintCountUp() override { ++hint_count_; }
    void UndoCountUp() override { ++undo_count_; }
    void SetSeedID(int seed) override { seed_id_ = seed; }
    void SetPlayKey(std::string key) override { play_key_ = std::move(key); }
    void SetSuitType(SpiderSuitType type) override { selected_suit_type_ = type; }
    void SetPlayDayTime(const DateTime& time) override { play_day_time_ = time; }
    void SetGamePlayData(std::string data) override { game_play_data_ = std::move(data); }

    nlohmann::ordered_json SaveToJsonData() const;
    // False only for null or a non-object; unreadable fields still give true and keep their
    // values.
    bool LoadFromJsonData(const nlohmann::json* json);

private:
    int unique_id_ = 0;
    // Not saved; LoadFromJsonData works it out again from play_day_time_.
    GameModeType game_mode_type_ = GameModeType::Unknown;
    TimeSpan raw_play_time_;
    TimeSpan play_time_;
    int score_ = 0;
    int move_count_ = 0;
    int hint_count_ = 0;
    int undo_count_ = 0;
    int seed_id_ = 0;
    std::string play_key_;
    SpiderSuitType selected_suit_type_ = SpiderSuitType::Unknown;
    DateTime play_day_time_ = DateTime::MinValue();
    std::string game_play_data_;
    engine::Event<GamePlayInfo*> on_update_move_count_;
    engine::Event<GamePlayInfo*> on_update_score_;
};

// Lookups return plain pointers whose objects stay owned by the manager, and null when nothing
// matches.
class GamePlayInfoManager {
public:
    virtual ~GamePlayInfoManager() = default;
    virtual engine::Event<GamePlayInfo*>& onCreateGamePlayInfo() = 0;
    virtual engine::Event<GamePlayInfo*>& onDestroyGamePlayInfo() = 0;
    virtual engine::Event<GamePlayInfo*>& onUpdateMoveCount() = 0;
    virtual engine::Event<GamePlayInfo*>& onUpdateScore() = 0;
    virtual int seedID() const = 0;
    virtual std::string playKey() const = 0;
    virtual bool hasCurrGamePlayInfo() const = 0;
    virtual GamePlayInfo* currGamePlayInfo() const = 0;
    virtual GamePlayInfo* prevGamePlayInfo() const = 0;
    virtual GamePlayInfo* lastGamePlayInfo() const = 0;
    virtual int GetCountOfGamePlayInfo() const = 0;
    virtual GamePlayInfo* GetGamePlayInfoByIndex(int index) const = 0;
    virtual GamePlayInfo* GetGamePlayInfoByUniqueID(int unique_id) const = 0;
    // Raises the destroy event for the old current record, if there is one, then the create event
    // for the new one; an id not on record does nothing.
    virtual void SelectCurrGamePlayInfo(int unique_id) = 0;
    // Only adds the record; it becomes current through SelectCurrGamePlayInfo with its uniqueID().
    virtual GamePlayInfo& CreateGamePlayInfo() = 0;
    virtual std::string SavePrevGamePlayInfo() const = 0;
    virtual void LoadPrevGamePlayInfo(std::string_view text) = 0;
};

// Joins the life cycle of a game record with the manager interface; after InitInstance the object
// is reached through the static instance() of its base.
class GamePlayInfoManagerImpl final : public GameInfo<GamePlayInfoManager> {
public:
    GameInfoType gameInfoType() const override { return GameInfoType::GamePlay; }
    void UnInit() override;
    // Needs no layout row, so null is fine. Only the id counter restarts; emptying the records is
    // left to DestroyGame, which the registry calls first when a game exists.
    void CreateGame(const Data::Definition::GameData*) override { id_count_ = 0; }
    void DestroyGame() override;
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    // Replaces the base version, which would run UnInit and lose the records.
    void ResetInfo() override {}

    engine::Event<GamePlayInfo*>& onCreateGamePlayInfo() override { return on_create_; }
    engine::Event<GamePlayInfo*>& onDestroyGamePlayInfo() override { return on_destroy_; }
    engine::Event<GamePlayInfo*>& onUpdateMoveCount() override { return on_update_move_count_; }
    engine::Event<GamePlayInfo*>& onUpdateScore() override { return on_update_score_; }
    // 0 is also the answer without a current record, so ask hasCurrGamePlayInfo() where the
    // difference matters.
    int seedID() const override { return curr_ ? curr_->seedID() : 0; }
    std::string playKey() const override { return curr_ ? curr_->playKey() : std::string(); }
    bool hasCurrGamePlayInfo() const override { return curr_ != nullptr; }
    GamePlayInfo* currGamePlayInfo() const override { return curr_.get(); }
    GamePlayInfo* prevGamePlayInfo() const override { return prev_.get(); }
    // Once DestroyGame has run, this still gives the retired record, because curr_ is empty and
    // prev_ holds it.
    GamePlayInfo* lastGamePlayInfo() const override { return curr_ ? curr_.get() : prev_.get(); }
    int GetCountOfGamePlayInfo() const override { return static_cast<int>(info_list_.size()); }
    GamePlayInfo* GetGamePlayInfoByIndex(int index) const override;
    GamePlayInfo* GetGamePlayInfoByUniqueID(int unique_id) const override;
    void SelectCurrGamePlayInfo(int unique_id) override;
    GamePlayInfo& CreateGamePlayInfo() override;
    std::string SavePrevGamePlayInfo() const override;
    void LoadPrevGamePlayInfo(std::string_view text) override;

    GamePlayInfo* GetGamePlayInfoAtLast() const { return info_list_.empty() ? nullptr : info_list_.back().get(); }
    // Increments before returning: a counter at 0 gives 1, and id_count_ stays the last id handed
    // out.
    int GenerateID() { return ++id_count_; }

private:
    // The current record becomes the previous one; raise says whether onDestroyGamePlayInfo is raised.
    void RetireCurrent(bool raise);
    void Relay(GamePlayInfoImpl& record);
    void StopRelay();

    int id_count_ = 0;
    std::vector<std::shared_ptr<GamePlayInfoImpl>> info_list_;
    // Holds the same objects as info_list_; insertions and clears have to touch both.
    std::unordered_map<int, std::shared_ptr<GamePlayInfoImpl>> info_dict_;
    std::shared_ptr<GamePlayInfoImpl> curr_;
    std::shared_ptr<GamePlayInfoImpl> prev_;
    // Both tokens belong to the record in curr_ and are of use only until StopRelay.
    engine::EventToken relay_move_token_;
    engine::EventToken relay_score_token_;
    engine::Event<GamePlayInfo*> on_create_;
    engine::Event<GamePlayInfo*> on_destroy_;
    engine::Event<GamePlayInfo*> on_update_move_count_;
    engine::Event<GamePlayInfo*> on_update_score_;
};

}  // namespace Client::Info::Game
