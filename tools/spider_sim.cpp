// spider-sim: grades Spider seeds with the auto player and writes SIM_{stage}_{time}.txt; with
// --variant, runs the simulator of another variant (Klondike grades and writes
// SIM_KLONDIKE_{mode}_{stage}_{time}.txt, the others only collect seeds and write nothing).
//
//   spider-sim --mode M --count N [--tries T] [--seed-init S] [--threads T]
//              [--max-seeds X] [--max-seconds Y] [--shard N] [--out-dir DIR] [--progress 1]
//   spider-sim --mode M --plain FILE [--tries T] [--out-dir DIR] [--progress 1]
//   spider-sim --variant K --mode M --count N [--stage S] [--seed-init S] [--max-seeds X]
//              [--max-seconds Y] [--out-dir DIR]
//
//   spider-sim --help
//
// SIGINT or SIGTERM ends a Spider run early; the records graded so far are written. --progress 1
// prints a "graded N" line on standard error as seeds are graded.
// Exit status: 0 done, 1 bad arguments or an I/O error, 2 incomplete (a budget ran out first, or a
// signal ended the run).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "logic/engine_context.h"
#include "logic/game_spider.h"
#include "logic/logic_manager.h"
#include "logic/seed_grader.h"
#include "logic/variant_sim.h"

namespace {

using PJ::EngineContext;
using PJ::Logic::GameSpider;
using PJ::Logic::SeedGrader;

struct Args {
    int mode = 0;
    int count = 0;
    int tries = 100;
    long long seed_init = 1;
    int threads = 0;
    long long max_seeds = 0;
    double max_seconds = 0;
    int shard = -1;
    std::string out_dir;
    std::string plain;
    bool progress = false;
    PJ::GAME_KIND variant = PJ::GAME_KIND::SPIDER;
    int stage = 1;  // variants only; Spider grades into the stage of its mode
};

std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets the flag");

// Only sets the flag: a signal sent to the process and to its group arrives twice.
extern "C" void OnStopSignal(int) { g_stop.store(true); }

void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: spider-sim --mode 1|2|3 --count N [--tries T] [--seed-init S] [--threads T]\n"
                 "                  [--max-seeds X] [--max-seconds Y] [--shard N] [--out-dir DIR] [--progress 1]\n"
                 "       spider-sim --mode 1|2|3 --plain FILE [--tries T] [--out-dir DIR] [--progress 1]\n"
                 "       spider-sim --variant klondike|freecell|spider2|blitz|nines --mode M --count N [--stage S]\n"
                 "                  [--seed-init S] [--max-seeds X] [--max-seconds Y] [--out-dir DIR]\n"
                 "       spider-sim --help\n");
}

bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

bool ParseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        char* end = nullptr;
        auto integer = [&](long long& out) {
            out = std::strtoll(v, &end, 10);
            return end != v && *end == '\0';
        };
        long long n = 0;
        if (key == "--mode" && integer(n)) a.mode = static_cast<int>(n);
        else if (key == "--count" && integer(n)) a.count = static_cast<int>(n);
        else if (key == "--tries" && integer(n)) a.tries = static_cast<int>(n);
        else if (key == "--seed-init" && integer(n)) a.seed_init = n;
        else if (key == "--threads" && integer(n)) a.threads = static_cast<int>(n);
        else if (key == "--max-seeds" && integer(n)) a.max_seeds = n;
        else if (key == "--shard" && integer(n)) a.shard = static_cast<int>(n);
        else if (key == "--stage" && integer(n)) a.stage = static_cast<int>(n);
        else if (key == "--progress" && integer(n)) a.progress = n != 0;
        else if (key == "--variant") {
            const std::string name = v;
            a.variant = name == "spider" || name == "SPIDER" ? PJ::GAME_KIND::SPIDER : PJ::Logic::VariantSim::ParseKind(name);
            if (a.variant == PJ::GAME_KIND::NONE) return false;
        }
        else if (key == "--max-seconds") {
            a.max_seconds = std::strtod(v, &end);
            if (end == v || *end != '\0') return false;
        } else if (key == "--out-dir") a.out_dir = v;
        else if (key == "--plain") a.plain = v;
        else return false;
    }
    if (a.variant != PJ::GAME_KIND::SPIDER)
        return a.mode > 0 && a.count > 0 && a.plain.empty() && a.shard < 0 && !a.progress;
    return a.mode >= 1 && a.mode <= 3 && a.tries > 0 && (a.count > 0 || !a.plain.empty());
}

// The simulator of a variant other than Spider, run in the output folder (Klondike writes its report
// into the working directory).
int RunVariant(const Args& args) {
    if (!args.out_dir.empty()) {
        std::error_code ec;
        std::filesystem::current_path(args.out_dir, ec);
        if (ec) {
            std::fprintf(stderr, "cannot enter %s: %s\n", args.out_dir.c_str(), ec.message().c_str());
            return 1;
        }
    }
    EngineContext ctx;
    ctx.SetStageDataLoader(nullptr);
    PJ::Logic::VariantSim::Options options;
    options.kind = args.variant;
    options.mode = static_cast<PJ::GAME_MODE>(args.mode);
    options.stage = args.stage;
    options.count = args.count;
    options.seed_init = static_cast<int>(std::min<long long>(std::max<long long>(args.seed_init, 1), INT_MAX));
    options.max_seeds = args.max_seeds;
    options.max_seconds = args.max_seconds;
    PJ::Data::DataStageInfo info;
    const auto outcome = PJ::Logic::VariantSim::Run(ctx, options, info);
    if (outcome == PJ::Logic::VariantSim::Outcome::Refused) {
        std::fprintf(stderr, "no simulator run for that variant, mode and count\n");
        return 1;
    }
    for (int n = 1; n <= 3; ++n)
        std::fprintf(stderr, " key_seed_%d: %zu seed_%d: %zu", n, info.key_seed(n).size(), n, info.seed(n).size());
    std::fprintf(stderr, "\n");
    if (outcome == PJ::Logic::VariantSim::Outcome::Incomplete) {
        std::printf("incomplete\n");
        return 2;
    }
    std::printf("done\n");
    return 0;
}

