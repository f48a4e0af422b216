/*
 * Drives the trophy collection popup and the daily challenge invitation by taps, turns and close
 * events, in portrait and landscape. A tap on a year button slides the month list, and a tap on a
 * month fills the detail panel, so the tests let a slide settle before they read items or tap
 * them. Helpers go through the popup's active layout to reach its year selector, list and detail.
 * Both popups only raise events on their buttons; opening and closing is done through the popup
 * manager.
 */
#include "ui/collection_popup_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/base/resolution.h"
#include "tests/ui/daily_fixture.h"
#include "ui/daily_challenge_induce_popup_ui.h"

namespace Client::UI {
namespace {

using Info::User::DailyChallengeTrophyType;

class CollectionPopupTest : public Testing::DailyFixture {
protected:
    explicit CollectionPopupTest(int width = 1080, int height = 1920) : DailyFixture(width, height) {
        // The year slide runs over the visible width.
        h_.world().CreateObjectIn(*scene_, "Resolution")->AddComponent<Base::Resolution>()->SetDesignResolution(720.f, 1280.f);
    }

    CollectionPopupUI* OpenCollection() {
        auto* popup = Open<CollectionPopupUI>(PopupUIType::Collection);
        // A failed expectation does not end the helper, so callers assert on the returned pointer
        // themselves.
        EXPECT_NE(popup, nullptr);
        h_.Step();
        return popup;
    }
    // Looked up again on each use, since a turn changes the layout that is active.
    Collection_OrientationUI* Layout(CollectionPopupUI* popup) const { return popup->activedUI(); }
    Collection_MonthListUI* List(CollectionPopupUI* popup) const { return Layout(popup)->monthListUI(); }
    Collection_SelectMonthInfoUI* Detail(CollectionPopupUI* popup) const { return Layout(popup)->selectMonthInfoUI(); }
    engine::Object* Node(CollectionPopupUI* popup, const std::string& path) const {
        return Layout(popup)->gameObject().FindChild(path);
    }
    // Steps until the year slide has ended.
    void Settle(CollectionPopupUI* popup) {
        // Sixty frames bound the wait, so a slide that does not end fails the expectation below
        // instead of hanging the test.
        for (int i = 0; i < 60 && List(popup)->sliding(); ++i) h_.Step();
        h_.Step();
        EXPECT_FALSE(List(popup)->sliding());
    }
    // A null object counts as off.
    static bool On(const engine::Object* o) { return o && o->activeSelf(); }
};

TEST_F(CollectionPopupTest, EachMonthShowsItsTrophyAndTheDaysLeftForTheNext) {
    CollectionPopupUI* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Layout(popup)->yearUI()->selectYear(), (DateTime{2024, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(List(popup)->Item(2)->isSelect()) << "the current month at opening";
    EXPECT_EQ(Detail(popup)->monthTime(), (DateTime{2024, 3, 1, 0, 0, 0}));

    struct Case {
        DateTime month;
        DailyChallengeTrophyType picture;
        const char* left_text;  // KEY_UI_COLLECTION_LEFT as shown, or empty for the completed month
        const char* count_text;
    };
    // The rows pin the steps: Bronze at 10 days, Silver at 20, Gold for the whole month. So 20 of
    // 28 won in February leaves 8 to Gold, not 10, and a full March has no next trophy and no text
    // to compare.
    const Case cases[] = {{{2023, 1, 1, 0, 0, 0}, DailyChallengeTrophyType::Bronze, "10 more days to Silver", "10/31"},
                          {{2023, 2, 1, 0, 0, 0}, DailyChallengeTrophyType::Silver, "8 more days to Gold", "20/28"},
                          {{2023, 3, 1, 0, 0, 0}, DailyChallengeTrophyType::Gold, "", "31/31"},
                          {{2024, 4, 1, 0, 0, 0}, DailyChallengeTrophyType::None, "10 more days to Bronze", "0/30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_text);
        const DateTime shown = Layout(popup)->yearUI()->selectYear();
        // One tap moves one year, so neighbouring rows can be at most a year apart. The first row
        // goes back from 2024, the next two stay in 2023 and the last returns.
        if (shown.year > c.month.year) TapNode(Node(popup, "Panel/Year/Prev"));
        if (shown.year < c.month.year) TapNode(Node(popup, "Panel/Year/Next"));
        Settle(popup);
        Collection_MonthListItemUI* item = List(popup)->Item(static_cast<size_t>(c.month.month - 1));
        EXPECT_EQ(item->monthTime(), c.month);
        EXPECT_EQ(item->shownTrophy(), c.picture);
        TapNode(item->gameObject());
        EXPECT_TRUE(item->isSelect());
        Collection_SelectMonthInfoUI* detail = Detail(popup);
        EXPECT_EQ(detail->monthTime(), c.month);
        EXPECT_EQ(detail->shownTrophy(), c.picture);
        EXPECT_EQ(detail->leftCountParam()->Render(), c.count_text);
        const bool complete = std::string(c.left_text).empty();
        EXPECT_EQ(On(detail->leftTrophyObject()), !complete);
        EXPECT_EQ(On(detail->leftMaxTrophyObject()), complete);
        if (!complete) {
            EXPECT_EQ(detail->leftCountOfTrophyParam()->Render(), c.left_text);
        }
    }
    // The future month looked up is not written.
    const auto saved = days_.SaveToJsonData();
    ASSERT_TRUE(saved.has_value());
    // A month with wins is saved under this form of key, which gives the absence of month_2024_4
    // its meaning.
    EXPECT_TRUE(saved->contains("month_2023_1"));
    EXPECT_FALSE(saved->contains("month_2024_4"));
}

TEST_F(CollectionPopupTest, YearsRunFrom2018ToThisYearAndAYearChangeSelectsJanuary) {
    CollectionPopupUI* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    Collection_SelectYearUI* year = Layout(popup)->yearUI();
    EXPECT_FALSE(year->nextButton()->interactable());
    EXPECT_TRUE(year->prevButton()->interactable());
    TapNode(Node(popup, "Panel/Year/Next"));
    EXPECT_FALSE(List(popup)->sliding());
    EXPECT_EQ(year->selectYear().year, 2024);

    TapNode(Node(popup, "Panel/Year/Prev"));
    EXPECT_TRUE(List(popup)->sliding());
    Settle(popup);
    EXPECT_EQ(List(popup)->yearTime(), (DateTime{2023, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(List(popup)->Item(0)->isSelect());
    EXPECT_EQ(Detail(popup)->monthTime(), (DateTime{2023, 1, 1, 0, 0, 0}));
    EXPECT_EQ(List(popup)->gameObject().transform().localPosition().x, 0.f) << "back at rest";

    // A second press during a slide ends the first at once, then runs its own.
    year->OnPrevClick();
    // Three frames leave the first slide still under way when the next press comes.
    h_.Step(3);
    year->OnPrevClick();
    // The list's year follows the press at once, while its items wait for the refill. After 2023
    // the first press leads to 2022 and the second to 2021, so here the year says 2021 and the
    // items still 2022, until Settle.
    EXPECT_EQ(List(popup)->yearTime(), (DateTime{2021, 1, 1, 0, 0, 0}));
    EXPECT_EQ(List(popup)->Item(0)->monthTime(), (DateTime{2022, 1, 1, 0, 0, 0})) << "the first slide's refill ran";
    Settle(popup);
    EXPECT_EQ(List(popup)->Item(0)->monthTime(), (DateTime{2021, 1, 1, 0, 0, 0}));

    // Three more years back from 2021 reach 2018, where the previous button goes off and a tap on
    // it starts no slide.
    for (int i = 0; i < 3; ++i) {
        year->OnPrevClick();
        Settle(popup);
    }
    EXPECT_EQ(year->selectYear().year, 2018);
    EXPECT_FALSE(year->prevButton()->interactable());
    TapNode(Node(popup, "Panel/Year/Prev"));
    EXPECT_FALSE(List(popup)->sliding());
    EXPECT_EQ(year->selectYear().year, 2018);

    // A turn shows this year again, its current month selected.
    Turn(1920, 1080);
    ASSERT_EQ(Layout(popup)->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Layout(popup)->yearUI()->selectYear().year, 2024);
    EXPECT_TRUE(List(popup)->Item(2)->isSelect());
}

TEST_F(CollectionPopupTest, ItsCloseAndTheBackKeyRaiseOnClose) {
    CollectionPopupUI* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    int closes = 0;
    popup->onClose = [&] { ++closes; };
    TapNode(Node(popup, "Panel/Close"));
    // The close button has only raised the event and left the popup open, so the manager's close
    // event still finds it and brings the count to 2.
    root_->popupUIManager()->SendCloseEvent();
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(popup->activeSelf()) << "the opener closes it";
}

class CollectionShotTest : public CollectionPopupTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is true for landscape. GetParam can be read this early because GoogleTest sets
    // the parameter before it constructs the fixture.
    CollectionShotTest() : CollectionPopupTest(GetParam() ? 1920 : 1080, GetParam() ? 1080 : 1920) {}
};

TEST_P(CollectionShotTest, TheTrophiesOf2023AreDrawn) {
    CollectionPopupUI* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    TapNode(Node(popup, "Panel/Year/Prev"));
    Settle(popup);
    TapNode(List(popup)->Item(1)->gameObject());
    h_.Step();
    Artifact("collection");
    // The gold trophy of March: yellow; April's empty cup: grey.
    const auto gold = PixelAt(Centre(List(popup)->Item(2)->gameObject()));
    EXPECT_GT(gold.r, gold.b + 80);
    const auto none = PixelAt(Centre(List(popup)->Item(3)->gameObject()));
    // Grey has nearly equal channels, so red and blue may differ by less than 30 either way, while
    // gold has far more red than blue.
    EXPECT_LT(std::abs(int(none.r) - int(none.b)), 30);

    root_->popupUIManager()->ClosePopupUI(PopupUIType::Collection);
    h_.Step();
    ASSERT_TRUE(localization_.SetCurrentLanguage("Korean"));
    // The earlier pointer belongs to the closed popup, so it is replaced before anything is read
    // in the new language.
    popup = OpenCollection();
    // March 2024 has three won days and Bronze takes ten, so seven are left.
    EXPECT_EQ(Detail(popup)->leftCountOfTrophyParam()->Render(), "Bronze까지 7일 남음") << "the trophy's name as it stands";
    Artifact("collection", "ko");
}

INSTANTIATE_TEST_SUITE_P(Orientations, CollectionShotTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

// The invitation, opened by type: sized for the orientation it opens in; three buttons, three events.
class InvitationTest : public CollectionPopupTest, public ::testing::WithParamInterface<bool> {
protected:
    InvitationTest() : CollectionPopupTest(GetParam() ? 1920 : 1080, GetParam() ? 1080 : 1920) {}
};

TEST_P(InvitationTest, OpensLaidOutForItsOrientationAndRaisesItsThreeEvents) {
    auto* invite = Open<DailyChallengeInducePopupUI>(PopupUIType::DailyChallengeInduce);
    ASSERT_NE(invite, nullptr);
    h_.Step();
    const auto* rect = invite->root()->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), GetParam() ? invite->root()->landscapeSize() : invite->root()->portraitSize());
    // One string keeps the order of the events as well as their number. The second close comes
    // from the manager's close event, after the three taps.
    std::string raised;
    invite->onLater = [&] { raised += "later "; };
    invite->onPlayNow = [&] { raised += "play "; };
    invite->onClose = [&] { raised += "close "; };
    engine::Object& root = invite->root()->gameObject();
    for (const char* name : {"Panel/Later", "Panel/PlayNow", "Panel/Close"}) TapNode(root.FindChild(name));
    root_->popupUIManager()->SendCloseEvent();
    EXPECT_EQ(raised, "later play close close ");
    Artifact("invitation");
    const auto play = PixelAt(Centre(*root.FindChild("Panel/PlayNow")) + engine::Vector2{170.f, 0.f});
    EXPECT_GT(play.g, play.r + 40) << "the green play-now button";

    Turn(GetParam() ? 1080 : 1920, GetParam() ? 1920 : 1080);
    // The same rect is read after the turn: the root is resized in place, to the size of the other
    // orientation.
    EXPECT_EQ(rect->sizeDelta(), GetParam() ? invite->root()->portraitSize() : invite->root()->landscapeSize());
}

INSTANTIATE_TEST_SUITE_P(Orientations, InvitationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace Client::UI
