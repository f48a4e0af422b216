/*
 * Checks the lock display of a theme cell apart from the popup: what Set shows for a given unlock
 * row, theme record and notice icon. The fixture builds the cell by hand, and each test calls Set,
 * changes the wins or the video count, and calls Set again, since that call is what brings the
 * display up to date. A row of wins ends in a notice and leaves the record uncollected, while a
 * row of videos makes Set itself collect the record. Free, collected, missing and unknown rows
 * cover the remaining paths.
 */
#include "ui/theme_unlock.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "records/local_settings.h"
#include "records/theme_unlock_table.h"
#include "tests/records/records_fixture.h"

namespace Halvane::UISystem {
namespace {

using namespace Client::Info;
using namespace Client::Info::User;
using Common::EUnlockType;
using Common::LocalSettings;
using Common::UnlockData;

// A sprite with nothing but a name, which is enough to tell by comparison which bar was chosen.
engine::Sprite Bar(const char* name) {
    engine::Sprite sprite;
    sprite.name = name;
    return sprite;
}

// A theme cell's lock display built as a layout would: label, slider, bar image, icons, caption,
// and the cell's notice icon next to it.
class ThemeUnlockTest : public Testing::RecordsFixture {
protected:
    // The notice starts hidden, so finding it active later proves that Set switched it on.
    ThemeUnlockTest() : scene_(world_.CreateScene("UI")) {
        world_.SetActiveScene(&scene_);
        StartFresh();
        cell_ = world_.CreateObject("Cell");
        notice_ = world_.CreateObject("Notice", cell_);
        notice_->SetActive(false);
    }

    // Builds a new holder under the shared cell at each call, so one test can make several
    // displays, though they share notice_. The root is a child of the holder: hiding it takes
    // label, bar and icons away while the widget's own object stays active.
    template <class Widget>
    Widget& Make() {
        engine::Object* holder = world_.CreateObject("Unlock", cell_);
        auto* widget = holder->AddComponent<Widget>();
        engine::Object* root = world_.CreateObject("Root", holder);
        widget->m_unlockRoot = root;
        widget->m_unlockText = world_.CreateObject("Label", root)->AddComponent<engine::Text>();
        engine::Object* bar = world_.CreateObject("Bar", root);
        widget->m_progressBarImage = bar->AddComponent<engine::Image>();
        widget->m_progressSlider = bar->AddComponent<engine::Slider>();
        widget->m_adIcon = world_.CreateObject("AdIcon", root);
        widget->m_lockIcon = world_.CreateObject("Padlock", root);
        widget->m_winsText = world_.CreateObject("Wins", root);
        widget->m_adBarSprite = Bar("bar_ad");
        widget->m_clearBarSprite = Bar("bar_clear");
        return *widget;
    }

    // A row of the real table, or one made for the case.
    static UnlockData Row(int id, EUnlockType type, int16_t value) { return UnlockData(id, type, value); }

    template <class Widget>
    static std::string BarName(const Widget& w) {
        return w.m_progressBarImage->sprite() ? w.m_progressBarImage->sprite()->name : std::string();
    }

