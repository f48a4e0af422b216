/*
 * Puts the game background on screen with a fake theme and real Spider options, then checks which
 * of its three pictures shows and what its game information says. The fixture installs both
 * records first, Open shows the background and runs a frame, and a test then edits the fake theme
 * in place and calls Refresh to push the change into the open layout. Turning the screen makes
 * another layout the active one, so a test asks for the active layout again after a turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/info/option_infos.h"
#include "engine/sprite.h"
#include "records/theme_info_managers.h"
#include "tests/ui/screens_fixture.h"

namespace Client::UI {
namespace {

using Data::Definition::GameBgSkinType;

// One background theme of a chosen kind.
class FakeSkin : public Info::User::GameBgSkinInfo {
public:
    GameBgSkinType type = GameBgSkinType::Picture;
    // Handed out through thumbnailName, which is where the background finds the paint colour of a
    // WOSBG theme. The other kinds leave it empty here.
    std::string colour;
    int gameBgSkinID() const override { return 7; }
    GameBgSkinType gameBgskinType() const override { return type; }
    bool isSelected() const override { return true; }
    int collectProgressCount() const override { return 0; }
    bool isCollected() const override { return true; }
    engine::Color topBgColor() const override { return {}; }
    engine::Color arrowColor() const override { return {}; }
    Info::User::Sprite thumbnailSprite() const override { return std::nullopt; }
    Info::User::Sprite bgSkinSprite() const override {
        return engine::Sprite::WholeTexture("Art/GameBg/bg_01", {360.f, 640.f});
    }
    Info::User::Sprite topbarSkinSprite() const override { return std::nullopt; }
    std::string thumbnailName() const override { return colour; }
    const Data::Definition::GameBgSkinData* gameBgSkinData() const override { return nullptr; }
    int WatchADCount() const override { return 0; }
    void WatchADCount(int) override {}
    void Collect() override {}
};

class FakeSkins : public Info::UserInfo<Info::User::GameBgSkinInfoManager> {
public:
    FakeSkin skin;
    Info::UserInfoType userInfoType() const override { return Info::UserInfoType::GameBgSkin; }
    std::optional<SavedJson> SaveToJsonData() const override { return std::nullopt; }
    bool LoadFromJsonData(const LoadedJson*) override { return true; }
    int selectedGameBgSkinID() const override { return 7; }
    // The interface returns a mutable pointer from a const method, so the cast is needed to hand
    // out the member itself. Tests edit that same member, and the background sees the edit at its
    // next Refresh.
    Info::User::GameBgSkinInfo* selectedGameBgSkinInfo() const override { return const_cast<FakeSkin*>(&skin); }
    int GetCountOfGameBgSkinInfo() const override { return 1; }
    // Every index and every ID leads to the one skin, so a lookup never comes back null, whatever
    // number is asked for.
    Info::User::GameBgSkinInfo* GetGameBgSkinInfoByIndex(int) const override { return selectedGameBgSkinInfo(); }
    Info::User::GameBgSkinInfo* GetGameBgSkinInfoByGameBgSkinID(int) const override { return selectedGameBgSkinInfo(); }
    bool SelectGameBgSkinInfo(int) override { return true; }
    void SetBGCollect(int) override {}
};

class GameBackgroundTest : public Testing::ScreensFixture {
protected:
    GameBackgroundTest() {
        // Both records are in place before a test can open the background. The destructor's body
        // takes them out again while the members still exist.
        skins_.InitInstance();
        option_.InitInstance();
        option_.DefaultSetting();
    }
    ~GameBackgroundTest() override {
        skins_.UnInitInstance();
        option_.UnInitInstance();
    }
    GameBackground_OrientationUI* Open() {
        root_->backgroundUIManager()->ShowBackground(BackgroundUIType::Game);
        h_.Step();
        return Background()->activedUI();
    }
    static bool Shown(engine::Image* image) { return image->object().activeSelf(); }

    FakeSkins skins_;
    Info::SpiderOptionInfoImpl option_;
};

TEST_F(GameBackgroundTest, EachThemeKindShowsItsOwnPicture) {
    struct Row {
        GameBgSkinType type;
        const char* colour;
        bool tiling, picture, wos;
        engine::Color painted;
    };
    // Each channel is a byte over 255: "#3366CC" is 51, 102 and 204, which gives 0.2, 0.4 and 0.8.
    const Row rows[] = {
        {GameBgSkinType::Tiling, "", true, false, false, {}},
        {GameBgSkinType::Picture, "", false, true, false, {}},
        {GameBgSkinType::WOSBG, "#3366CC", false, false, true, {0.2f, 0.4f, 0.8f, 1.f}},
        {GameBgSkinType::WOSBG, "nope", false, false, true, {1.f, 1.f, 1.f, 1.f}},  // invalid: white
    };
    GameBackground_OrientationUI* layout = Open();
    ASSERT_NE(layout, nullptr);
    for (const Row& row : rows) {
        // The layout stays open through the rows, so each row also checks that the picture of the
        // row before it was switched off.
        skins_.skin.type = row.type;
        skins_.skin.colour = row.colour;
        Background()->Refresh();
        EXPECT_EQ(Shown(layout->tilingImage()), row.tiling) << row.colour;
        EXPECT_EQ(Shown(layout->pictureImage()), row.picture) << row.colour;
        EXPECT_EQ(Shown(layout->wosImage()), row.wos) << row.colour;
        if (row.wos) {
            // Red and blue are far apart in the "#3366CC" row, 0.2 against 0.8, so swapped
            // channels would fail here.
            EXPECT_NEAR(layout->wosImage()->color().b, row.painted.b, 0.01f) << row.colour;
            EXPECT_NEAR(layout->wosImage()->color().r, row.painted.r, 0.01f) << row.colour;
            EXPECT_TRUE(layout->wosPattern()->sprite().has_value());
        }
    }
    // The last row left both of these images hidden; their draw type can be read all the same.
    EXPECT_EQ(layout->tilingImage()->type(), engine::Image::Type::Tiled);
    EXPECT_EQ(layout->pictureImage()->type(), engine::Image::Type::Cover);
}

TEST_F(GameBackgroundTest, SuitCountFromTheOptionBeforeAnyRecordAndInfoFadeCarriesAcrossATurn) {
    // Set before the background opens, so the first fill of the text already has the count to
    // show.
    option_.SetSpirderSuitType(Data::Definition::SpiderSuitType::Suit_4);
    GameBackground_OrientationUI* portrait = Open();
    EXPECT_EQ(portrait->infoText()->params().at("CARD_COUNT"), "4");
    EXPECT_TRUE(portrait->isShowGameInfo());
    Background()->OnShowGameInfo(false);
    // The fade runs over several frames; thirty let it end before the state is read.
    h_.Step(30);
    EXPECT_FALSE(portrait->isShowGameInfo());
    Turn(1920, 1080);
    GameBackground_OrientationUI* landscape = Background()->activedUI();
    // Each orientation has its own layout object, so the hidden state has to be handed over and
    // the old layout switched off.
    ASSERT_NE(landscape, portrait);
    EXPECT_FALSE(landscape->isShowGameInfo());
    EXPECT_FALSE(portrait->activeSelf());
    Background()->OnShowGameInfo(true);
    h_.Step(30);
    EXPECT_TRUE(landscape->isShowGameInfo());
}

}  // namespace
}  // namespace Client::UI
