/*
 * Drives the theme popup through taps, clicks, turns and reopenings and checks its cells, tabs,
 * preview, notices and the saved text. The fixture builds a fresh profile, a game manager with a
 * scripted ad source and a popup whose callbacks write to a log. An unlock runs from a cell tap
 * through the message box and the ad request to the reward callback, which changes the record;
 * several tests stop that path at different points. A tap on a collected theme changes the popup's
 * pending choice, while the profile's selection stays put because the bound callbacks do not
 * select.
 */
#include "ui/theme_popup_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/program_settings.h"
#include "core/base/rewarded_ad_platform.h"
#include "engine/base/log.h"
#include "engine/grid_layout.h"
#include "engine/html_color.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/world.h"
#include "records/game_manager.h"
#include "records/local_settings.h"
#include "tests/records/records_fixture.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

using namespace Info::User;
using Halvane::Common::GameManager;

// Rewarded videos that answer when the test says so.
class ScriptedAd final : public Base::RewardedAdPlatform {
public:
    // A request counts at once and its callback is parked until the test calls Grant or Refuse.
    // There is room for one: a second request before an answer replaces the first, whose reward
    // then never arrives.
    void ShowRewardVideo(OnReward on_reward) override {
        ++requests;
        pending = std::move(on_reward);
    }
    bool IsRewardedVideoAvailable() const override { return true; }
    void Grant() {
        // Empties pending before the call, so a reward that asks for another video from inside the
        // callback keeps its new request. The explicit null is needed because a moved-from
        // callable need not be empty; with it a second Grant does nothing.
        auto reward = std::move(pending);
        pending = nullptr;
        if (reward) reward();
    }
    // Drops the callback without calling it, so the requester gets no signal that the video was
    // refused.
    void Refuse() { pending = nullptr; }
    int requests = 0;
    OnReward pending;
};

