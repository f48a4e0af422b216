#include <gtest/gtest.h>

#include "tests/ui/screens_fixture.h"

namespace Client::UI {
namespace {

using Testing::ScreensFixture;

class TitleListener : public TitlePageEventListener {};

class ScreensTest : public ScreensFixture {};

TEST_F(ScreensTest, ScreenListBuildsEveryScreenHiddenWithBothLayouts) {
    ASSERT_NE(Title(), nullptr);
    ASSERT_NE(Game(), nullptr);
    ASSERT_NE(Background(), nullptr);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Title()->layouts().size(), 2u);
    EXPECT_EQ(Game()->layouts().size(), 2u);
    EXPECT_EQ(Background()->layouts().size(), 2u);
    EXPECT_EQ(Box()->layouts().size(), 2u);
    EXPECT_FALSE(Title()->activeSelf());
    EXPECT_FALSE(Game()->activeSelf());
    EXPECT_FALSE(Background()->activeSelf());
    EXPECT_FALSE(Box()->IsShow());
}

TEST_F(ScreensTest, TitleShowsItsLayoutForTheOrientationAndSwapsOnATurn) {
    TitlePageUI* title = Title();
    title->SetStateText("ignored");  // no layout yet: nothing
    TitleListener listener;
    root_->pageUIManager()->ShowPage(PageUIType::Title, &listener);
    EXPECT_EQ(title->listener(), &listener);
    Title_OrientationUI* portrait = title->activedUI();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(portrait->versionText()->text(), "v0.1");
    title->SetStateText("step");
    title->SetStateProgressRate(0.5f);
    EXPECT_EQ(portrait->stateText()->text(), "step");
    EXPECT_FLOAT_EQ(portrait->progress()->value(), 0.5f);

    Turn(1920, 1080);
    Title_OrientationUI* landscape = title->activedUI();
    ASSERT_NE(landscape, nullptr);
    EXPECT_EQ(landscape->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(portrait->activeSelf());
    EXPECT_EQ(landscape->stateText()->text(), "");
    EXPECT_FLOAT_EQ(landscape->progress()->value(), 0.f);  // each layout keeps its own bar

    Turn(1080, 1920);
    EXPECT_EQ(title->activedUI(), portrait);
    EXPECT_FLOAT_EQ(portrait->progress()->value(), 0.5f);
}

}  // namespace
}  // namespace Client::UI