// One engine per worker thread; the auto player's choices are seeded per (seed, try) so that a
// run is reproducible whatever the thread count.
class Worker {
public:
    explicit Worker(int mode) {
        auto random = std::make_unique<PJ::Base::UnseededRandomImpl>(1);
        random_ = random.get();
        ctx_.SetUnseeded(std::move(random));
        ctx_.SetUuid(std::make_unique<PJ::Base::UuidSourceImpl>(1));
        ctx_.SetStageDataLoader(nullptr);
        ctx_.Logic().InitSim(PJ::GAME_KIND::SPIDER, static_cast<PJ::GAME_MODE>(mode), mode);
        game_ = static_cast<GameSpider*>(ctx_.Logic().Game());
    }
    bool Try(int seed, int k, GameSpider::ResultInfo& record) {
        ctx_.Ids().Init();
        random_->Reseed((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 32) ^ static_cast<uint64_t>(k) * 0x9E3779B97F4A7C15ULL);
        return game_->Play(seed, record);
    }

private:
    EngineContext ctx_;
    PJ::Base::UnseededRandomImpl* random_ = nullptr;
    GameSpider* game_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        Usage(stdout);
        return 0;
    }
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        Usage(stderr);
        return 1;
    }
    if (args.variant != PJ::GAME_KIND::SPIDER) return RunVariant(args);
    InstallStopHandlers();
    EngineContext main_ctx;
    main_ctx.SetStageDataLoader(nullptr);
    main_ctx.Logic().InitSim(PJ::GAME_KIND::SPIDER, static_cast<PJ::GAME_MODE>(args.mode), args.mode);
    auto& writer = static_cast<GameSpider&>(*main_ctx.Logic().Game());
    writer.SetSimOutput(args.out_dir, &g_stop);
    std::function<void(int)> progress;
    if (args.progress) progress = [](int n) { std::fprintf(stderr, "graded %d\n", n); };

    if (!args.plain.empty()) {
        std::ifstream in(args.plain);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", args.plain.c_str());
            return 1;
        }
        PJ::Data::DataStageInfo info;
        info.m_stage = args.mode;
        long long seed = 0;
        while (in >> seed) info.seed(args.mode).push_back(static_cast<int>(seed));
        const bool ok = writer.PlayDifficulty(args.tries, info, progress);
        if (g_stop.load()) std::fprintf(stderr, "stopped by a signal; the seeds played so far are written\n");
        std::printf("%s\n", !ok ? "nothing written" : g_stop.load() ? "incomplete" : "done");
        return !ok ? 1 : g_stop.load() ? 2 : 0;
    }

    const int hw = static_cast<int>(std::thread::hardware_concurrency());
    SeedGrader::Options options;
    options.count = args.count;
    options.tot_try = args.tries;
    options.seed_init = args.seed_init;
    options.max_seeds = args.max_seeds;
    options.max_seconds = args.max_seconds;
    options.threads = args.threads > 0 ? args.threads : (hw > 0 ? hw : 1);
    options.stop = &g_stop;
    PJ::Data::DataStageInfo info;
    info.m_stage = args.mode;
    SeedGrader grader(options, info, &main_ctx.Log());
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = grader.Run(
        [&] {
            auto worker = std::make_shared<Worker>(args.mode);
            return [worker](int seed, int k, GameSpider::ResultInfo& record) { return worker->Try(seed, k, record); };
        },
        progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outcome == SeedGrader::Outcome::Refused) {
        Usage(stderr);
        return 1;
    }
    std::vector<std::string> lines;
    for (const auto& r : grader.Results()) lines.push_back(r.Description());
    const bool written = writer.WriteSimFile(lines, args.out_dir, args.shard);
    if (grader.Stopped()) std::fprintf(stderr, "stopped by a signal; the seeds graded so far are written\n");
    const long long games = grader.Games();
    const long long played = games + grader.GamesAhead();
    std::fprintf(stderr, "mode %d: %zu seeds graded of %lld tried; %lld games in %.2f s (%.0f games/s, %d threads)\n",
                 args.mode, grader.Results().size(), static_cast<long long>(grader.SeedsTried()), games, seconds,
                 seconds > 0 ? static_cast<double>(played) / seconds : 0.0, options.threads);
    // The counts above and below do not depend on the thread count; the games the workers played
    // ahead of the accepted seeds do, so they only enter the rate.
    if (grader.GamesAhead() > 0)
        std::fprintf(stderr, "  the worker threads also played %lld games ahead that the run did not need\n",
                     static_cast<long long>(grader.GamesAhead()));
    for (int n = 1; n <= 10; ++n) std::fprintf(stderr, " key_seed_%d: %zu", n, info.key_seed(n).size());
    std::fprintf(stderr, "\ntried seeds per list (0 = no win):");
    for (size_t n = 0; n < grader.SeedsPerBand().size(); ++n)
        std::fprintf(stderr, " %zu: %lld", n, static_cast<long long>(grader.SeedsPerBand()[n]));
    std::fprintf(stderr, "\nmost wins of one seed: %d (seed %d)\n", grader.BestWins(), grader.BestSeed());
    if (!written) return 1;
    if (outcome == SeedGrader::Outcome::Incomplete) {
        std::printf("incomplete\n");
        return 2;
    }
    std::printf("done\n");
    return 0;
}