// The real theme collections in a fresh profile (the first theme of each kind owned and selected),
// one save slot, the game-wide manager with scripted videos, and the popup as the game-play state
// binds it, with every event logged.
class ThemePopupTest : public Testing::PopupFixture {
protected:
    // The tables, save slot and options come first, then the user collections and statistics, and
    // after them the manager, because CheckAllThemeNotify counts new themes from the wins and
    // collections already in place. The popup is bound last. A derived fixture passes another
    // screen size; the default is portrait.
    explicit ThemePopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        TimeUtil::SetSource(std::make_shared<FixedTimeSource>(1714555800000, Info::User::Testing::LocalAt(2024, 5, 1, 9, 30, 0)));
        tables_.Init();
        tables_.Load();
        slots_.Init();
        slots_.Load();
        slots_.CreateSaveSlot();
        options_.Init();
        options_.DefaultSetting();
        // Empties the registry before registering, so nothing left by an earlier test is carried
        // into this profile.
        Info::UserInfoManager::ClearRegistry();
        Info::User::RegisterUserInfos();
        users_.Init();
        users_.DefaultSetting();
        statistics_.InitInstance();
        manager_ = &GameManager::CreateObject(h_.world());
        manager_->SetAd(&ad_);
        manager_->CheckAllThemeNotify();
        popup_ = Popup<ThemePopupUI>(PopupUIType::Theme);
        // A selection is logged and goes no further, so the profile's selected front stays at 1
        // whatever a test taps. A test that needs the selection itself to change has to make that
        // change through the collection.
        popup_->onChangeTab = [this](int i) { log.push_back("tab " + std::to_string(i)); };
        popup_->onSelectFrontSkin = [this](int id) { log.push_back("front " + std::to_string(id)); };
        popup_->onSelectBackSkin = [this](int id) { log.push_back("back " + std::to_string(id)); };
        popup_->onSelectBgSkin = [this](int id) { log.push_back("bg " + std::to_string(id)); };
        popup_->onSelectAnimation = [this](int id) { log.push_back("animation " + std::to_string(id)); };
        popup_->onCollectAnimation = [this](int id) { log.push_back("collect animation " + std::to_string(id)); };
        popup_->onClose = [] { PopupUIManager::instance()->ClosePopupUI(PopupUIType::Theme); };
    }
    // This body runs before the members are destroyed, so the manager goes while ad_, whose
    // address it was given, still exists. The registry and the clock are global and are reset here
    // so that they do not reach the next test.
    ~ThemePopupTest() override {
        if (manager_) h_.world().Destroy(&manager_->object());
        Info::UserInfoManager::ClearRegistry();
        TimeUtil::SetSource(nullptr);
    }

    void OpenThemes() {
        Open<ThemePopupUI>(PopupUIType::Theme);
        h_.Step();
    }
    void CloseThemes() {
        PopupUIManager::instance()->ClosePopupUI(PopupUIType::Theme);
        h_.Step(2);
    }
    // The cast is unchecked, so Page must match the tab number: 0 fronts, 1 backs, 2 backgrounds,
    // 3 animations. The list belongs to the layout active at the call; after a turn, call this
    // again instead of keeping the old reference.
    template <class Page>
    auto& Items(size_t page) const {
        return static_cast<Page*>(popup_->activedUI()->page(page))->list()->items();
    }
    // Takes a list index, not an id. Fronts are numbered from 1, so Front(4) is the cell of theme
    // 5.
    Theme_CardFrontPageListItemUI* Front(size_t index) const {
        return static_cast<Theme_CardFrontPageListItemUI*>(Items<Theme_CardFrontPageUI>(0)[index].get());
    }
    // Counts by the cell's own active flag, which stays set while its page is hidden; a test can
    // therefore count the cells of all four tabs with the last one on screen. Cells hidden by a
    // shorter collection remain in the list but are not counted.
    template <class Page>
    int ShownCells(size_t page) const {
        int shown = 0;
        for (const auto& item : Items<Page>(page)) shown += item.get()->activeSelf() ? 1 : 0;
        return shown;
    }
    // Returns a list rather than one id, so a comparison also fails when two cells are marked or
    // none is. Hidden cells are skipped before they are asked for an id, as they may hold no
    // record.
    template <class Page>
    std::vector<int> MarkedIds(size_t page) const {
        std::vector<int> ids;
        for (const auto& item : Items<Page>(page)) {
            if (item.get()->activeSelf() && item.get()->isSelected()) ids.push_back(item.get()->id());
        }
        return ids;
    }
    // Taps the tab's node instead of setting an index, so the change callback and its log entry
    // are covered too. The index must be 0 to 3.
    void ShowTab(int index) {
        TapNode(&popup_->activedUI()->tabs()[static_cast<size_t>(index)]->object());
        h_.Step();
    }
    // A null image or one without a sprite gives an empty name, so a missing picture ends in a
    // failed comparison and not in a null access.
    static std::string SpriteName(const engine::Image* image) {
        return image && image->sprite() ? image->sprite()->name : std::string();
    }
    CardFrontSkinInfoManager& fronts() const { return *Info::UserInfo<CardFrontSkinInfoManager>::instance(); }
    GameBgSkinInfoManager& backgrounds() const { return *Info::UserInfo<GameBgSkinInfoManager>::instance(); }
    // Copies of this text taken before and after an action show whether the action saved anything.
    std::string SavedUserText() const { return slots_.userInfoTextOfSelectSlot(); }

    Data::DefinitionDataManager tables_;
    Info::SaveSlotManager slots_;
    Info::GameOptionInfoManager options_;
    Info::UserInfoManager users_;
    Info::GameInfoManager games_;
    Info::User::Testing::ScriptedStatistics statistics_;
    ScriptedAd ad_;
    // Belongs to an object of the world, which the destructor destroys through the world; never
    // delete it directly.
    GameManager* manager_ = nullptr;
    ThemePopupUI* popup_ = nullptr;
    // One entry for each logged callback in the order raised, such as "bg 3" for the background
    // with id 3.
    std::vector<std::string> log;
};