    // Must stay declared before scene_, because members are initialised in declaration order and
    // scene_ refers to a scene that world_ creates.
    engine::World world_;
    engine::Scene& scene_;
    engine::Object* cell_ = nullptr;
    engine::Object* notice_ = nullptr;
};

TEST_F(ThemeUnlockTest, FreeThemeHidesTheLockDisplayOnly) {
    auto& w = Make<CardThemeUnlock>();
    auto* first = UserInfo<CardFrontSkinInfoManager>::instance()->GetCardFrontSkinInfoByIndex(0);
    // Kept in a named local because Set takes its address and the row is read back through
    // unlockData() at the end.
    const UnlockData row = Row(101, EUnlockType::None, 0);
    w.Set(&row, first, notice_);
    EXPECT_FALSE(w.m_unlockRoot->activeSelf());
    EXPECT_EQ(w.m_unlockText->text(), "");
    EXPECT_FALSE(notice_->activeSelf());
    EXPECT_EQ(w.skinInfo(), first);
    EXPECT_EQ(w.unlockData()->ID, 101);
}

TEST_F(ThemeUnlockTest, ClearRowShowsWinsUntilTheGoalThenTheNotice) {
    auto& w = Make<BGThemeUnlock>();
    auto* bg = UserInfo<GameBgSkinInfoManager>::instance()->GetGameBgSkinInfoByIndex(19);
    // Index 19 belongs to row 220, as the background rows start at 201 for index 0.
    const UnlockData row = *Common::ThemeUnlockTable().Find(220);  // Clear 8, list index 19
    statistics_.SetTotalClear(7);
    w.Set(&row, bg, notice_);
    EXPECT_TRUE(w.m_unlockRoot->activeSelf());
    EXPECT_EQ(w.m_unlockText->text(), "7/8");
    // Seven wins of eight fill the slider to 7 / 8 = 0.875.
    EXPECT_FLOAT_EQ(w.m_progressSlider->value(), 0.875f);
    EXPECT_TRUE(w.m_lockIcon->activeSelf());
    EXPECT_TRUE(w.m_winsText->activeSelf());
    EXPECT_FALSE(w.m_adIcon->activeSelf());
    EXPECT_EQ(BarName(w), "bar_clear");

    // At the goal the lock display gives way to the notice. The change of wins shows after the
    // next Set, so both steps are needed.
    statistics_.SetTotalClear(8);
    w.Set(&row, bg, notice_);
    EXPECT_FALSE(w.m_unlockRoot->activeSelf());
    EXPECT_TRUE(notice_->activeSelf());
    EXPECT_FALSE(bg->isCollected());  // collecting is the notice check's work
    // The flag is stored under the list index 19, the same index the record was fetched with. Once
    // it is set, the next Set hides the notice although the theme is still uncollected.
    LocalSettings::SetBgThemeNotiClicked(19);
    w.Set(&row, bg, notice_);
    EXPECT_FALSE(notice_->activeSelf());
}

TEST_F(ThemeUnlockTest, WatchAdRowCollectsAtTheGoal) {
    auto& w = Make<CardBackThemeUnlock>();
    auto* backs = UserInfo<CardBackSkinInfoManager>::instance();
    auto* back = backs->GetCardBackSkinInfoByIndex(4);
    // Index 4 belongs to row 405. Two videos of three give the label 2/3 and a slider at about
    // 0.6667.
    const UnlockData row = *Common::ThemeUnlockTable().Find(405);  // WatchAD 3
    back->WatchADCount(2);
    w.Set(&row, back, notice_);
    EXPECT_EQ(w.m_unlockText->text(), "2/3");
    EXPECT_NEAR(w.m_progressSlider->value(), 0.6667f, 1e-4f);
    EXPECT_TRUE(w.m_adIcon->activeSelf());
    EXPECT_FALSE(w.m_lockIcon->activeSelf());
    EXPECT_FALSE(w.m_winsText->activeSelf());
    EXPECT_EQ(BarName(w), "bar_ad");
    EXPECT_FALSE(back->isCollected());

    // Calling Set is not a mere redraw here: with the count at the goal of 3 it also marks the
    // record as collected.
    back->WatchADCount(3);
    w.Set(&row, back, notice_);
    EXPECT_TRUE(back->isCollected());
    EXPECT_FALSE(w.m_unlockRoot->activeSelf());

    // Saved with its count, and counted by no notice check.
    const auto member = backs ? dynamic_cast<CardBackSkinInfoManagerImpl*>(backs)->SaveToJsonData()->dump() : "";
    // Compares the whole entry as text, including the order of its fields, so adding or reordering
    // a saved field means changing this string. The key uses the id: index 4 is skin 5.
    EXPECT_NE(member.find(R"("skin_id_5":{"card_back_skin_id":5,"selected":false,"collected":true,"collect_progress_count":0,"watchADCount":3})"),
              std::string::npos)
        << member;
}

TEST_F(ThemeUnlockTest, AlreadyCollectedAndRowlessCellsChangeNothing) {
    auto& w = Make<AniThemeUnlock>();
    auto* ani = UserInfo<CardAnimationInfoManager>::instance()->GetCardAnimationInfoByIndex(1);
    // Collected before Set runs, so Set meets a theme that is already at its goal and has to leave
    // it collected.
    ani->Collect();
    ani->WatchADCount(1);
    const UnlockData row = *Common::ThemeUnlockTable().Find(302);  // WatchAD 1
    w.Set(&row, ani, notice_);
    EXPECT_TRUE(ani->isCollected());
    EXPECT_FALSE(w.m_unlockRoot->activeSelf());

    auto& rowless = Make<CardThemeUnlock>();
    // A marker text: finding it unchanged after Set proves that a null row hides the root without
    // touching the label.
    rowless.m_unlockText->SetText("as authored");
    rowless.Set(nullptr, UserInfo<CardFrontSkinInfoManager>::instance()->GetCardFrontSkinInfoByIndex(3), notice_);
    EXPECT_FALSE(rowless.m_unlockRoot->activeSelf());
    EXPECT_EQ(rowless.m_unlockText->text(), "as authored");
    EXPECT_EQ(rowless.unlockData(), nullptr);

    // A row of another type keeps the display shown and changes nothing else.
    auto& other = Make<CardThemeUnlock>();
    // The display is newly made, so an empty label and a bar without a sprite show that neither
    // the wins path nor the video path wrote to it.
    const UnlockData odd = Row(103, static_cast<EUnlockType>(7), 2);
    other.Set(&odd, UserInfo<CardFrontSkinInfoManager>::instance()->GetCardFrontSkinInfoByIndex(2), notice_);
    EXPECT_TRUE(other.m_unlockRoot->activeSelf());
    EXPECT_EQ(other.m_unlockText->text(), "");
    EXPECT_FALSE(other.m_progressBarImage->sprite().has_value());
}

}  // namespace
}  // namespace Halvane::UISystem
