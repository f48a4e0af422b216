/*
 * Runs the whole set of user records against the shipped tables: registration order, the first
 * saved document, theme lookups, the Spider level range and the daily challenge's day. The fixture
 * prepares process-wide state first (current resources, clock, definition tables, registered
 * record types) and then initialises one registry. Tests reach the records through that registry
 * or through UserInfo instance(). The destructor clears the shared state again so that the next
 * test starts clean.
 */
#include <gtest/gtest.h>

#include "core/data/definition_data_manager.h"
#include "core/info/user_info_manager.h"
#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "records/avatar_info_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "records/theme_info_managers.h"
#include "records/user_info_registration.h"
#include "tests/records/records_fixture.h"

namespace Client::Info::User {
namespace {

using Data::Definition::SpiderSuitType;

using Testing::LocalAt;

class UserRecordsTest : public ::testing::Test {
protected:
    // The order matters: the resources are current before the tables load, and the record types
    // are registered before Init builds the list. Clearing first drops registrations left by an
    // earlier test, which could otherwise appear twice.
    UserRecordsTest() : resources_(SPIDER_RESOURCE_DIR) {
        engine::Resources::SetCurrent(&resources_);
        // A fixed clock keeps "today" at 1 May 2024 whenever the tests run.
        clock_ = std::make_shared<FixedTimeSource>(0, LocalAt(2024, 5, 1, 9, 30, 0));
        TimeUtil::SetSource(clock_);
        tables_.Init();
        tables_.Load();
        UserInfoManager::ClearRegistry();
        RegisterUserInfos();
        registry_.Init();
    }
    // The body runs before the members are destroyed, so the shared pointer to resources_ is reset
    // while the object still exists.
    ~UserRecordsTest() override {
        UserInfoManager::ClearRegistry();
        TimeUtil::SetSource(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    // Declared first and so destroyed last: it captures log output while the other members are
    // built and torn down.
    engine::ScopedLogCapture quiet_;
    engine::Resources resources_;
    std::shared_ptr<FixedTimeSource> clock_;
    Data::DefinitionDataManager tables_;
    UserInfoManager registry_;
};

TEST_F(UserRecordsTest, EveryManagerRegistersInTypeOrder) {
    ASSERT_EQ(registry_.infoList().size(), 15u);
    // The strict comparison rejects duplicates as well as a wrong order.
    for (size_t i = 1; i < registry_.infoList().size(); ++i) {
        EXPECT_LT(registry_.infoList()[i - 1]->userInfoType(), registry_.infoList()[i]->userInfoType());
    }
    EXPECT_EQ(registry_.GetUserInfoByUserInfoType<UserInfo<>>(UserInfoType::OtherGame), nullptr);
}

TEST_F(UserRecordsTest, FirstRunDocumentRoundTripsByteForByte) {
    // Empty text is refused, and the test then sets the defaults, as on a first run.
    EXPECT_FALSE(registry_.LoadFromJsonText(""));
    registry_.DefaultSetting();
    auto* avatar = UserInfo<AvatarInfoManager>::instance()->selectedAvatarInfo();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->avatarID(), 1);
    // The previous game is stored as text that itself contains JSON, so its quotes must be escaped
    // on saving and restored on loading.
    avatar->SetPrevGamePlayData(R"({"unique_id":1,"score":3})");
    const std::string text = registry_.SaveToJsonText();
    // Members without content ("GameRecord", "DailyQuest", "LevelChallenge", "Achievement") stay out.
    const char* members[] = {"\"Avatar\":",        "\"Currency\":",      "\"CardFrontSkin\":", "\"CardBackSkin\":",
                             "\"GameBgSkin\":",    "\"CardAnimation\":", "\"GameStatistics\":", "\"RemoteConfig\":",
                             "\"Ranking\":",       "\"DailyChallenge\":", "\"SpiderLevel\":"};
    // Each member must be found further on than the one before it, which checks the order without
    // fixing what lies between.
    size_t last = 0;
    for (const char* m : members) {
        const auto at = text.find(m);
        ASSERT_NE(at, std::string::npos) << m;
        EXPECT_GT(at, last) << m;
        last = at;
    }
    // Searching backwards from position 0 can match only at the very start, so this compares a
    // prefix and leaves the rest of the document open.
    EXPECT_EQ(text.rfind(R"({"agree":false,"first_login":false,"user_id":"","nick_name":"","Avatar":{"id_count":1,)"
                         R"("info_list":[{"unique_id":1,"avatar_id":1,"change_theme_count":0,"reviewed":false,"late":false,)"
                         R"("prev_game_play_data":"{\"unique_id\":1,\"score\":3}","watchADCount":0,"hintCountAD":0}],)"
                         R"("selected_avatar_uid":1},)",
                         0),
              0u)
        << text;

