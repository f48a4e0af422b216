/*
 * Sets up everything a record test needs by installing resources, preferences and a clock as the
 * current ones, loading the tables, and then registering and initialising the records. The order
 * matters, since later steps read what earlier ones installed. A test calls StartFresh when it
 * wants default options and records together with a statistics object whose wins it controls. The
 * destructor takes the shared pointers out again, because the objects behind them belong to the
 * fixture and end with it.
 */
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "core/data/definition_data_manager.h"
#include "core/info/game_option_info_manager.h"
#include "core/info/save_slot_manager.h"
#include "core/info/user_info_manager.h"
#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "records/game_statistics_info_manager.h"
#include "records/user_info_registration.h"
#include "table/records/game_info_manager.h"

namespace Client::Info::User::Testing {

// The tm structure counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
// The remaining fields stay 0.
inline std::tm LocalAt(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

// Statistics whose resettable win total the test sets; they replace the registered statistics
// while they live.
class ScriptedStatistics {
public:
    ScriptedStatistics() { records_.Init(); }
    void InitInstance() { records_.InitInstance(); }
    // Starts from fresh records each time, so the total replaces the earlier one instead of adding
    // to it. All wins go to Suit1, and zero or a negative total leaves none.
    void SetTotalClear(int total) {
        records_.Init();
        auto* suit1 = records_.GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit1);
        for (int i = 0; i < total; ++i) suit1->ClearCountUp();
    }

private:
    GameStatisticsInfoManagerImpl records_;
};

// The shipped tables, a fixed clock, in-memory preferences, one save slot and the three registries.
class RecordsFixture : public ::testing::Test {
protected:
    RecordsFixture() : resources_(SPIDER_RESOURCE_DIR) {
        engine::Resources::SetCurrent(&resources_);
        engine::Preferences::SetCurrent(&prefs_);
        clock_ = std::make_shared<FixedTimeSource>(1714555800000, LocalAt(2024, 5, 1, 9, 30, 0));
        TimeUtil::SetSource(clock_);
        tables_.Init();
        tables_.Load();
        slots_.Init();
        slots_.Load();
        slots_.CreateSaveSlot();
        options_.Init();
        // The list of registered types is shared by the whole process. It is emptied before
        // registering, so entries from an earlier test aren't carried over, and filled before
        // users_.Init.
        UserInfoManager::ClearRegistry();
        RegisterUserInfos();
        users_.Init();
        games_.Init();
    }
    ~RecordsFixture() override {
        UserInfoManager::ClearRegistry();
        TimeUtil::SetSource(nullptr);
        engine::Preferences::SetCurrent(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    // Defaults for the options and the player records, with the scripted statistics in place.
    void StartFresh() {
        options_.DefaultSetting();
        users_.DefaultSetting();
        // Comes last so that the scripted object, and not the registered one, is the current
        // statistics instance when the test begins.
        statistics_.InitInstance();
    }

    engine::ScopedLogCapture logs_;
    engine::Resources resources_;
    engine::Preferences prefs_;
    std::shared_ptr<FixedTimeSource> clock_;
    Data::DefinitionDataManager tables_;
    SaveSlotManager slots_;
    GameOptionInfoManager options_;
    UserInfoManager users_;
    GameInfoManager games_;
    ScriptedStatistics statistics_;
};

}  // namespace Client::Info::User::Testing
