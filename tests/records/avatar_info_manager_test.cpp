/*
 * Checks player profiles: when one may be asked for a review, how counters are kept, and how
 * profiles are loaded, created, selected and destroyed. The manager is reached through the
 * registry, which also loads and saves it as JSON. Clears feed the review rule through the game
 * statistics, so that test drives both managers together. Through loads and removals one profile
 * has to stay selected.
 */
#include "records/avatar_info_manager.h"

#include <gtest/gtest.h>

#include "records/game_statistics_info_manager.h"
#include "tests/records/player_records_fixture.h"

namespace Client::Info::User {
namespace {

class AvatarTest : public Testing::PlayerRecordsFixture {
protected:
    AvatarTest() { Start(); }
    // Looked up on each call because a test may replace the registry, after which an earlier
    // reference would no longer belong to the current one.
    AvatarInfoManagerImpl& manager() {
        return *registry().GetUserInfoByUserInfoType<AvatarInfoManagerImpl>(UserInfoType::Avatar);
    }
};

// A reviewed profile is never asked again. Otherwise an early one needs its clears to reach the
// first threshold, while a late one looks only at plays and needs them to be a multiple of the
// second number: 10 and 20 pass with 10, 15 does not, whatever the clears.
TEST(AvatarReview, RuleOverFlagsCountsAndThresholds) {
    // Derives from the data row so that its constructor can fill the two thresholds directly,
    // without loading a table.
    struct Row : Data::Definition::AvatarData {
        Row(int first, int every) {
            first_review_clear_count_ = first;
            review_play_count_ = every;
        }
    };
    struct Case {
        bool reviewed, late;
        int plays, clears, first, every;
        bool expected;
    };
    const Case cases[] = {
        {false, false, 2, 2, 3, 10, false}, {false, false, 3, 3, 3, 10, true},  {true, false, 9, 9, 3, 10, false},
        {false, true, 10, 0, 3, 10, true},  {false, true, 15, 9, 3, 10, false}, {false, true, 20, 0, 3, 10, true},
        {false, true, 0, 0, 3, 10, true},   {false, true, 0, 0, 3, 0, true},    {false, true, 5, 5, 3, 0, false},
        {false, true, 7, 0, 3, -1, true},   {true, true, 10, 10, 3, 10, false},
    };
    for (const auto& c : cases) {
        const Row row(c.first, c.every);
        EXPECT_EQ(AvatarInfoImpl::IsReviewable(c.reviewed, c.late, c.plays, c.clears, &row), c.expected)
            << c.reviewed << c.late << " P" << c.plays << " C" << c.clears << " R" << c.first << "/" << c.every;
    }
    // Ten clears would satisfy the thresholds used above, but without a data row the answer is
    // false.
    EXPECT_FALSE(AvatarInfoImpl::IsReviewable(false, false, 10, 10, nullptr)) << "no row";
}

TEST_F(AvatarTest, ReviewFollowsTheLifetimeClearsAndCreditsLastOneDeal) {
    registry().DefaultSetting();
    auto* profile = manager().selectedAvatarInfo();
    ASSERT_NE(profile, nullptr);
    auto* suit1 = UserInfo<GameStatisticsInfoManager>::instance()->GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit1);
    // The profile turns reviewable on the third clear, so wins 1 and 2 must still answer false.
    for (int win = 1; win <= 3; ++win) {
        suit1->PlayCountUp();
        suit1->ClearCountUp();
        EXPECT_EQ(profile->isReviewable(), win >= 3) << win;
    }
    // Resetting the statistics must not take the review away, because the rule reads lifetime
    // clears.
    suit1->ResetStatistics();
    EXPECT_TRUE(profile->isReviewable()) << "lifetime clears";
    profile->Review();
    EXPECT_FALSE(profile->isReviewable());