    UserInfoManager reloaded;
    reloaded.Init();
    ASSERT_TRUE(reloaded.LoadFromJsonText(text));
    EXPECT_EQ(reloaded.SaveToJsonText(), text);
}

TEST_F(UserRecordsTest, ThemeLookups) {
    registry_.DefaultSetting();
    auto& fronts = *UserInfo<CardFrontSkinInfoManager>::instance();
    EXPECT_EQ(fronts.selectedCardFrontSkinID(), 1);
    auto* front = fronts.GetCardFrontSkinInfoByFrontSkinID(2);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->atlasPath(), "Art/CardFront/front_02");
    // Hearts are cards 27 to 39, so 27 is the first Heart and its name ends in H01. Card 99 is
    // past the 52 cards and gives an empty name instead of failing.
    EXPECT_EQ(front->GetMainSpriteNameByCardID(27), "front_02_main_H01");
    EXPECT_EQ(front->GetNumberSpriteNameByCardID(13), "front_02_num_B13");
    EXPECT_EQ(front->GetBgSpriteNameByCardID(99), "");
    EXPECT_EQ(fronts.GetCardFrontSkinInfoByFrontSkinID(13), nullptr);
    EXPECT_EQ(UserInfo<CardBackSkinInfoManager>::instance()->GetCardBackSkinInfoByBackSkinID(3)->skinSpriteName(), "back_3");
    auto* anim = UserInfo<CardAnimationInfoManager>::instance()->selectedCardAnimationInfo();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->cardAnimationID(), 1);
    EXPECT_GT(anim->fadeTime(), 0.f);
    EXPECT_EQ(UserInfo<GameBgSkinInfoManager>::instance()->selectedGameBgSkinID(), 1);
    EXPECT_TRUE(UserInfo<GameStatisticsInfoManager>::instance()->isFirstPlay());
}

TEST_F(UserRecordsTest, SpiderLevelFollowsItsLevel) {
    registry_.DefaultSetting();
    auto& levels = *UserInfo<SpiderLevelInfoManager>::instance();
    // The cast reaches SetLevel on the implementation; a null result stops the test before it is
    // used.
    auto* two = dynamic_cast<SpiderLevelInfoImpl*>(levels.GetSpiderLevelInfoBySuitType(SpiderSuitType::Suit_2));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->difficultLevel(), 1);
    // In the shipped table the difficulty here equals the level: 4 gives 4, and 99 is cut to the
    // top level, 5, before its row is read.
    two->SetLevel(4);
    EXPECT_EQ(two->difficultLevel(), 4);
    two->SetLevel(99);
    EXPECT_EQ(two->level(), 5) << "kept within the table's levels";
    EXPECT_EQ(two->difficultLevel(), 5);
    EXPECT_EQ(levels.GetSpiderLevelInfoBySuitType(SpiderSuitType::Max), nullptr);
}

TEST_F(UserRecordsTest, DailyChallengeSelectsTodayOnce) {
    auto& daily = *UserInfo<DailyChallengeInfoManager>::instance();
    EXPECT_EQ(daily.selectedDayTime(), (DateTime{2024, 5, 1, 0, 0, 0}));
    // The clock passes midnight, but the day chosen at the first reading stays. Reading the clock
    // on each call would give 2 May here.
    clock_->Set(0, LocalAt(2024, 5, 2, 1, 0, 0));
    EXPECT_EQ(daily.selectedDayTime(), (DateTime{2024, 5, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace Client::Info::User
