/*
 * Checks that loaded definition rows turn their path and name columns into sprites, textures and
 * templates through the current resources. The fixture writes art and XML tables to a temporary
 * folder, makes that folder current and then loads the manager; the test reaches the rows through
 * DefinitionData. Rows keep only names, so the same row answers differently once the current
 * resources are gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/card_animation_data_manager.h"
#include "core/data/card_back_skin_data_manager.h"
#include "core/data/daily_challenge_data_manager.h"
#include "core/data/definition_data_manager.h"
#include "core/data/game_bg_skin_data_manager.h"
#include "engine/framebuffer.h"
#include "tests/core/data/temp_resources.h"

namespace Client::Data {
namespace {

using namespace Definition;

// Theme rows over a small resource folder: an atlas, two textures and a template.
class RowPictures : public ::testing::Test {
protected:
    RowPictures() {
        // The two 20 by 28 sprites lie side by side and exactly fill the 40 by 28 texture saved
        // below. Only back_bg_1 sets ppu, which the test reads back as 50 pixels per unit.
        files_.Write("Art/back.atlas.json",
                     R"({"texture": "Art/back", "sprites": {"back_1": {"rect": [0, 0, 20, 28]},)"
                     R"( "back_bg_1": {"rect": [20, 0, 20, 28], "ppu": 50}}})");
        // The Write above has already created the Art folder that these two pictures go into.
        engine::SavePng(engine::Framebuffer(40, 28), files_.root() / "Art/back.png");
        engine::SavePng(engine::Framebuffer(72, 128), files_.root() / "Art/bg.png");
        // Plain text under a .png name, so the file is found but cannot be decoded.
        files_.Write("Art/not_a_png.png", "text");
        files_.Write("Templates/win.tpl.json", R"({"name": "Win"})");
        // Row 2 names an atlas that is never written: the row itself must still load, and only its
        // picture is absent.
        Write("card_back_skin",
              R"(<card_back_skin_data card_back_skin_id="1" atlas_path="Art/back" skin_name="back_1" skin_bg_name="back_bg_1"/>)"
              R"(<card_back_skin_data card_back_skin_id="2" atlas_path="Art/none" skin_name="back_1" skin_bg_name="x"/>)");
        Write("game_bg_skin",
              R"(<game_bg_skin_data game_bg_skin_id="1" atlas_path="Art/back" thumbnail_name="back_1" bg_skin_path="Art/bg")"
              R"( topbar_skin_path="Art/not_a_png"/>)");
        Write("card_animation",
              R"(<card_animation_data card_animation_id="1" card_animation_path="Templates/win"/>)"
              R"(<card_animation_data card_animation_id="2" card_animation_path="Templates/none"/>)");
        Write("daily_challenge", R"(<daily_challenge_data daily_id="1" month_time="1" bg_path="Art/bg"/>)");
        // The tables must be written and the folder made current before the manager loads, because
        // Load is given no path of its own.
        files_.Use();
        manager_.Init();
        manager_.Load();
    }
    // Runs before the members are destroyed, so the manager unloads while the folder and its
    // resources still exist.
    ~RowPictures() override { manager_.UnInit(); }

    // The name gives both the file and the root element: card_back_skin becomes
    // card_back_skin_table.xml with a card_back_skin_table root.
    void Write(const std::string& name, const std::string& rows) {
        files_.Write("DefinitionData/" + name + "_table.xml",
                     "<?xml version=\"1.0\"?><" + name + "_table>" + rows + "</" + name + "_table>");
    }

    // Declared before the manager so that it is destroyed after it.
    Testing::TempResources files_;
    DefinitionDataManager manager_;
};

TEST_F(RowPictures, PicturesAndTemplatesComeFromTheResourcesOnEachRequest) {
    const auto* backs = DefinitionData<CardBackSkinDataManager>::instance();
    ASSERT_NE(backs, nullptr);
    const CardBackSkinData* back = backs->GetCardBackSkinDataByCardBackSkinID(1);
    ASSERT_NE(back, nullptr);
    const auto skin = back->skinSprite();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name, "back_1");
    EXPECT_EQ(skin->texture, "Art/back");
    EXPECT_EQ(back->skinSprite(), skin) << "asked twice, the same picture";
    ASSERT_TRUE(back->skinBgSprite());
    EXPECT_EQ(back->skinBgSprite()->pixelsPerUnit, 50.f);
    const CardBackSkinData* missing_atlas = backs->GetCardBackSkinDataByCardBackSkinID(2);
    ASSERT_NE(missing_atlas, nullptr);
    EXPECT_FALSE(missing_atlas->skinSprite());

    // Indexes count from 0 in row order while the ids in these tables start at 1, so index 0 is
    // the row with id 1.
    const GameBgSkinData* bg = DefinitionData<GameBgSkinDataManager>::instance()->GetGameBgSkinDataByIndex(0);
    ASSERT_NE(bg, nullptr);
    ASSERT_TRUE(bg->thumbnailSprite());
    // This path names a bare texture and no atlas, so the sprite's rectangle covers the whole 72
    // by 128 picture.
    const auto picture = bg->bgSkinSprite();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->texture, "Art/bg");
    EXPECT_EQ(picture->rect.width, 72.f);
    EXPECT_EQ(picture->rect.height, 128.f);
    EXPECT_FALSE(bg->topbarSkinSprite()) << "a file that is no PNG gives none";

    const auto* animations = DefinitionData<CardAnimationDataManager>::instance();
    ASSERT_NE(animations->GetCardAnimationDataByIndex(0)->cardAnimationTemplate(), nullptr);
    EXPECT_EQ(animations->GetCardAnimationDataByIndex(1)->cardAnimationTemplate(), nullptr);

    const auto* months = DefinitionData<DailyChallengeDataManager>::instance();
    ASSERT_TRUE(months->GetDailyChallengeInfoByIndex(0)->bgTexture());

    // Without resources nothing loads.
    engine::Resources::SetCurrent(nullptr);
    // The row pointers stay valid because the manager is still loaded; only the lookup behind them
    // now fails.
    EXPECT_FALSE(back->skinSprite());
    EXPECT_FALSE(bg->bgSkinSprite());
}

}  // namespace
}  // namespace Client::Data
