/*
 * Checks the agreement flow of the terms popup: two toggles decide whether the agree button is
 * live, a press raises the event after a delay, and closing first cancels it. The main fixture
 * binds the popup's callbacks to counters, so a test can tell whether and how often an event was
 * raised. Some tests tap the nodes as a user would, others call the handlers directly to skip the
 * press or the delay.
 */
#include "ui/terms_popup_ui.h"

#include <gtest/gtest.h>

#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

class TermsPopupTest : public Testing::PopupFixture {
protected:
    // Binds the callbacks at each opening but does not reset the counters, so counts add up across
    // openings within a test.
    TermsPopupUI* OpenTerms() {
        TermsPopupUI* terms = Open<TermsPopupUI>(PopupUIType::Terms);
        EXPECT_NE(terms, nullptr);
        terms->onAgreeTerms = [this] { ++agreed; };
        terms->onOpenTerms = [this] { ++opened_terms; };
        terms->onOpenPrivacy = [this] { ++opened_privacy; };
        h_.Step();
        return terms;
    }
    static engine::Object* Check(Terms_RowUI* row) { return &row->agreeCheck()->object(); }
    static bool Live(TermsPopupUI* terms) { return terms->agreeButtonUI()->isLive(); }
    // The node is found even while it is inactive, which lets a test check that it is hidden.
    engine::Object* LiveButton(TermsPopupUI* terms) { return terms->agreeButtonUI()->gameObject().FindChild("Live"); }

    int agreed = 0;
    int opened_terms = 0;
    int opened_privacy = 0;
};

TEST_F(TermsPopupTest, AgreeGoesLiveOnlyWithBothTogglesOnAndEachOpeningStartsGrey) {
    TermsPopupUI* terms = OpenTerms();
    ASSERT_TRUE(terms->activeSelf());
    Artifact("terms", "grey");
    struct Step {
        Terms_RowUI* row;
        bool terms_on, privacy_on, live;
    };
    // The taps build on each other. Terms on alone stays grey, privacy on makes it live, terms off
    // greys it again although privacy is still on, and terms on brings it back.
    const Step steps[] = {{terms->termsUI(), true, false, false},
                          {terms->privacyUI(), true, true, true},
                          {terms->termsUI(), false, true, false},
                          {terms->termsUI(), true, true, true}};
    for (const Step& s : steps) {
        TapNode(Check(s.row));
        EXPECT_EQ(terms->termsUI()->isAgree(), s.terms_on);
        EXPECT_EQ(terms->privacyUI()->isAgree(), s.privacy_on);
        EXPECT_EQ(Live(terms), s.live);
        EXPECT_EQ(LiveButton(terms)->activeSelf(), s.live);
    }
    Artifact("terms", "live");
    // The live agree button is green where the grey one was.
    EXPECT_GT(PixelAt(Centre(*LiveButton(terms)) + engine::Vector2{150.f, 0.f}).g, 120);

    root_->popupUIManager()->ClosePopupUI(PopupUIType::Terms);
    h_.Step();
    // The popup object is reused, so terms stays valid and shows the reset toggles.
    OpenTerms();
    EXPECT_FALSE(terms->termsUI()->isAgree());
    EXPECT_FALSE(terms->privacyUI()->isAgree());
    EXPECT_FALSE(Live(terms));
    EXPECT_EQ(agreed, 0);
}

TEST_F(TermsPopupTest, AgreeIsRaisedHalfASecondLaterAndOnlyOncePerOpening) {
    TermsPopupUI* terms = OpenTerms();
    TapNode(Check(terms->termsUI()));
    TapNode(Check(terms->privacyUI()));
    TapNode(LiveButton(terms));  // the press itself takes two frames
    EXPECT_EQ(agreed, 0);
    h_.Step(3);
    TapNode(LiveButton(terms));  // a second press within the half second
    // With the second press taking two frames, 25 frames have passed since the first one. The next
    // 10 make 35, so the event must fall between the two.
    h_.Step(20);
    EXPECT_EQ(agreed, 0);
    h_.Step(10);
    EXPECT_EQ(agreed, 1);
    h_.Step(60);
    // Called directly, without press or delay, it still adds nothing, as this opening has already
    // agreed.
    terms->OnAgreeClick();
    EXPECT_EQ(agreed, 1);

    // A new opening agrees again.
    root_->popupUIManager()->ClosePopupUI(PopupUIType::Terms);
    h_.Step();
    OpenTerms();
    terms->OnAgreeClick();
    EXPECT_EQ(agreed, 2);
}

TEST_F(TermsPopupTest, TheBackKeyChangesNothingAndTheRowsOpenTheirPages) {
    TermsPopupUI* terms = OpenTerms();
    root_->popupUIManager()->SendCloseEvent();
    h_.Step();
    EXPECT_TRUE(terms->activeSelf());
    TapNode(terms->termsUI()->gameObject().FindChild("Read"));
    TapNode(terms->privacyUI()->gameObject().FindChild("Label"));
    EXPECT_EQ(opened_terms, 1);
    EXPECT_EQ(opened_privacy, 1);
    EXPECT_EQ(agreed, 0);
}

TEST_F(TermsPopupTest, ClosingBeforeTheDelayedAgreeCancelsIt) {
    TermsPopupUI* terms = OpenTerms();
    terms->OnAgreeTerms(true);
    terms->OnAgreePricacy(true);
    terms->OnAgreeDelayClick();
    root_->popupUIManager()->ClosePopupUI(PopupUIType::Terms);
    // Well past the 35 frames within which the event would have come.
    h_.Step(60);
    EXPECT_EQ(agreed, 0);
}

class TermsLandscapeTest : public Testing::PopupFixture {
protected:
    TermsLandscapeTest() : PopupFixture(1920, 1080) {}
};

TEST_F(TermsLandscapeTest, OpensScaledForLandscapeAndBackToOneInPortrait) {
    TermsPopupUI* terms = Open<TermsPopupUI>(PopupUIType::Terms);
    ASSERT_NE(terms, nullptr);
    // Landscape shrinks the popup's root to 0.8, and the turn below must restore 1 while it stays
    // open.
    EXPECT_FLOAT_EQ(terms->root()->localScale().x, 0.8f);
    Artifact("terms", "grey");
    terms->OnAgreeTerms(true);
    terms->OnAgreePricacy(true);
    Artifact("terms", "live");
    Turn(1080, 1920);
    EXPECT_FLOAT_EQ(terms->root()->localScale().x, 1.f);
    EXPECT_TRUE(terms->agreeButtonUI()->isLive());  // a turn keeps the toggles
}

}  // namespace
}  // namespace Client::UI
