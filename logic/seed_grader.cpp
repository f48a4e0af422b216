/*
 * Plays each seed repeatedly and files it by its wins into one of ten lists until enough seeds are
 * accepted. Run picks a sequential or a threaded loop, and both pass the tries from TrySeedTries
 * to Accept, which settles, counts and offers them. As lists fill, Threshold lets weak seeds stop
 * early. In the threaded loop the lists and totals are changed by the caller's thread alone, while
 * workers share the seed counters, the finished results and the threshold under one mutex.
 */
#include "logic/seed_grader.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "logic/log_sink.h"

namespace PJ::Logic {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

SeedGrader::SeedGrader(const Options& options, Data::DataStageInfo& info, Base::LogSink* log)
    : options_(options), info_(info), log_(log) {}

// Lower list numbers mean more wins: 1 to 10 wins give list 10 and 91 to 100 give list 1. For 55
// wins the sum is 10 - 54 / 10 = 5.
int SeedGrader::Band(int wins) {
    if (wins <= 0) return 0;
    if (wins > 100) wins = 100;
    return 10 - (wins - 1) / 10;
}

int SeedGrader::Threshold() const {
    const size_t cap = static_cast<size_t>(Cap());
    // List 10 takes a seed with a single win, so while it has room no seed can be ruled out early.
    if (info_.key_seed(10).size() < cap) return 0;
    // Walks from the low-win lists upward, and the first one with room sets the bar: with 10 and 9
    // full and 8 open the result is 20.
    for (int list = 9; list >= 1; --list) {
        if (info_.key_seed(list).size() < cap) return 10 * (10 - list);
    }
    return 0;
}

SeedGrader::ResultInfo SeedGrader::TrySeed(int seed, int tot_try, int threshold, const TryFn& play) {
    return TrySeedTries(seed, tot_try, threshold, play).record;
}

SeedGrader::Tried SeedGrader::TrySeedTries(int seed, int tot_try, int threshold, const TryFn& play) {
    Tried tried;
    ResultInfo& record = tried.record;
    record.m_seed = seed;
    record.m_try = tot_try;
    tried.wins.reserve(static_cast<size_t>(tot_try));
    for (int k = 1; k <= tot_try; ++k) {
        const bool won = play(seed, k, record);
        tried.wins.push_back(won);
        if (won) {
            ++record.m_success;
        } else {
            ++record.m_fail;
        }
        // With 100 tries and a threshold of 90, a seed that loses every game stops after try 12,
        // when 0 + 89 falls below 90.
        if (threshold > 0 && record.m_success + (tot_try + 1 - k) < threshold) break;
    }
    return tried;
}

// Replays the recorded wins against the stop test of TrySeedTries. The two conditions have to stay
// identical, or the totals would depend on the thread count.
int SeedGrader::Settle(Tried& tried, int tot_try, int threshold) {
    if (threshold <= 0) return 0;
    int success = 0;
    int played = 0;
    for (bool won : tried.wins) {
        ++played;
        if (won) ++success;
        if (success + (tot_try + 1 - played) < threshold) break;
    }
    const int dropped = static_cast<int>(tried.wins.size()) - played;
    if (dropped == 0) return 0;
    tried.wins.resize(static_cast<size_t>(played));
    tried.record.m_success = success;
    tried.record.m_fail = played - success;
    return dropped;
}

void SeedGrader::Accept(Tried tried, const std::function<void(int)>& onProgress) {
    // The threshold must be read before the seed is offered, since offering can fill a list and
    // move the bar. This is the value a sequential run would have played the seed with.
    games_ahead_ += Settle(tried, options_.tot_try, Threshold());
    games_ += static_cast<int64_t>(tried.wins.size());
    ++tried_;
    Offer(std::move(tried.record), onProgress);
}

bool SeedGrader::Offer(ResultInfo record, const std::function<void(int)>& onProgress) {
    const int wins = record.m_success;
    const int band = Band(wins);
    ++per_band_[static_cast<size_t>(band)];
    // The strict comparison lets the earliest seed keep a tie.
    if (wins > best_wins_) {
        best_wins_ = wins;
        best_seed_ = record.m_seed;
    }
    bool added = false;
    if (band > 0 && static_cast<int>(info_.key_seed(band).size()) < Cap()) {
        info_.key_seed(band).push_back({record.m_seed, wins});
        results_.push_back(std::move(record));
        added = true;
    }
    // Any seed with a win reports progress, even if its list was full. The number is one more than
    // the seeds accepted so far, so 7 accepted reports 8.
    if (wins > 0 && onProgress) onProgress(static_cast<int>(results_.size()) + 1);
    return added;
}

SeedGrader::Outcome SeedGrader::Run(const WorkerFactory& workers, const std::function<void(int)>& onProgress) {
    // Each list takes count / 10 seeds. A count of 25 would allow 2 per list, 20 in all, and Done
    // could not turn true.
    if (options_.count <= 0 || options_.count % 10 != 0 || options_.tot_try <= 0) {
        if (log_) log_->Error("sim", "grading needs a count that is a positive multiple of 10 and tries > 0");
        return Outcome::Refused;
    }
    if (options_.threads <= 1) return RunSequential(workers(), onProgress);
    return RunParallel(workers, onProgress);
}

SeedGrader::Outcome SeedGrader::RunSequential(const TryFn& play, const std::function<void(int)>& onProgress) {
    const auto start = Clock::now();
    // The 64-bit counter can step past INT_MAX, so the range check sees the end instead of the int
    // overflowing.
    for (int64_t s = options_.seed_init; !Done(); ++s) {
        if (s > INT_MAX || s < INT_MIN) return Outcome::Incomplete;
        if (options_.max_seeds > 0 && tried_ >= options_.max_seeds) return Outcome::Incomplete;
        // Time and the stop flag are checked between seeds, so a seed under way finishes its tries
        // first.
        if (options_.max_seconds > 0 &&
            std::chrono::duration<double>(Clock::now() - start).count() >= options_.max_seconds)
            return Outcome::Incomplete;
        if (StopRequested()) {
            stopped_ = true;
            return Outcome::Incomplete;
        }
        if (s == 0) {
            if (log_) log_->Warn("sim", "seed 0 skipped: it stands for a time-based seed");
            continue;
        }
        Accept(TrySeedTries(static_cast<int>(s), options_.tot_try, Threshold(), play), onProgress);
    }
    return Outcome::Complete;
}

// Workers take seeds in order with the threshold current at that moment (it only rises as lists
// fill, so a stale one merely plays more tries); the caller's thread accepts results in seed order.
SeedGrader::Outcome SeedGrader::RunParallel(const WorkerFactory& workers, const std::function<void(int)>& onProgress) {
    const auto start = Clock::now();
    // Guards finished, next_seed, accept_seed, threshold and stop. Workers signal ready when a
    // result is in; the caller signals room when the window moves or the run ends.
    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable room;
    // Workers finish out of order, so results wait here under their seed until accept_seed reaches
    // them.
    std::map<int64_t, Tried> finished;
    int64_t next_seed = options_.seed_init;
    int64_t accept_seed = options_.seed_init;
    int threshold = Threshold();
    bool stop = false;
    // Bounds how far workers run ahead, and with it the waiting results and surplus games: 4
    // threads stay within 16 seeds of accept_seed.
    const int64_t window = static_cast<int64_t>(options_.threads) * 4;
    const int64_t last_seed = options_.max_seeds > 0 ? options_.seed_init + options_.max_seeds : int64_t{INT_MAX} + 1;

    auto worker = [&](TryFn play) {
        for (;;) {
            int64_t seed;
            int c;
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [&] { return stop || next_seed - accept_seed < window; });
                if (stop || next_seed >= last_seed || next_seed > INT_MAX) return;
                seed = next_seed++;
                c = threshold;
            }
            Tried tried;
            // Seed 0 is not played but still posts an empty result; without it the caller would
            // never get past that number.
            if (seed != 0) tried = TrySeedTries(static_cast<int>(seed), options_.tot_try, c, play);
            {
                std::lock_guard lock(mutex);
                finished.emplace(seed, std::move(tried));
            }
            ready.notify_one();
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(options_.threads));
    // The factory is called here, on the caller's thread, so its calls do not overlap one another.
    for (int i = 0; i < options_.threads; ++i) threads.emplace_back(worker, workers());