// Each tab lists its whole collection with the selected theme marked, the lock display on the
// locked themes and nothing else shown; the popup opens on the first tab whatever tab was last.
TEST_F(ThemePopupTest, EachTabListsItsCollectionWithTheSelectionMarkedAndOpensOnTheFirstTab) {
    OpenThemes();
    ASSERT_NE(popup_->activedUI(), nullptr);
    struct Tab {
        const char* variant;
        int cells;
    };
    const Tab tabs[] = {{"front", 12}, {"back", 13}, {"bg", 45}, {"animation", 14}};
    // Tab 0 is already shown after the opening, so the loop does not tap it; hence the log checked
    // below holds three changes, not four.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) ShowTab(i);
        SCOPED_TRACE(tabs[i].variant);
        const auto pages = popup_->activedUI()->pages();
        for (int p = 0; p < 4; ++p) EXPECT_EQ(pages[static_cast<size_t>(p)]->activeSelf(), p == i) << p;
        Artifact("theme", tabs[i].variant);
    }
    EXPECT_EQ(ShownCells<Theme_CardFrontPageUI>(0), 12);
    EXPECT_EQ(ShownCells<Theme_CardBackPageUI>(1), 13);
    EXPECT_EQ(ShownCells<Theme_GameBgPageUI>(2), 45);
    EXPECT_EQ(ShownCells<Theme_CardAnimationPageUI>(3), 14);
    EXPECT_EQ(MarkedIds<Theme_CardFrontPageUI>(0), std::vector<int>{fronts().selectedCardFrontSkinID()});
    EXPECT_EQ(MarkedIds<Theme_GameBgPageUI>(2), std::vector<int>{backgrounds().selectedGameBgSkinID()});
    EXPECT_EQ(log, (std::vector<std::string>{"tab 1", "tab 2", "tab 3"}));
    localization_.SetCurrentLanguage("Korean");
    ShowTab(0);
    Artifact("theme", "front_ko");
    localization_.SetCurrentLanguage("English");

    // The free theme shows no lock; an ad theme its count, a won-games theme the wins towards its goal.
    const auto lock_text = [this](size_t i) { return Front(i)->unlockWidget()->m_unlockText->text(); };
    EXPECT_FALSE(Front(0)->unlockWidget()->m_unlockRoot->activeSelf());
    EXPECT_TRUE(Front(1)->unlockWidget()->m_unlockRoot->activeSelf());
    // The label reads progress over goal. Other tests build on these goals: theme 2 needs one
    // video, theme 5 three videos and theme 9 ten wins.
    EXPECT_EQ(lock_text(1), "0/1");
    EXPECT_EQ(lock_text(4), "0/3");
    EXPECT_EQ(lock_text(8), "0/10");

    CloseThemes();
    // The ShowTab(0) for the Korean picture came from tab 3 and was logged as well. Emptying the
    // log here means that an entry found at the end can come only from the reopening or the
    // repeated tap.
    log.clear();
    OpenThemes();
    EXPECT_EQ(popup_->selectedTabIndex(), 0);
    EXPECT_TRUE(popup_->activedUI()->page(0)->activeSelf());
    EXPECT_FALSE(popup_->activedUI()->page(3)->activeSelf());
    ShowTab(0);
    EXPECT_EQ(log, std::vector<std::string>{}) << "the shown tab again raises no change";
}

// A tap by the cell's unlock row: an ad theme asks first (No changes and saves nothing); a collected
// theme is proposed, marked and previewed; a won-games theme not yet earned does nothing.
TEST_F(ThemePopupTest, ATapAsksForAnAdProposesACollectedThemeAndIgnoresAnUnearnedOne) {
    OpenThemes();
    // Taken after the opening, so a save made by opening the popup is not mistaken for one made by
    // the tap.
    const std::string saved = SavedUserText();
    TapNode(&Front(1)->object());
    ASSERT_TRUE(Box()->IsShow());
    Box()->OnCancelClick();
    h_.Step();
    EXPECT_EQ(ad_.requests, 0);
    EXPECT_EQ(Front(1)->record()->WatchADCount(), 0);
    EXPECT_EQ(SavedUserText(), saved);
    EXPECT_EQ(popup_->selectFrontSkinID(), 1);

    Front(8)->OnClick();  // wins 0 of 10
    EXPECT_FALSE(Box()->IsShow());
    EXPECT_EQ(popup_->selectFrontSkinID(), 1);

    // Brings the theme to its goal of three videos straight through the records. Index 4 is theme
    // 5, the id expected below. Refresh then lets the open cell pick up the change before it is
    // tapped.
    fronts().GetCardFrontSkinInfoByIndex(4)->WatchADCount(3);
    fronts().SetCardCollect(4);
    popup_->Refresh();
    TapNode(&Front(4)->object());
    EXPECT_FALSE(Box()->IsShow()) << "a collected ad theme is proposed at once";
    EXPECT_EQ(popup_->selectFrontSkinID(), 5);
    EXPECT_EQ(MarkedIds<Theme_CardFrontPageUI>(0), std::vector<int>{5});
    // The preview must follow the pending choice: each face points to the record of theme 5 and
    // draws the sprite which that record names for the face's own card.
    for (Theme_CardPreviewFrontUI* face : popup_->activedUI()->preview()->fronts()) {
        EXPECT_EQ(face->info(), fronts().GetCardFrontSkinInfoByFrontSkinID(5));
        EXPECT_EQ(SpriteName(face->mainImage()), face->info()->GetMainSpriteNameByCardID(face->cardID()));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"front 5"}));
    Artifact("theme_preview");
    EXPECT_EQ(fronts().selectedCardFrontSkinID(), 1) << "the popup never selects itself";
}

