// The player-records text of a player who won every day from 2018-01-01 to 2025-12-31: its save, its
// load, and the next-day scan over those days.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/definition_data_manager.h"
#include "core/info/date_time.h"
#include "core/info/user_info_manager.h"
#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "records/daily_challenge_info_manager.h"
#include "records/user_info_registration.h"

namespace {

using Client::Info::DateTime;
using Client::Info::UserInfoManager;
using Client::Info::UserInfoType;
using Client::Info::User::DailyChallengeInfoManagerImpl;

// The tables, a clock at 2025-12-31 noon and a registry with every day won.
struct Season {
    // Members are built in declaration order, so resources exists before this body makes it
    // current.
    Season() : resources(SPIDER_RESOURCE_DIR) {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::Resources::SetCurrent(&resources);
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so 125 and 11 mean December 2025.
        local.tm_year = 125;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 12;
        TimeUtil::SetSource(std::make_shared<FixedTimeSource>(0, local));
        tables.Init();
        tables.Load();
        // The registrations are static, so they are in place before NewRegistry creates a manager
        // and calls Init on it.
        UserInfoManager::ClearRegistry();
        Client::Info::User::RegisterUserInfos();
        registry = NewRegistry();
        registry->DefaultSetting();
        auto* daily = Daily(*registry);
        // Both end dates are included. Eight years with the leap days of 2020 and 2024 give 2922
        // days.
        for (DateTime day{2018, 1, 1}; day <= DateTime{2025, 12, 31}; day = day.AddDays(1)) {
            daily->GetDailyChallengeDayInfoByDayTime(day)->Clear();
        }
        // Saved once, after the last win, so that every load reads the same text and the bytes
        // counter has a size to report.
        text = registry->SaveToJsonText();
    }
    static std::unique_ptr<UserInfoManager> NewRegistry() {
        auto fresh = std::make_unique<UserInfoManager>();
        fresh->Init();
        return fresh;
    }
    static DailyChallengeInfoManagerImpl* Daily(UserInfoManager& users) {
        return users.GetUserInfoByUserInfoType<DailyChallengeInfoManagerImpl>(UserInfoType::DailyChallenge);
    }

    engine::Resources resources;
    Client::Data::DefinitionDataManager tables;
    std::unique_ptr<UserInfoManager> registry;
    std::string text;
};

Season& TheSeason() {
    // Built on the first call and then shared. The benchmarks call this before their loops, which
    // keeps the set-up out of the measured time.
    static Season season;
    return season;
}

void BM_SaveToJsonText(benchmark::State& state) {
    auto& season = TheSeason();
    for (auto _ : state) benchmark::DoNotOptimize(season.registry->SaveToJsonText());
    state.counters["bytes"] = static_cast<double>(season.text.size());
}
BENCHMARK(BM_SaveToJsonText)->Unit(benchmark::kMillisecond);

void BM_LoadFromJsonText(benchmark::State& state) {
    auto& season = TheSeason();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous registry is destroyed while the clock is stopped, and before the new one is
        // made, so only the parsing and filling are timed.
        season.registry.reset();
        auto fresh = Season::NewRegistry();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh->LoadFromJsonText(season.text));
        state.PauseTiming();
        // The loaded registry replaces the season's, so pointers taken from the old one are dead.
        // A benchmark that runs later works on data that came through the text.
        season.registry = std::move(fresh);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFromJsonText)->Unit(benchmark::kMillisecond);

// Every day is won, so the scan runs forward to today and back to 2018-01-01.
void BM_NextDayScan(benchmark::State& state) {
    // Fetched anew on each run, because the load benchmark replaces the registry that owns this
    // object.
    auto* daily = Season::Daily(*TheSeason().registry);
    for (auto _ : state) benchmark::DoNotOptimize(daily->GetNextNonClearDayTime(DateTime{2022, 1, 1}));
}
BENCHMARK(BM_NextDayScan)->Unit(benchmark::kMillisecond);

}  // namespace