    Outcome outcome = Outcome::Complete;
    while (!Done()) {
        std::optional<Tried> tried;
        int64_t seed = 0;
        {
            std::unique_lock lock(mutex);
            const bool out_of_seeds = accept_seed >= last_seed || accept_seed > INT_MAX;
            if (out_of_seeds) {
                outcome = Outcome::Incomplete;
                break;
            }
            // The wait is cut into short slices so that the time limit and the stop flag are
            // noticed even when no result arrives.
            const auto deadline = std::chrono::milliseconds(50);
            ready.wait_for(lock, deadline, [&] { return finished.count(accept_seed) > 0; });
            if (options_.max_seconds > 0 &&
                std::chrono::duration<double>(Clock::now() - start).count() >= options_.max_seconds) {
                outcome = Outcome::Incomplete;
                break;
            }
            if (StopRequested()) {
                stopped_ = true;
                outcome = Outcome::Incomplete;
                break;
            }
            auto it = finished.find(accept_seed);
            if (it == finished.end()) continue;
            tried = std::move(it->second);
            finished.erase(it);
            seed = accept_seed++;
        }
        room.notify_all();
        if (seed == 0) {
            if (log_) log_->Warn("sim", "seed 0 skipped: it stands for a time-based seed");
            continue;
        }
        // Runs without the lock, so workers can go on fetching and posting seeds during a slow
        // progress callback.
        Accept(std::move(*tried), onProgress);
        std::lock_guard lock(mutex);
        threshold = Threshold();
    }
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that a worker about to sleep on room cannot miss the wake-up that
        // follows.
        stop = true;
    }
    room.notify_all();
    // Workers hold references to this function's locals, so they must end before it returns. Each
    // one first finishes its current seed, and the results left over count as games ahead.
    for (auto& t : threads) t.join();
    for (const auto& [seed, left] : finished) games_ahead_ += static_cast<int64_t>(left.wins.size());
    return outcome;
}

}  // namespace PJ::Logic
