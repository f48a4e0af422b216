/*
 * Checks the theme unlock table, the notice counts GameManager derives from the win total, and the
 * static Save that fills the selected slot. The notice tests set a total, run the manager's check
 * and compare four counts; collected themes and click flags outlive a check, so the order of calls
 * inside a test matters. The save tests compare the slot's texts with what the records produce.
 * Preferences are reached through a process-wide current pointer, so tests that swap in a
 * file-backed store put prefs_ back before that store is destroyed.
 */
#include "records/game_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "core/base/extend_method.h"
#include "core/base/platform_services.h"
#include "core/base/rewarded_ad_platform.h"
#include "engine/world.h"
#include "records/avatar_info_manager.h"
#include "records/local_settings.h"
#include "records/theme_info_managers.h"
#include "table/records/game_play_info.h"
#include "tests/records/records_fixture.h"

namespace Halvane::Common {
namespace {

using namespace Client::Info;
using namespace Client::Info::User;
using Client::Info::User::Testing::RecordsFixture;

TEST(ThemeUnlockTableTest, RowsGoalsAndProgress) {
    const ThemeUnlockTable table;
    EXPECT_EQ(table.rows().size(), 84u);
    // Kinds run from 1 to 4, so slot 0 stays unused. The expected counts add up to 12 + 13 + 45 +
    // 14 = 84, the row total above, which leaves no row for another kind.
    int per_kind[5] = {};
    for (const auto& [id, row] : table.rows()) {
        ASSERT_EQ(static_cast<uint32_t>(row.ID), id);
        ++per_kind[row.Type()];
    }
    EXPECT_EQ(per_kind[1], 12);
    EXPECT_EQ(per_kind[4], 13);
    EXPECT_EQ(per_kind[2], 45);
    EXPECT_EQ(per_kind[3], 14);

    struct Row {
        uint32_t id;
        EUnlockType type;
        int value;
    };
    for (const Row& r : {Row{101, EUnlockType::None, 0}, Row{108, EUnlockType::WatchAD, 3}, Row{112, EUnlockType::Clear, 100},
                         Row{245, EUnlockType::Clear, 90}, Row{216, EUnlockType::Clear, 3}, Row{306, EUnlockType::WatchAD, 3},
                         Row{411, EUnlockType::Clear, 20}}) {
        const UnlockData* row = table.Find(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_EQ(row->UnlockType(), r.type) << r.id;
        EXPECT_EQ(row->Value, r.value) << r.id;
    }
    // An id is the kind times 100 plus the index plus one: 245 is kind 2, index 44. Card fronts
    // have 12 rows, so 113 and index 12 both point one past the last row and give null.
    EXPECT_EQ(table.Find(245)->Index(), 44);
    EXPECT_EQ(table.Find(245)->Type(), 2);
    EXPECT_EQ(table.Find(113), nullptr);
    EXPECT_EQ(table.Find(ThemeKind::CardFront, 12), nullptr);
    EXPECT_EQ(table.Find(ThemeKind::CardBack, -1), nullptr);

    EXPECT_EQ(table.goals(), (std::vector<int>{3, 5, 8, 10, 15, 20, 25, 30, 40, 45, 50, 60, 75, 90, 100}));
    // The answer is the first goal not below the total: 3 still gives 3, 4 moves on to 5 and 41 to
    // 45. Past the last goal it stays at 100, and a negative total gives the first goal.
    for (auto [total, goal] : {std::pair{0, 3}, {3, 3}, {4, 5}, {41, 45}, {99, 100}, {100, 100}, {250, 100}, {-1, 3}}) {
        EXPECT_EQ(table.CurrentProgressGoal(total), goal) << total;
    }
}

class GameManagerTest : public RecordsFixture {
protected:
    GameManagerTest() : scene_(world_.CreateScene("main")) {
        world_.SetActiveScene(&scene_);
        manager_ = &GameManager::CreateObject(world_);
    }

    struct Counts {
        int front, back, bg, ani;
        bool operator==(const Counts&) const = default;
    };
    // Runs one check at the given win total and reads the counts back. What earlier calls
    // collected stays collected, so the result depends on the calls before it.
    Counts Check(int total) {
        statistics_.SetTotalClear(total);
        manager_->CheckAllThemeNotify();
        return {manager_->NotiCardThemeCount, manager_->NotiCardBackThemeCount, manager_->NotiBgThemeCount,
                manager_->NotiAniThemeCount};
    }

    // Must stay declared before scene_, whose initializer calls world_.CreateScene; members are
    // built in declaration order, so swapping the two would use the world before it exists.
    engine::World world_;
    engine::Scene& scene_;
    GameManager* manager_ = nullptr;
};

TEST_F(GameManagerTest, CreationPublishesAPersistentInstanceAndSeedsFromTheWallClock) {
    EXPECT_EQ(GameManager::Instance(), manager_);
    EXPECT_EQ(manager_->object().scene()->name(), engine::World::kPersistentSceneName);
    EXPECT_FALSE(manager_->DevMode());
    EXPECT_FALSE(manager_->CloudLoaded());
    EXPECT_EQ(GameManager::AD(), nullptr);
    EXPECT_FALSE(manager_->IsNotiTheme());

    // The same wall clock gives the same draws; another millisecond gives others.
    const auto first = Client::ExtendMethod::Random()();
    // Creating a manager reseeds the shared generator, so the next draw starts a new sequence, as
    // the first one did after the fixture's constructor. An extra draw in between would break the
    // comparison.
    GameManager& again = GameManager::CreateObject(world_);
    EXPECT_EQ(GameManager::Instance(), &again);
    EXPECT_EQ(Client::ExtendMethod::Random()(), first);
    clock_->Set(1714555800001, Client::Info::User::Testing::LocalAt(2024, 5, 1, 9, 30, 0));
    GameManager::CreateObject(world_);
    EXPECT_NE(Client::ExtendMethod::Random()(), first);
}

TEST_F(GameManagerTest, AdLayerIsWhatWasRegistered) {
    struct Ad final : Client::Base::RewardedAdPlatform {
        void ShowRewardVideo(OnReward) override {}
        bool IsRewardedVideoAvailable() const override { return true; }
    } ad;
    manager_->SetAd(&ad);
    EXPECT_EQ(GameManager::AD(), &ad);
    manager_->SetAd(nullptr);
    EXPECT_EQ(GameManager::AD(), nullptr);
    // Without one of its own, the manager answers the layer the program wired in.
    auto wired = std::make_shared<Ad>();
    Client::Base::PlatformServices services;
    services.rewarded = wired;
    Client::Base::PlatformServices::Set(services);
    EXPECT_EQ(GameManager::AD(), wired.get());
    // The services are process-wide; left in place, they would make AD() non-null for a later test
    // that expects no ad layer.
    Client::Base::PlatformServices::Reset();
}

TEST_F(GameManagerTest, NoticeCountsFollowTheWinTotal) {
    StartFresh();
    EXPECT_EQ(Check(0), (Counts{0, 0, 0, 0}));
    // A total also earns the themes of lower goals, so backgrounds go from 2 at 3 wins to 5 at 5
    // wins and 9 at 10. The first card front, index 8, comes at 10 and is marked collected as
    // well.
    EXPECT_EQ(Check(3), (Counts{0, 0, 2, 0}));
    EXPECT_EQ(Check(5), (Counts{0, 0, 5, 1}));
    EXPECT_EQ(Check(10), (Counts{1, 1, 9, 2}));
    EXPECT_TRUE(manager_->IsNotiTheme());
    auto* fronts = UserInfo<CardFrontSkinInfoManager>::instance();
    EXPECT_TRUE(fronts->GetCardFrontSkinInfoByIndex(8)->isCollected());
    EXPECT_FALSE(fronts->GetCardFrontSkinInfoByIndex(9)->isCollected());

    // Opening the card-front notice at index 8 lowers its count.
    LocalSettings::SetCardThemeNotiClicked(8);
    EXPECT_EQ(prefs_.GetInt("CardThemeNotiClicked_8"), 1);
    EXPECT_EQ(Check(10), (Counts{0, 1, 9, 2}));

    EXPECT_EQ(Check(20), (Counts{1, 3, 13, 3}));
    // A statistics reset keeps the collected themes and their notices.
    EXPECT_EQ(Check(0), (Counts{1, 3, 13, 3}));
    EXPECT_EQ(Check(100), (Counts{3, 5, 31, 8}));
}

TEST_F(GameManagerTest, WatchAdThemesNeverCount) {
    StartFresh();
    // With a total of 0 no clear goal is met, so a count above zero could come only from these two
    // collected themes.
    UserInfo<CardFrontSkinInfoManager>::instance()->SetCardCollect(1);
    UserInfo<GameBgSkinInfoManager>::instance()->SetBGCollect(13);
    EXPECT_EQ(Check(0), (Counts{0, 0, 0, 0}));
    EXPECT_FALSE(manager_->IsNotiTheme());
}

// Themes beyond the kind's unlock rows have no rule: the check skips them.
TEST_F(GameManagerTest, CollectionLongerThanItsRowsIsSkipped) {
    StartFresh();
    class LongFronts final : public UserInfo<CardFrontSkinInfoManager> {
    public:
        LongFronts() {
            // Ids 1 to 14 land at indexes 0 to 13. The kind has 12 unlock rows, so indexes 12 and
            // 13 are the ones without a rule.
            for (int id = 1; id <= 14; ++id) list_.push_back(std::make_unique<CardFrontSkinInfoImpl>(id));
        }
        UserInfoType userInfoType() const override { return UserInfoType::CardFrontSkin; }
        std::optional<SavedJson> SaveToJsonData() const override { return SavedJson::object(); }
        bool LoadFromJsonData(const LoadedJson*) override { return true; }
        int selectedCardFrontSkinID() const override { return 1; }
        CardFrontSkinInfo* selectedCardFrontSkinInfo() const override { return list_[0].get(); }
        int GetCountOfCardFrontSkinInfo() const override { return static_cast<int>(list_.size()); }
        CardFrontSkinInfo* GetCardFrontSkinInfoByIndex(int i) const override {
            return i >= 0 && i < GetCountOfCardFrontSkinInfo() ? list_[static_cast<size_t>(i)].get() : nullptr;
        }
        CardFrontSkinInfo* GetCardFrontSkinInfoByFrontSkinID(int id) const override { return GetCardFrontSkinInfoByIndex(id - 1); }
        CardFrontSkinInfo* GetCardFrontSkinInfoAtFirst() const override { return list_[0].get(); }
        bool SelectCardFrontSkinInfo(int) override { return false; }
        void SetCardCollect(int i) override { list_[static_cast<size_t>(i)]->Collect(); }

        std::vector<std::unique_ptr<CardFrontSkinInfoImpl>> list_;
    } fronts;
    // Makes this collection the instance the check looks up. It has to follow StartFresh, which
    // sets up the regular records.
    fronts.InitInstance();
    fronts.list_[13]->Collect();
    // Index 13 is collected but has no row; if it were counted, the result would be 5.
    EXPECT_EQ(Check(100).front, 4);
    EXPECT_TRUE(logs_.sink().Contains("list index 12 has no unlock row"));
}

// Save: options, player records and the game text into the selected slot, then one slot-list write.
class GameManagerSaveTest : public RecordsFixture {
protected:
    SaveSlot& slot() { return *slots_.selectedSaveSlot(); }
    std::string StoredData() const { return prefs_.GetString("_data_"); }
};

TEST_F(GameManagerSaveTest, BeforeTheRecordsLoadThePlayerTextIsKept) {
    options_.DefaultSetting();
    // Marker texts play the part of earlier progress. Only the options are set up here, so Save
    // replaces the option text and leaves these two alone; writing records that are not loaded
    // would wipe the player's progress.
    slot().SetUserInfoText("{\"kept\":1}");
    slot().SetGameInfoText("{\"kept\":2}");
    ASSERT_TRUE(GameManager::Save());
    EXPECT_EQ(slot().userInfoText(), "{\"kept\":1}");
    EXPECT_EQ(slot().gameInfoText(), "{\"kept\":2}");
    EXPECT_EQ(slot().optionInfoText(), options_.SaveToJsonText());
    EXPECT_NE(StoredData().find("kept"), std::string::npos);
}

TEST_F(GameManagerSaveTest, AfterTheLoadEveryTextIsWrittenAndTheListOnce) {
    StartFresh();
    games_.CreateGame(1);
    const auto dir = std::filesystem::temp_directory_path() / ("spider_gm_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Preferences file_prefs(dir / "prefs.json");
    engine::Preferences::SetCurrent(&file_prefs);
    int writes = 0;
    file_prefs.SetSaveObserver([&](engine::Preferences::SaveStage stage) {
        // Counts the saves that reached the rename stage, so a Save that wrote the file once for
        // each text would show more than 1.
        if (stage == engine::Preferences::SaveStage::Renamed) ++writes;
    });
    const bool saved = GameManager::Save();
    // Restored before the assertion: ASSERT_TRUE returns from the test on failure, and the current
    // pointer would then be left on the destroyed file_prefs.
    engine::Preferences::SetCurrent(&prefs_);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(saved);
    EXPECT_EQ(writes, 1);
    EXPECT_NE(file_prefs.GetString("_data_").find("CardFrontSkin"), std::string::npos);
    EXPECT_EQ(slot().optionInfoText(), options_.SaveToJsonText());
    EXPECT_EQ(slot().userInfoText(), users_.SaveToJsonText());
    EXPECT_EQ(slot().gameInfoText(), games_.SaveToJsonText());
}

TEST_F(GameManagerSaveTest, DiffersFromThePauseSaveOnlyInThePreviousGame) {
    StartFresh();
    games_.CreateGame(1);
    auto* plays = games_.GetGameInfoByGameInfoType<Game::GamePlayInfoManager>(GameInfoType::GamePlay);
    ASSERT_NE(plays, nullptr);
    plays->LoadPrevGamePlayInfo(R"({"unique_id":7,"score":42})");

    // The default scope leaves the previous game's member in the profile as an empty string; the
    // other scope fills it. Both saves go to the same slot, so the first text is parsed before the
    // second save replaces it.
    ASSERT_TRUE(GameManager::Save());
    auto game_save = nlohmann::json::parse(slot().userInfoText());
    ASSERT_TRUE(GameManager::Save(GameManager::SaveScope::TextsAndGameInProfile));
    auto pause_save = nlohmann::json::parse(slot().userInfoText());

    auto& before = game_save["Avatar"]["info_list"][0]["prev_game_play_data"];
    auto& after = pause_save["Avatar"]["info_list"][0]["prev_game_play_data"];
    EXPECT_EQ(before, "");
    EXPECT_NE(after.get<std::string>().find("\"score\":42"), std::string::npos) << after;
    // This reference points into game_save, so the assignment patches the parsed document. With
    // that one member made equal, the comparison proves that nothing else differs.
    before = after;
    EXPECT_EQ(game_save, pause_save);
}

TEST_F(GameManagerSaveTest, NoSlotStoreSavesNothing) {
    slots_.UnInit();
    EXPECT_FALSE(GameManager::Save());
    EXPECT_TRUE(logs_.sink().Contains("no save slot is selected"));
}

}  // namespace
}  // namespace Halvane::Common

namespace Halvane::Common {
namespace {

// After a restart, the player-records text and the preferences file give the same collections and
// notice counts.
TEST_F(GameManagerTest, ARestartKeepsCollectionsAndNotices) {
    const auto dir = std::filesystem::temp_directory_path() / ("spider_gm_restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        engine::Preferences file_prefs(dir / "prefs.json");
        engine::Preferences::SetCurrent(&file_prefs);
        StartFresh();
        EXPECT_EQ(Check(10), (Counts{1, 1, 9, 2}));
        LocalSettings::SetCardThemeNotiClicked(8);
        auto* backs = UserInfo<CardBackSkinInfoManager>::instance();
        backs->SetCardCollect(2);
        backs->GetCardBackSkinInfoByIndex(2)->WatchADCount(1);
        // Save comes after the click, the collection and the ad count, so the file holds all
        // three. The block then ends and destroys file_prefs, which makes the second half read
        // from disk.
        ASSERT_TRUE(GameManager::Save());
        engine::Preferences::SetCurrent(&prefs_);
    }
    engine::Preferences reopened(dir / "prefs.json");
    engine::Preferences::SetCurrent(&reopened);
    SaveSlotManager slots;
    slots.Init();
    slots.Load();
    ASSERT_NE(slots.selectedSaveSlot(), nullptr);
    UserInfoManager users;
    users.Init();
    ASSERT_TRUE(users.LoadFromJsonText(slots.selectedSaveSlot()->userInfoText()));
    // Puts the fixture's statistics back as the current instance after users.Init(), because Check
    // sets the win total on statistics_.
    statistics_.InitInstance();
    // Card fronts are 0 because the click on index 8 came back with the preferences. The card back
    // collected by hand at index 2 adds nothing to the 1 earned by wins.
    EXPECT_EQ(Check(0), (Counts{0, 1, 9, 2}));  // a lower total after the restart keeps what was earned
    auto* backs = UserInfo<CardBackSkinInfoManager>::instance();
    EXPECT_TRUE(backs->GetCardBackSkinInfoByIndex(2)->isCollected());
    EXPECT_EQ(backs->GetCardBackSkinInfoByIndex(2)->WatchADCount(), 1);
    EXPECT_EQ(users.SaveToJsonText(), slots.selectedSaveSlot()->userInfoText());
    engine::Preferences::SetCurrent(&prefs_);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Halvane::Common