// The granted video counts on its answer: the cell unlocks (saved) but is not proposed; a second
// tap proposes it. A refused video changes and saves nothing and leaves nothing waiting.
TEST_F(ThemePopupTest, AGrantedVideoUnlocksWithoutProposingAndARefusedOneChangesNothing) {
    OpenThemes();
    TapNode(&Front(1)->object());
    Box()->OnConfirmClick();
    h_.Step();
    ASSERT_EQ(ad_.requests, 1);
    // Taken between the request and the refusal, so the comparison below covers the refusal alone.
    const std::string before = SavedUserText();
    ad_.Refuse();
    h_.Step();
    EXPECT_EQ(Front(1)->record()->WatchADCount(), 0);
    EXPECT_FALSE(Front(1)->record()->isCollected());
    EXPECT_EQ(SavedUserText(), before);

    // Asking again has to reach the ad source as a second request; the refused one must not block
    // it.
    TapNode(&Front(1)->object());
    Box()->OnConfirmClick();
    h_.Step();
    ASSERT_EQ(ad_.requests, 2);
    EXPECT_EQ(Front(1)->record()->WatchADCount(), 0) << "nothing before the answer";
    ad_.Grant();
    h_.Step();
    // The goal of this theme is one video, so a single grant takes it from 0/1 to collected and
    // the lock display disappears with it.
    EXPECT_EQ(Front(1)->record()->WatchADCount(), 1);
    EXPECT_TRUE(Front(1)->record()->isCollected());
    EXPECT_FALSE(Front(1)->unlockWidget()->m_unlockRoot->activeSelf());
    // The saved text is keyed by id, not by list index: index 1 is theme 2, hence skin_id_2 here
    // and "front 2" in the log.
    EXPECT_NE(SavedUserText().find("\"skin_id_2\""), std::string::npos) << SavedUserText();
    EXPECT_EQ(popup_->selectFrontSkinID(), 1) << "unlocked, not proposed";
    TapNode(&Front(1)->object());
    EXPECT_EQ(popup_->selectFrontSkinID(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"front 2"}));
}

// A reward that arrives after the popup closed, or after a turn, still counts for the theme that
// was asked for and is saved; the reopened popup shows it unlocked.
TEST_F(ThemePopupTest, ARewardAfterTheCellLetGoOfItsThemeCountsForThatThemeAndIsSaved) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "closed" : "turned");
        OpenThemes();
        // The passes use different backgrounds because the first one leaves its theme collected,
        // and a click on a collected theme would no longer open the box that this path needs.
        const int index = close ? 1 : 2;
        ShowTab(2);
        auto* cell = Items<Theme_GameBgPageUI>(2)[static_cast<size_t>(index)].get();
        // Fetched from the collection and kept, because the cell lets go of its record when the
        // popup closes or turns, and the reward must still reach this same record.
        GameBgSkinInfo* record = backgrounds().GetGameBgSkinInfoByIndex(index);
        cell->OnClick();
        Box()->OnConfirmClick();
        h_.Step();
        if (close) {
            CloseThemes();
        } else {
            Turn(1920, 1080);
        }
        ad_.Grant();
        h_.Step();
        EXPECT_EQ(record->WatchADCount(), 1);
        EXPECT_TRUE(record->isCollected());
        EXPECT_NE(SavedUserText().find("\"skin_id_" + std::to_string(record->gameBgSkinID()) + "\""), std::string::npos);
        // A reopened popup starts on tab 0, so the background tab has to be shown again; a turn
        // keeps the tab and needs no tap.
        if (close) {
            OpenThemes();
            ShowTab(2);
        }
        // Looked up again, since after a turn the active layout has its own cells and the clicked
        // one belongs to the other layout.
        auto* shown = Items<Theme_GameBgPageUI>(2)[static_cast<size_t>(index)].get();
        EXPECT_FALSE(shown->unlockWidget()->m_unlockRoot->activeSelf());
        CloseThemes();
        Turn(1080, 1920);
    }
}

