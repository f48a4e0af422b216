/*
 * Checks the popups that close by themselves after a fixed time: when and how often they raise
 * onClose, what they show and how they scale when the screen turns. OpenTimed binds an onClose
 * that notes the frames since that opening and then closes the popup through the manager. The
 * tests step the simulated frames and compare the recorded list, so results depend on frame counts
 * and not on real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/info/daily_challenge_trophy_type.h"
#include "tests/ui/popup_fixture.h"
#include "ui/all_clear_popup_ui.h"
#include "ui/gain_trophy_popup_ui.h"

namespace Client::UI {
namespace {

using Trophy = Info::User::DailyChallengeTrophyType;

// The list of closes is shared by the openings of one test, so a test clears it before each new
// measurement.
class TimedPopupsTest : public Testing::PopupFixture {
protected:
    // Opens the popup of `type` with its onClose recording the frame and closing it, as the win
    // sequence's binder does.
    TimedPopupUI* OpenTimed(PopupUIType type, Base::Params params = {}) {
        auto* popup = Open<TimedPopupUI>(type, std::move(params));
        EXPECT_NE(popup, nullptr);
        // Captured by value below, so each opening measures from its own start frame even after
        // the popup has been opened again.
        const uint64_t opened = h_.frame();
        popup->onClose = [this, popup, type, opened] {
            closes.push_back(static_cast<int>(h_.frame() - opened));
            (void)popup;
            root_->popupUIManager()->ClosePopupUI(type);
        };
        return popup;
    }
    static Base::Params TrophyParams(Trophy trophy) { return Base::Params("TROPHY_TYPE", trophy); }

    std::vector<int> closes;
};

TEST_F(TimedPopupsTest, EachRaisesOnCloseOnceWhenItsTimeIsUpOrOnceAtAnEarlyClose) {
    struct Case {
        PopupUIType type;
        int show_frames;
    };
    // The expected spans are 90 frames for one popup and 180 for the other. The 30 extra frames
    // stepped afterwards would bring out a second, late close.
    for (const Case& c : {Case{PopupUIType::AllClear, 90}, Case{PopupUIType::GainTrophy, 180}}) {
        closes.clear();
        OpenTimed(c.type, TrophyParams(Trophy::Gold));
        h_.Step(c.show_frames + 30);
        ASSERT_EQ(closes.size(), 1u) << static_cast<int>(c.type);
        EXPECT_NEAR(closes[0], c.show_frames, 1) << static_cast<int>(c.type);

        // Closed early at frame 30 (the back key): once, then nothing when the old time comes.
        closes.clear();
        OpenTimed(c.type, TrophyParams(Trophy::Gold));
        h_.Step(30);
        // Sent twice on purpose: the first event closes the popup, and the second must not raise
        // onClose again.
        root_->popupUIManager()->SendCloseEvent();
        root_->popupUIManager()->SendCloseEvent();
        h_.Step(c.show_frames + 30);
        EXPECT_EQ(closes.size(), 1u) << static_cast<int>(c.type);

        // Closed early, reopened within the old span: only the new opening's close, at its own time.
        closes.clear();
        OpenTimed(c.type, TrophyParams(Trophy::Gold));
        h_.Step(20);
        root_->popupUIManager()->SendCloseEvent();
        h_.Step(5);
        // The new opening starts at frame 25 of the old one. A timer left over from it would close
        // the 90-frame popup after 65 frames; the check wants the full 90, give or take one.
        OpenTimed(c.type, TrophyParams(Trophy::Gold));
        h_.Step(c.show_frames + 30);
        ASSERT_EQ(closes.size(), 2u) << static_cast<int>(c.type);
        EXPECT_NEAR(closes[1], c.show_frames, 1) << static_cast<int>(c.type);
    }
}

TEST_F(TimedPopupsTest, TheTrophyShowsOnlyItsPictureAndName) {
    // Value 1, 2 or 3 shows the picture at index value - 1. Value 0 gives -1 and value 4 gives 3,
    // both outside 0 to 2, so nothing shows. Starting with 3 means that the next opening has to
    // hide a picture shown before.
    for (int value : {3, 0, 1, 2, 4}) {
        auto* popup = dynamic_cast<GainTrophyPopupUI*>(OpenTimed(PopupUIType::GainTrophy, TrophyParams(static_cast<Trophy>(value))));
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(popup->trophyImages()[static_cast<size_t>(i)].get()->activeSelf(), i == value - 1) << value;
            EXPECT_EQ(popup->nameTexts()[static_cast<size_t>(i)].get()->activeSelf(), i == value - 1) << value;
        }
        if (value == 3) Artifact("trophy", "gold");
        popup->OnCloseClick();
        h_.Step();
    }
    // A missing parameter reads as no trophy; the popup still opens and closes by itself.
    closes.clear();
    // The list was emptied first because the loop above closed five popups, and the check after
    // this opening wants exactly one.
    auto* popup = dynamic_cast<GainTrophyPopupUI*>(OpenTimed(PopupUIType::GainTrophy));
    for (const auto& picture : popup->trophyImages()) EXPECT_FALSE(picture.get()->activeSelf());
    h_.Step(200);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(TimedPopupsTest, TheAllClearBannerGrowsInAndIsDrawn) {
    auto* popup = dynamic_cast<AllClearPopupUI*>(OpenTimed(PopupUIType::AllClear));
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(popup->banner()->transform().localScale().x, 0.7f);
    // After 30 frames the growth is over while the 90-frame popup is still open, so scale, picture
    // and pixel are taken from a standing banner.
    h_.Step(30);
    EXPECT_FLOAT_EQ(popup->banner()->transform().localScale().x, 1.f);
    Artifact("all_clear");
    const engine::Vector2 centre = Centre(*popup->banner());
    const auto pixel = PixelAt(centre + engine::Vector2{450.f, 0.f});  // the banner's edge, beside its text
    EXPECT_LT(pixel.r, 60);  // the banner's dark green, not the blocker's black
    EXPECT_GT(pixel.g, 40);
}


class LandscapeTimedPopupsTest : public Testing::PopupFixture {
protected:
    LandscapeTimedPopupsTest() : PopupFixture(1920, 1080) {}
};

TEST_F(LandscapeTimedPopupsTest, OpenedInLandscapeTheRootIsScaledAndATurnRescalesIt) {
    // Opened without OpenTimed, so no onClose is bound here. The root has scale 0.8 in landscape
    // and 1 in portrait; the checks read x, y and z in turn.
    auto* all_clear = Open<AllClearPopupUI>(PopupUIType::AllClear);
    ASSERT_NE(all_clear, nullptr);
    EXPECT_FLOAT_EQ(all_clear->root()->localScale().x, 0.8f);
    h_.Step(30);
    Artifact("all_clear");
    auto* trophy = Open<GainTrophyPopupUI>(PopupUIType::GainTrophy, Base::Params("TROPHY_TYPE", Trophy::Gold));
    Artifact("trophy", "gold");
    // Both popups have been opened by now, and one turn has to rescale the roots of both.
    Turn(1080, 1920);
    EXPECT_FLOAT_EQ(all_clear->root()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(trophy->root()->localScale().y, 1.f);
    Turn(1920, 1080);
    EXPECT_FLOAT_EQ(trophy->root()->localScale().z, 0.8f);
}

}  // namespace
}  // namespace Client::UI
