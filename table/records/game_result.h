/*
 * Describes the outcome of one won deal and the manager that holds such outcomes. A result
 * computes no figures itself: after CreateGameResult they are filled in through the setters, and
 * the result is later fetched by id or index. The manager is reached through a single static
 * instance and owns the objects. UnInit clears them, as does an Init on a manager already started,
 * and MoveFrame acts only between the two.
 */
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/info/date_time.h"
#include "core/info/time_span.h"
#include "core/info/daily_challenge_trophy_type.h"
#include "table/records/game_play_info.h"

namespace Client::Object {

// The figures of one won deal, kept until the result screens close; never saved.
class GameResult {
public:
    using GameModeType = Info::Game::GameModeType;
    using TrophyType = Info::User::DailyChallengeTrophyType;

    virtual ~GameResult() = default;
    virtual int uniqueID() const = 0;
    virtual GameModeType gameModeType() const = 0;
    // The isNew flags are stored as given; they are not worked out by comparing with score() or
    // bestPlayTime().
    virtual bool isNewScore() const = 0;
    virtual bool isNewPlayTime() const = 0;
    virtual bool isNewMoveCount() const = 0;
    virtual int score() const = 0;
    virtual Info::TimeSpan playTime() const = 0;
    virtual Info::TimeSpan bestPlayTime() const = 0;
    virtual int moveCount() const = 0;
    virtual bool isNewPlayGame() const = 0;
    virtual TrophyType gainTrophy() const = 0;
    virtual const Info::DateTime& clearDayTime() const = 0;
    virtual void SetGameModeType(GameModeType type) = 0;
    virtual void SetNewSocre(bool value) = 0;
    virtual void SetNewPlayTime(bool value) = 0;
    virtual void SetNewMoveCount(bool value) = 0;
    virtual void SetScore(int value) = 0;
    virtual void SetPlayTime(Info::TimeSpan value) = 0;
    virtual void SetBestPlayTime(Info::TimeSpan value) = 0;
    virtual void SetMoveCount(int value) = 0;
    virtual void SetNewPlayGame(bool value) = 0;
    virtual void SetGainTrophy(TrophyType value) = 0;
    // Keeps only the day: midnight of the given date.
    virtual void SetClearDayTime(const Info::DateTime& value) = 0;
};

class GameResultImpl final : public GameResult {
public:
    explicit GameResultImpl(int unique_id) : unique_id_(unique_id) {}

    int uniqueID() const override { return unique_id_; }
    GameModeType gameModeType() const override { return game_mode_type_; }
    bool isNewScore() const override { return new_score_; }
    bool isNewPlayTime() const override { return new_play_time_; }
    bool isNewMoveCount() const override { return new_move_count_; }
    int score() const override { return score_; }
    Info::TimeSpan playTime() const override { return play_time_; }
    Info::TimeSpan bestPlayTime() const override { return best_play_time_; }
    int moveCount() const override { return move_count_; }
    bool isNewPlayGame() const override { return new_play_game_; }
    TrophyType gainTrophy() const override { return gain_trophy_; }
    const Info::DateTime& clearDayTime() const override { return clear_day_time_; }
    void SetGameModeType(GameModeType type) override { game_mode_type_ = type; }
    void SetNewSocre(bool value) override { new_score_ = value; }
    void SetNewPlayTime(bool value) override { new_play_time_ = value; }
    void SetNewMoveCount(bool value) override { new_move_count_ = value; }
    void SetScore(int value) override { score_ = value; }
    void SetPlayTime(Info::TimeSpan value) override { play_time_ = value; }
    void SetBestPlayTime(Info::TimeSpan value) override { best_play_time_ = value; }
    void SetMoveCount(int value) override { move_count_ = value; }
    void SetNewPlayGame(bool value) override { new_play_game_ = value; }
    void SetGainTrophy(TrophyType value) override { gain_trophy_ = value; }
    // Date() cuts the time of day, so two wins on the same day hold equal values: 18:40 and 09:15
    // both become 00:00.
    void SetClearDayTime(const Info::DateTime& value) override { clear_day_time_ = value.Date(); }

    void Init() {}
    void UnInit() {}
    // Called for each held result by GameResultManager::MoveFrame through the concrete type;
    // GameResult does not offer it.
    void MoveFrame() {}

private:
    // Has no default, so it comes from the constructor; there is no setter, which keeps it equal
    // to the key in result_dict_.
    int unique_id_;
    GameModeType game_mode_type_ = GameModeType::Unknown;
    bool new_score_ = false;
    bool new_play_time_ = false;
    bool new_move_count_ = false;
    int score_ = 0;
    Info::TimeSpan play_time_;
    Info::TimeSpan best_play_time_;
    int move_count_ = 0;
    bool new_play_game_ = false;
    TrophyType gain_trophy_ = TrophyType::None;
    // MinValue() marks that no clear day has been set.
    Info::DateTime clear_day_time_ = Info::DateTime::MinValue();
};

// Results of the current deal by unique id; ids keep rising for the whole run.
class GameResultManager {
public:
    GameResultManager();
    ~GameResultManager();
    GameResultManager(const GameResultManager&) = delete;
    GameResultManager& operator=(const GameResultManager&) = delete;

    // Null before the first manager is built and again once that one is destroyed.
    static GameResultManager* instance() { return instance_; }

    void Init();
    void UnInit();
    void MoveFrame();
    // The reference stays good until this result is destroyed, however many others are added,
    // because the vector holds pointers and not the objects.
    GameResult& CreateGameResult();
    // Neither UnInit nor DestroyGameResultAll resets the counter, so an old id finds nothing
    // instead of a newer result.
    int GenerateID() { return ++id_count_; }
    void DestoryGameResult(int unique_id);
    void DestroyGameResultAll();
    int GetCountOfGameResult() const { return static_cast<int>(result_list_.size()); }
    // Null when out of range. Removing a result shifts the later ones down, so an index is not a
    // lasting handle; keep the id instead.
    GameResult* GetGameResultByIndex(int index) const;
    GameResult* GetGameResultByUniqueID(int unique_id) const;
    bool isInited() const { return inited_; }

private:
    static inline GameResultManager* instance_ = nullptr;

    bool inited_ = false;
    int id_count_ = 0;
    std::vector<std::unique_ptr<GameResultImpl>> result_list_;
    // Borrowed pointers to the objects in result_list_; an entry must be removed together with its
    // owner.
    std::unordered_map<int, GameResultImpl*> result_dict_;
};

}  // namespace Client::Object
