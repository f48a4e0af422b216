#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "logic/data_stage_info.h"
#include "logic/game_spider.h"

namespace PJ::Base {
class LogSink;
}

namespace PJ::Logic {

// Grades new seeds into a stage's ten graded lists by how often the auto player wins them.
// Seeds are accepted strictly in seed order, so a run with several worker threads fills the lists
// exactly as a single-threaded one would.
class SeedGrader {
public:
    using ResultInfo = GameSpider::ResultInfo;
    // One simulated try of `seed` (try number k from 1); true when won. Fills the record's card
    // text and, on a win, its move count.
    using TryFn = std::function<bool(int seed, int k, ResultInfo& record)>;
    // Makes one worker's try function; each worker owns its own engine.
    using WorkerFactory = std::function<TryFn()>;

    struct Options {
        int count = 0;          // seeds to accept; a positive multiple of 10
        int tot_try = 100;      // tries per seed
        int64_t seed_init = 1;  // first seed
        int64_t max_seeds = 0;  // seeds to try at most; 0 = no bound
        double max_seconds = 0; // wall time at most; 0 = no bound
        int threads = 1;
        // Set (from a signal handler, say) to end the run early with what was accepted.
        const std::atomic<bool>* stop = nullptr;
    };

    // One seed's tries: the record, and whether each try was won, in order.
    struct Tried {
        ResultInfo record;
        std::vector<bool> wins;
    };

    enum class Outcome { Complete, Incomplete, Refused };

    SeedGrader(const Options& options, Data::DataStageInfo& info, Base::LogSink* log = nullptr);

    Outcome Run(const WorkerFactory& workers, const std::function<void(int)>& onProgress);

    // List number 1..10 for a win count, 0 when dropped.
    static int Band(int wins);
    // Plays a seed; stops early once it can no longer reach `threshold` wins (0: never).
    static ResultInfo TrySeed(int seed, int tot_try, int threshold, const TryFn& play);
    static Tried TrySeedTries(int seed, int tot_try, int threshold, const TryFn& play);
    // Cuts the tries back to where the early stop of `threshold` ends them, recounting wins and
    // losses. A worker that played with an older, lower threshold played on longer; settled, its
    // seed counts as a single-threaded run counts it. Returns how many tries were dropped.
    static int Settle(Tried& tried, int tot_try, int threshold);

    int Cap() const { return options_.count / 10; }
    // The early-stop win count for the lists as they are now; 0 while every seed gets all tries.
    int Threshold() const;
    bool Done() const { return static_cast<int>(results_.size()) >= options_.count; }
    // Grades one tried seed; true when it was added.
    bool Offer(ResultInfo record, const std::function<void(int)>& onProgress);

    std::vector<ResultInfo>& Results() { return results_; }
    int64_t SeedsTried() const { return tried_; }
    // Games of the tried seeds, as a single-threaded run plays them; the same for any thread count.
    int64_t Games() const { return games_; }
    // Games the worker threads played beyond those: seeds tried ahead of the run's end, and tries
    // past an early stop they did not know of yet. Zero with one thread; varies with timing.
    int64_t GamesAhead() const { return games_ahead_; }
    bool Stopped() const { return stopped_; }
    // Tried seeds per list number (index 0: no win), whether or not the list had room. A seed cut
    // short by the early stop counts with the wins it reached.
    const std::array<int64_t, 11>& SeedsPerBand() const { return per_band_; }
    // The most wins any tried seed reached, and that seed.
    int BestWins() const { return best_wins_; }
    int BestSeed() const { return best_seed_; }

private:
    Outcome RunSequential(const TryFn& play, const std::function<void(int)>& onProgress);
    Outcome RunParallel(const WorkerFactory& workers, const std::function<void(int)>& onProgress);

    Options options_;
    Data::DataStageInfo& info_;
    Base::LogSink* log_;
    std::vector<ResultInfo> results_;
    bool StopRequested() const { return options_.stop != nullptr && options_.stop->load(); }
    // Settles a tried seed against the current threshold, counts its games and offers it.
    void Accept(Tried tried, const std::function<void(int)>& onProgress);

    int64_t tried_ = 0;
    int64_t games_ = 0;
    int64_t games_ahead_ = 0;
    bool stopped_ = false;
    std::array<int64_t, 11> per_band_{};
    int best_wins_ = 0;
    int best_seed_ = 0;
};

}  // namespace PJ::Logic
