/*
 * Checks how the sound and card registries turn their lists into lookups by path. A list set with
 * SetDataList becomes searchable only when the manager's Init runs over its registries, and Init
 * also publishes each one through its static instance until UnInit. The last test covers the list
 * loader on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/asset_data_loader.h"
#include "core/data/card_asset_data.h"
#include "core/data/game_asset_data_manager.h"
#include "core/data/sound_asset_data.h"
#include "engine/base/log.h"
#include "engine/world.h"

namespace Client::Data {
namespace {

// The sound registry shares the manager's object, while the card registry sits on its own, so a
// test can destroy it without losing the manager.
class AssetDataTest : public ::testing::Test {
protected:
    AssetDataTest() : scene_(world_.CreateScene("main")) {
        engine::Object* o = world_.CreateObjectIn(scene_, "GameAssetDataManager");
        manager_ = o->AddComponent<GameAssetDataManager>();
        sounds_ = o->AddComponent<SoundAssetData>();
        cards_ = world_.CreateObjectIn(scene_, "cards")->AddComponent<CardAssetData>();
        // The manager reaches the registries through engine references, in the order given here.
        manager_->SetDataList({engine::Ref<GameAssetData<>>(sounds_), engine::Ref<GameAssetData<>>(cards_)});
    }

    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& path) {
        return std::make_shared<engine::AudioClip>(path, path + ".wav", 0.1);
    }

    engine::World world_;
    engine::Scene& scene_;
    GameAssetDataManager* manager_ = nullptr;
    SoundAssetData* sounds_ = nullptr;
    CardAssetData* cards_ = nullptr;
};

TEST_F(AssetDataTest, LookupsByPathOnlyAfterInit) {
    const auto click = Clip("Sound/click");
    sounds_->SetDataList({{"Sound/click", click}, {"Sound/flip", Clip("Sound/flip")}});
    engine::Sprite icon;
    icon.name = "icon_spade";
    // The second entry has a path but no sprite. Looking it up must give null, just as for a path
    // that is not listed.
    cards_->SetDataList({{"Cards/icon_spade", icon, "Cards/icons"}, {"Cards/no_picture", std::nullopt, ""}});

    EXPECT_EQ(sounds_->GetSoundByName("Sound/click"), nullptr) << "the map is built by Init";
    EXPECT_EQ(SoundAssetData::instance(), nullptr);
    manager_->Init();
    EXPECT_TRUE(manager_->isInited());
    EXPECT_EQ(SoundAssetData::instance(), sounds_);
    EXPECT_EQ(CardAssetData::instance(), cards_);

    struct Case {
        const char* path;
        bool found;
    };
    for (const Case& c : {Case{"Sound/click", true}, Case{"Sound/flip", true}, Case{"", false}, Case{"Sound/none", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sounds_->GetSoundByName(c.path) != nullptr, c.found);
    }
    // The lookup returns the very clip that was put in the list, compared by pointer.
    EXPECT_EQ(sounds_->GetSoundByName("Sound/click"), click);
    ASSERT_NE(cards_->GetGameIconByPath("Cards/icon_spade"), nullptr);
    EXPECT_EQ(cards_->GetGameIconByPath("Cards/icon_spade")->name, "icon_spade");
    EXPECT_EQ(cards_->GetGameIconByPath("Cards/no_picture"), nullptr);
    EXPECT_EQ(cards_->GetGameIconByPath(""), nullptr);

    // A new list is not looked up until the next Init.
    sounds_->SetDataList({{"Sound/other", Clip("Sound/other")}});
    // Setting a list also drops the old lookups at once, so between SetDataList and Init neither
    // the old nor the new path is found.
    EXPECT_EQ(sounds_->GetSoundByName("Sound/click"), nullptr);
    EXPECT_EQ(sounds_->GetSoundByName("Sound/other"), nullptr);
    // Init may be repeated without an UnInit in between, and it rebuilds the map from the current
    // list.
    manager_->Init();
    EXPECT_NE(sounds_->GetSoundByName("Sound/other"), nullptr);

    manager_->UnInit();
    EXPECT_FALSE(manager_->isInited());
    EXPECT_EQ(SoundAssetData::instance(), nullptr);
    EXPECT_EQ(CardAssetData::instance(), nullptr);
}

// Of two entries with the same path the first one wins, and the clash is logged as a single error.
// As that is the only error counted, skipping the destroyed card registry must not log one itself.
TEST_F(AssetDataTest, ARepeatedPathKeepsTheFirstEntryAndADestroyedRegistryIsSkipped) {
    const auto first = Clip("Sound/a");
    sounds_->SetDataList({{"Sound/a", first}, {"Sound/a", Clip("Sound/a2")}});
    // From here on cards_ is no longer used, and the manager must notice by itself that the
    // registry has gone.
    world_.Destroy(&cards_->object());
    world_.FreeDestroyed();
    engine::ScopedLogCapture capture;
    manager_->Init();
    EXPECT_EQ(sounds_->GetSoundByName("Sound/a"), first);
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.sink().Contains("Sound/a"));
    EXPECT_EQ(CardAssetData::instance(), nullptr);
    // Clears the static instance before the fixture's world, which owns the registry, is
    // destroyed.
    manager_->UnInit();
}

// At run time the loader finds nothing by folder, so lists have to be supplied through
// SetDataList.
TEST(AssetDataLoader, GivesAnEmptyListAtRunTime) {
    EXPECT_TRUE(Base::AssetDataLoader::LoadAssetDataList<std::string>("Sound").empty());
}

}  // namespace
}  // namespace Client::Data
