#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/data/definition_data_loader.h"
#include "core/data/definition_data_manager.h"
#include "core/info/cloud_save_service.h"
#include "core/info/date_time.h"
#include "core/info/user_info_manager.h"
#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "records/game_manager.h"
#include "records/user_info_registration.h"
#include "services/cloud_save_service_impl.h"
#include "tests/engine/test_folder.h"

namespace Client::Info::User::Testing {

inline std::tm LocalTm(const DateTime& t) {
    std::tm local{};
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    return local;
}

// The player records over the shipped tables (some replaced by a test's own), a fixed local clock,
// the game-wide manager and an in-memory cloud stand-in. Log lines are captured.
class PlayerRecordsFixture : public ::testing::Test {
protected:
    PlayerRecordsFixture() : scene_(world_.CreateScene("main")) {
        world_.SetActiveScene(&scene_);
        game_ = &Halvane::Common::GameManager::CreateObject(world_);
        clock_ = std::make_shared<FixedTimeSource>(0, LocalTm(DateTime{2024, 5, 1, 9, 30, 0}));
        TimeUtil::SetSource(clock_);
        CloudSaveService::SetCurrent(&cloud_);
    }
    ~PlayerRecordsFixture() override {
        registry_.reset();
        tables_.reset();
        UserInfoManager::ClearRegistry();
        Data::DefinitionDataLoaderManager::Reset();
        CloudSaveService::SetCurrent(nullptr);
        TimeUtil::SetSource(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    // Loads the tables, with `tables` (file name in DefinitionData -> XML text) in place of the
    // shipped ones, and makes a fresh registry of the player records. Only the tables are there:
    // no art.
    void Start(const std::map<std::string, std::string>& tables = {}) {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(SPIDER_RESOURCE_DIR) / "DefinitionData";
        fs::create_directories(folder_ / "DefinitionData");
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const auto name = entry.path().filename().string();
            if (!tables.contains(name)) fs::copy_file(entry.path(), folder_ / ("DefinitionData/" + name));
        }
        for (const auto& [name, text] : tables) folder_.Write("DefinitionData/" + name, text);
        resources_ = std::make_unique<engine::Resources>(folder_.path());
        engine::Resources::SetCurrent(resources_.get());
        Data::DefinitionDataLoaderManager::Reset();
        tables_ = std::make_unique<Data::DefinitionDataManager>();
        tables_->Init();
        tables_->Load();
        UserInfoManager::ClearRegistry();
        RegisterUserInfos();
        NewRegistry();
    }

    // A new registry over the same tables, as after a restart.
    UserInfoManager& NewRegistry() {
        registry_.reset();
        registry_ = std::make_unique<UserInfoManager>();
        registry_->Init();
        return *registry_;
    }

    void SetNow(const DateTime& now) { clock_->Set(0, LocalTm(now)); }

    // Signs in and loads the cloud copy as the title does, and sets the game-wide flag from the answer.
    bool LoadCloud(PJ::Helper::CloudSaveServiceImpl& cloud) {
        bool answered = false, loaded = false;
        cloud.SignIn(false, [&](bool signed_in) {
            if (!signed_in) {
                answered = true;
                return;
            }
            cloud.Load([&](bool ok) {
                answered = true;
                loaded = ok;
            });
        });
        for (int frame = 0; frame < 20 && !answered; ++frame) cloud.MoveFrame();
        game_->SetCloudLoaded(loaded);
        return loaded;
    }

    UserInfoManager& registry() { return *registry_; }

    engine::ScopedLogCapture log_;
    engine::World world_;
    engine::Scene& scene_;
    Halvane::Common::GameManager* game_ = nullptr;
    engine::testing::TestFolder folder_;
    std::shared_ptr<FixedTimeSource> clock_;
    PJ::Helper::CloudSaveServiceImpl cloud_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<Data::DefinitionDataManager> tables_;
    std::unique_ptr<UserInfoManager> registry_;
};

}  // namespace Client::Info::User::Testing