// An earned won-games theme carries its cell's and its tab's notice until tapped; the tap clears
// both (stored in the preferences) and proposes it.
TEST_F(ThemePopupTest, AnEarnedThemeShowsItsNoticesUntilTapped) {
    // The check made by the fixture ran before these wins existed, so it is run again, ahead of
    // the opening that draws the marks from its counts.
    statistics_.SetTotalClear(3);
    manager_->CheckAllThemeNotify();
    ASSERT_EQ(manager_->NotiBgThemeCount, 2);  // backgrounds 15 and 16 want 3 wins
    OpenThemes();
    const auto marks = popup_->activedUI()->noticeIcons();
    EXPECT_EQ((std::vector<bool>{marks[0]->activeSelf(), marks[1]->activeSelf(), marks[2]->activeSelf(), marks[3]->activeSelf()}),
              (std::vector<bool>{false, false, true, false}));
    ShowTab(2);
    auto& cells = Items<Theme_GameBgPageUI>(2);
    // Indices 14 and 15 are backgrounds 15 and 16. Index 16, the next in the list, is the
    // counterexample that must carry no notice.
    EXPECT_TRUE(cells[14].get()->noticeIcon()->activeSelf());
    EXPECT_TRUE(cells[15].get()->noticeIcon()->activeSelf());
    EXPECT_FALSE(cells[16].get()->noticeIcon()->activeSelf());
    auto* view = popup_->activedUI()->page(2)->object().GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    // The scroll position matters to the picture alone: the clicks below go straight to the cells,
    // wherever they lie in the view.
    view->SetNormalizedPosition({0.f, 0.68f});
    Artifact("theme", "notice");

    cells[14].get()->OnClick();
    // The clicked flag is stored under the list index, 14 here, whereas the pending choice further
    // down is the cell's id. Keep the two apart when changing either.
    EXPECT_EQ(Halvane::Common::LocalSettings::GetBgThemeNotiClicked(14), 1);
    EXPECT_EQ(manager_->NotiBgThemeCount, 1);
    EXPECT_FALSE(cells[14].get()->noticeIcon()->activeSelf());
    // One new background is left, so the tab keeps its mark; it goes out when the second click
    // takes the count from 1 to 0.
    EXPECT_TRUE(marks[2]->activeSelf());
    EXPECT_EQ(popup_->selectBgSkinID(), cells[14].get()->id());
    cells[15].get()->OnClick();
    EXPECT_EQ(manager_->NotiBgThemeCount, 0);
    EXPECT_FALSE(marks[2]->activeSelf());
    EXPECT_FALSE(manager_->IsNotiTheme());
}