    // The setter stores an absolute value, so callers add to the current one: 0 + 5 - 1 leaves 4.
    profile->SetHintCountAD(profile->HintCountAD() + 5);
    profile->SetHintCountAD(profile->HintCountAD() - 1);
    EXPECT_EQ(profile->HintCountAD(), 4);
    profile->SetHintCountAD(0);
    profile->SetWatchADCount(profile->WatchADCount() + 1);
    profile->ChangeThemeCountUp();
    EXPECT_EQ(profile->changeThemeCount(), 1);
}

// Each row is a saved member followed by the expected profile count, selected id and id counter. A
// missing or unknown selection falls back to the first profile in the list, a repeated id is
// dropped, and members of the wrong type are ignored.
TEST_F(AvatarTest, LoadsAddProfilesAndAlwaysLeaveOneSelected) {
    struct Case {
        const char* member;
        int count;
        int selected_uid;
        int id_count;
    };
    const Case cases[] = {
        {R"({"id_count":1})", 1, 2, 2},  // no list: a default profile after the ids given
        {R"({"id_count":2,"info_list":[{"unique_id":1,"avatar_id":1},{"unique_id":2,"avatar_id":1}],"selected_avatar_uid":2})", 2, 2, 2},
        {R"({"id_count":1,"info_list":[{"unique_id":4,"avatar_id":1},{"unique_id":3,"avatar_id":1}]})", 2, 4, 4},
        {R"({"info_list":[{"unique_id":2,"avatar_id":1}],"selected_avatar_uid":9})", 1, 2, 2},
        {R"({"info_list":[{"unique_id":2,"avatar_id":1},{"unique_id":2,"avatar_id":5}],"selected_avatar_uid":2})", 1, 2, 2},
        {R"({"info_list":[{"unique_id":1,"avatar_id":77,"hintCountAD":-3,"watchADCount":-1}]})", 1, 1, 1},
        {R"({"info_list":"x","selected_avatar_uid":"y"})", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // A new registry for each row keeps profiles of the previous row out of the counts.
        ASSERT_TRUE(NewRegistry().LoadFromJsonText(std::string(R"({"Avatar":)") + c.member + "}"));
        EXPECT_EQ(manager().GetCountOfAvatarInfo(), c.count);
        ASSERT_NE(manager().selectedAvatarInfo(), nullptr);
        EXPECT_EQ(manager().selectedAvatarInfo()->uniqueID(), c.selected_uid);
        const auto saved = nlohmann::json::parse(registry().SaveToJsonText())["Avatar"];
        EXPECT_EQ(saved["id_count"], c.id_count);
        auto* profile = manager().selectedAvatarInfo();
        // Negative counters in the input must not survive loading.
        EXPECT_GE(profile->HintCountAD(), 0);
        EXPECT_GE(profile->WatchADCount(), 0);
        // A profile whose avatar id has no data row is kept, but can never be reviewed.
        if (profile->avatarData() == nullptr) {
            EXPECT_FALSE(profile->isReviewable());
        }
    }
}

// The default profile holds id 1. The failed creation uses up no id, as the next profile gets 2.
TEST_F(AvatarTest, CreateDestroyAndSelect) {
    registry().DefaultSetting();
    EXPECT_EQ(manager().CreateAvatarInfo(42), nullptr) << "no row";
    auto* second = manager().CreateAvatarInfo(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->uniqueID(), 2);
    // Selecting an unknown id leaves the current selection alone.
    manager().SelectAvatarInfo(99);
    EXPECT_EQ(manager().selectedAvatarInfo()->uniqueID(), 1);
    manager().SelectAvatarInfo(2);
    // The selected profile is the one destroyed, so the selection has to move to one that still
    // exists.
    manager().DestroyAvatarInfo(2);
    ASSERT_NE(manager().selectedAvatarInfo(), nullptr);
    EXPECT_EQ(manager().selectedAvatarInfo()->uniqueID(), 1) << "the first one left";
    EXPECT_EQ(manager().GetAvatarInfoByUniqueID(2), nullptr);
    EXPECT_EQ(manager().GetAvatarInfoByIndex(1), nullptr);
}

}  // namespace
}  // namespace Client::Info::User