// A record beyond the kind's unlock rows has no rule: its lock display hides, a tap only proposes
// it when collected, and it is logged once.
TEST_F(ThemePopupTest, ACellWithoutAnUnlockRowFollowsNoRule) {
    OpenThemes();
    // Capturing starts after the opening, so lines logged while the popup was built do not enter
    // the count at the end.
    engine::ScopedLogCapture logs;
    struct Case {
        const char* name;
        bool collected;
        int pending;
    };
    // Index 3 is theme 4. Uncollected, the click leaves the pending choice at its starting value
    // 1; collected, it moves the choice to 4. The order matters, as nothing undoes the collecting.
    const Case cases[] = {{"not collected", false, 1}, {"collected", true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardFrontSkinInfo* record = fronts().GetCardFrontSkinInfoByIndex(3);
        if (c.collected) fronts().SetCardCollect(3);
        Theme_CardFrontPageListItemUI* cell = Front(3);
        // Only the list index is out of range; the record is the one the cell had before. Init
        // comes after the collecting, so the cell is set up from the record's new state.
        cell->Init(40, record);  // list index 40: no row 141
        EXPECT_EQ(cell->unlockData(), nullptr);
        EXPECT_FALSE(cell->unlockWidget()->m_unlockRoot->activeSelf());
        cell->OnClick();
        EXPECT_FALSE(Box()->IsShow());
        EXPECT_EQ(popup_->selectFrontSkinID(), c.pending);
        EXPECT_FALSE(record->isCollected() && !c.collected) << "no rule collected it";
    }
    // Both cases set the same cell up without a row, yet the message must appear once in total and
    // not once for each Init.
    int lines = 0;
    for (const auto& line : logs.sink().lines()) lines += line.message.find("no unlock row") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// The tab marks follow the four new-theme counts, at each opening and refresh.
TEST_F(ThemePopupTest, EachTabMarkFollowsItsKindsCount) {
    OpenThemes();
    struct Case {
        int* count;
        size_t tab;
    };
    // The cases point at the manager's own counters, so each can raise one and put it back to 0.
    // With the background counter at 2 and the others at 0, the marks must read false, false,
    // true, false.
    const Case cases[] = {{&manager_->NotiCardThemeCount, 0}, {&manager_->NotiCardBackThemeCount, 1},
                          {&manager_->NotiBgThemeCount, 2}, {&manager_->NotiAniThemeCount, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        *c.count = 2;
        // Refresh has to draw the marks from the counters as they stand; no notice check is run
        // here that would count anew.
        popup_->Refresh();
        const auto marks = popup_->activedUI()->noticeIcons();
        for (size_t t = 0; t < marks.size(); ++t) EXPECT_EQ(marks[t]->activeSelf(), t == c.tab) << t;
        *c.count = 0;
    }
    popup_->Refresh();
    for (engine::Object* mark : popup_->activedUI()->noticeIcons()) EXPECT_FALSE(mark->activeSelf());
}

// A collection that lists fewer themes than the cells made at an earlier opening: the extra cells
// are hidden and kept.
class FewerAnimations final : public Info::UserInfo<CardAnimationInfoManager> {
public:
    // Forwards to the real collection by reference and shortens just the count and the lookup by
    // index, so all must outlive this object.
    FewerAnimations(CardAnimationInfoManager& all, int count) : all_(all), count_(count) {}
    Info::UserInfoType userInfoType() const override { return Info::UserInfoType::CardAnimation; }
    // The wrapper has no state of its own to store, so saving yields nothing and loading accepts
    // any input.
    std::optional<SavedJson> SaveToJsonData() const override { return std::nullopt; }
    bool LoadFromJsonData(const LoadedJson*) override { return true; }
    int selectedCardAnimationID() const override { return all_.selectedCardAnimationID(); }
    CardAnimationInfo* selectedCardAnimationInfo() const override { return all_.selectedCardAnimationInfo(); }
    int GetCountOfCardAnimationInfo() const override { return count_; }
    // From count_ upward the result is null: with a count of 3, indices 0 to 2 give themes and 3
    // to 13 give none. The lookup by id below is not cut and still reaches the whole collection.
    CardAnimationInfo* GetCardAnimationInfoByIndex(int index) const override {
        return index < count_ ? all_.GetCardAnimationInfoByIndex(index) : nullptr;
    }
    CardAnimationInfo* GetCardAnimationInfoByCardAnimationID(int id) const override {
        return all_.GetCardAnimationInfoByCardAnimationID(id);
    }
    bool SelectCardAniamtionInfo(int id) override { return all_.SelectCardAniamtionInfo(id); }
    void SetAniCollect(int index) override { all_.SetAniCollect(index); }

private:
    CardAnimationInfoManager& all_;
    int count_;
};

TEST_F(ThemePopupTest, AShorterCollectionHidesTheCellsBeyondItsCountAndKeepsThem) {
    OpenThemes();
    const auto* page = static_cast<Theme_CardAnimationPageUI*>(popup_->activedUI()->page(3));
    const auto* grid = page->gameObject().GetComponentInChildren<engine::GridLayout>();
    ASSERT_EQ(grid->madeCount(), 14u);
    // The address of the last cell from the first opening. Comparing it later tells a kept cell
    // from a new one made in the same place.
    const engine::Object* last = grid->Cell(13);
    CloseThemes();
    // The cast reaches the type whose InitInstance can put the real collection back at the end.
    auto* all = dynamic_cast<Info::UserInfo<CardAnimationInfoManager>*>(Info::UserInfo<CardAnimationInfoManager>::instance());
    ASSERT_NE(all, nullptr);
    // The swap is made while the popup is closed, so the next opening reads the shorter collection
    // from the start.
    FewerAnimations fewer(*all, 3);
    fewer.InitInstance();
    OpenThemes();
    EXPECT_EQ(grid->madeCount(), 14u);
    EXPECT_EQ(grid->Cell(13), last) << "kept, not made again";
    EXPECT_EQ(ShownCells<Theme_CardAnimationPageUI>(3), 3);
    // Index 5 lies beyond the three themes, so its cell must have been emptied as well as hidden.
    EXPECT_EQ(Items<Theme_CardAnimationPageUI>(3)[5].get()->record(), nullptr);
    // The wrapper is a local, so the popup is closed and the real collection made the instance
    // again before it goes out of scope.
    CloseThemes();
    all->InitInstance();
}

// Inside the editor the reward comes at once, without a video.
TEST_F(ThemePopupTest, InsideTheEditorTheRewardComesAtOnce) {
    Base::ProgramSettings settings;
    settings.dev.editor = true;
    // The current settings now point at a local, so the pointer is set back to null before the
    // test ends.
    Base::ProgramSettings::SetCurrent(&settings);
    OpenThemes();
    // Confirming is enough to collect theme 3: no Grant is called, and the request count stays 0.
    TapNode(&Front(2)->object());
    Box()->OnConfirmClick();
    h_.Step();
    EXPECT_EQ(ad_.requests, 0);
    EXPECT_EQ(Front(2)->record()->WatchADCount(), 1);
    EXPECT_TRUE(Front(2)->record()->isCollected());
    Base::ProgramSettings::SetCurrent(nullptr);
}

// Large-print fronts 9 and 10 draw their main and suit pictures scaled up, in the cells and in the
// preview; every other front at scale 1.
TEST_F(ThemePopupTest, LargePrintFrontsAreDrawnScaledUp) {
    OpenThemes();
    for (size_t i = 0; i < 12; ++i) {
        // Indices 8 and 9 are fronts 9 and 10. Besides the scale, their main picture sits at
        // height 80 instead of 73.
        const bool large = i == 8 || i == 9;
        SCOPED_TRACE(i);
        const auto* main = Front(i)->mainImage();
        EXPECT_FLOAT_EQ(main->transform().localScale().x, large ? 1.56f : 1.f);
        EXPECT_FLOAT_EQ(Front(i)->typeImage()->transform().localScale().y, large ? 1.5f : 1.f);
        EXPECT_FLOAT_EQ(main->object().GetComponent<engine::RectTransform>()->anchoredPosition().y, large ? 80.f : 73.f);
    }
    Theme_CardPreviewUI* preview = popup_->activedUI()->preview();
    // Called on the preview itself, so the popup's pending choice stays at 1, which is the mark
    // expected at the end.
    preview->OnChangeFrontSkin(9);
    const auto* face = preview->fronts().front();
    EXPECT_FLOAT_EQ(face->mainImage()->transform().localScale().x, 1.56f);
    // The picture keeps its sprite's own width, so the enlargement comes from the scale alone;
    // widening the size as well would enlarge it twice.
    const engine::Vector2 size = face->mainImage()->object().GetComponent<engine::RectTransform>()->sizeDelta();
    EXPECT_FLOAT_EQ(size.x, face->mainImage()->sprite()->rect.width);
    preview->OnChangeFrontSkin(999);
    EXPECT_EQ(face->info()->cardFrontSkinID(), 9) << "an unknown id leaves the faces";
    static_cast<Theme_CardFrontPageUI*>(popup_->activedUI()->page(0))->list()->SelectSkinUI(999);
    EXPECT_EQ(MarkedIds<Theme_CardFrontPageUI>(0), std::vector<int>{1}) << "and the mark where it was";
}

// A colour background, as the preview is handed one.
class ColourBackground final : public GameBgSkinInfo {
public:
    int gameBgSkinID() const override { return 77; }
    Data::Definition::GameBgSkinType gameBgskinType() const override { return Data::Definition::GameBgSkinType::WOSBG; }
    bool isSelected() const override { return false; }
    int collectProgressCount() const override { return 0; }
    bool isCollected() const override { return true; }
    engine::Color topBgColor() const override { return {}; }
    engine::Color arrowColor() const override { return {}; }
    Sprite thumbnailSprite() const override { return std::nullopt; }
    Sprite bgSkinSprite() const override { return engine::Sprite::WholeTexture("Art/GameBg/bg_03", {128.f, 128.f}); }
    Sprite topbarSkinSprite() const override { return std::nullopt; }
    // The colour is carried by the thumbnail name as hexadecimal red, green and blue; 33, 66 and
    // CC are the values the pixel check below looks for.
    std::string thumbnailName() const override { return "#3366CC"; }
    // There is no table row behind this background, so the preview has to draw it from the other
    // accessors.
    const Data::Definition::GameBgSkinData* gameBgSkinData() const override { return nullptr; }
    int WatchADCount() const override { return 0; }
    void WatchADCount(int) override {}
    void Collect() override {}
};

// The preview draws a colour background as its colour under the pattern, as the table does, and a
// picture background as its picture.
TEST_F(ThemePopupTest, ThePreviewDrawsAColourBackgroundUnderItsPattern) {
    OpenThemes();
    Theme_CardPreviewGameBgUI* bg = popup_->activedUI()->preview()->gameBg();
    EXPECT_TRUE(bg->pictureImage()->object().activeSelf()) << "the first background is a picture";
    ColourBackground colour;
    bg->Init(&colour);
    EXPECT_TRUE(bg->wosImage()->object().activeSelf());
    EXPECT_FALSE(bg->tilingImage()->object().activeSelf());
    EXPECT_FALSE(bg->pictureImage()->object().activeSelf());
    EXPECT_EQ(bg->wosPattern()->sprite(), colour.bgSkinSprite());
    h_.Step();
    // A corner of the preview, clear of the cards: the colour, lightly patterned.
    const engine::Rect r = bg->object().GetComponent<engine::RectTransform>()->screenRect();
    // Six pixels in from the corner keeps the sample inside the preview, and the tolerance of 60
    // leaves room for the pattern drawn over the flat colour.
    const auto px = PixelAt({r.x + 6.f, r.y + 6.f});
    EXPECT_NEAR(px.r, 0x33, 60);
    EXPECT_NEAR(px.g, 0x66, 60);
    EXPECT_NEAR(px.b, 0xCC, 60);
    Artifact("theme_preview", "colour");
    // Unbinds the local record before it goes out of scope, as the popup is still open.
    bg->UnInit();
}

// Starts on a wide screen, so the first turn goes from the landscape layout to the portrait one.
class ThemePopupLandscapeTest : public ThemePopupTest {
protected:
    ThemePopupLandscapeTest() : ThemePopupTest(1920, 1080) {}
};

// A turn keeps the pending choice and the tab, and the turned layout marks the pending theme.
TEST_F(ThemePopupLandscapeTest, ATurnKeepsThePendingThemeAndTheTab) {
    // Back 3 unlocked by its one ad.
    Info::UserInfo<CardBackSkinInfoManager>::instance()->GetCardBackSkinInfoByIndex(2)->WatchADCount(1);
    // Collected before the opening, so the cell is set up unlocked and the tap proposes it at once
    // instead of asking for a video.
    Info::UserInfo<CardBackSkinInfoManager>::instance()->SetCardCollect(2);
    OpenThemes();
    Artifact("theme", "front");
    ShowTab(1);
    const int back = Items<Theme_CardBackPageUI>(1)[2].get()->id();
    TapNode(&Items<Theme_CardBackPageUI>(1)[2].get()->object());
    ASSERT_EQ(popup_->selectBackSkinID(), back);
    // Kept to prove that the turn switched to another layout object. The helpers read the active
    // layout, so the checks after the turn look at the portrait cells.
    Theme_OrientationUI* wide = popup_->activedUI();
    Artifact("theme", "back");
    Turn(1080, 1920);
    ASSERT_NE(popup_->activedUI(), wide);
    EXPECT_EQ(popup_->selectBackSkinID(), back);
    EXPECT_TRUE(popup_->activedUI()->tabs()[1]->isOn());
    EXPECT_TRUE(popup_->activedUI()->page(1)->activeSelf());
    EXPECT_EQ(MarkedIds<Theme_CardBackPageUI>(1), std::vector<int>{back});
    // The preview of the new layout must show the pending back too, not the one selected in the
    // profile.
    EXPECT_EQ(popup_->activedUI()->preview()->back()->backImage()->sprite(),
              Info::UserInfo<CardBackSkinInfoManager>::instance()->GetCardBackSkinInfoByBackSkinID(back)->skinSprite());
    Turn(1920, 1080);
    for (int i : {2, 3}) {
        ShowTab(i);
        Artifact("theme", i == 2 ? "bg" : "animation");
    }
}

}  // namespace
}  // namespace Client::UI
