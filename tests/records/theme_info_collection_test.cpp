/*
 * Checks the four theme collections (card fronts, card backs, backgrounds and card animations):
 * selecting, collecting, saving and loading, and the flight data an animation reads from its
 * template. Most tests use the card fronts as the example kind. They act on the collections of the
 * fixture's registry, or load a JSON member into a separate collection, then compare flags, saved
 * text and log lines. An id and a list index are different things here: in the card fronts, index
 * 3 holds id 4.
 */
#include "records/theme_info_managers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/test_folder.h"
#include "tests/records/records_fixture.h"

namespace Client::Info::User {
namespace {

class ThemeCollectionsTest : public Testing::RecordsFixture {
protected:
    // The defaults select and collect theme 1 in each of the four collections, which is the state
    // the tests start from.
    ThemeCollectionsTest() { users_.DefaultSetting(); }

    CardFrontSkinInfoManagerImpl& fronts() {
        return *users_.GetUserInfoByUserInfoType<CardFrontSkinInfoManagerImpl>(UserInfoType::CardFrontSkin);
    }
    CardAnimationInfoManagerImpl& animations() {
        return *users_.GetUserInfoByUserInfoType<CardAnimationInfoManagerImpl>(UserInfoType::CardAnimation);
    }
    // Counts the themes flagged as selected. The selected id alone would not show a flag left
    // behind on the previous theme, so tests expect exactly 1 here.
    int SelectedFlags() {
        int flags = 0;
        for (int i = 0; i < fronts().GetCountOfCardFrontSkinInfo(); ++i) flags += fronts().GetCardFrontSkinInfoByIndex(i)->isSelected();
        return flags;
    }
    // Loads `member` as the card-front member into a fresh collection.
    CardFrontSkinInfoManagerImpl& Reload(const char* member) {
        // Init runs before every load because one test loads several members in turn into the same
        // object. The parsed JSON is local, so the collection has to take what it needs before
        // this returns.
        loaded_.Init();
        const auto json = nlohmann::json::parse(member);
        EXPECT_TRUE(loaded_.LoadFromJsonData(&json));
        return loaded_;
    }

    // Separate from the collection in users_; every Reload returns this same object, so a later
    // call replaces what an earlier reference showed.
    CardFrontSkinInfoManagerImpl loaded_;
};

TEST_F(ThemeCollectionsTest, FreshInstallMembersAreGoldenAndReloadByteForByte) {
    // ordered_json keeps members in the order they were written. Plain json would sort the keys,
    // and the comparison with the golden text below would fail.
    const auto doc = nlohmann::ordered_json::parse(users_.SaveToJsonText());
    const std::pair<const char*, const char*> kinds[] = {{"CardFrontSkin", "card_front_skin_id"},
                                                         {"CardBackSkin", "card_back_skin_id"},
                                                         {"GameBgSkin", "game_bg_skin_id"},
                                                         {"CardAnimation", "card_animation_id"}};
    // Only theme 1 appears in each member, although the collections hold between 12 and 45 themes:
    // a theme that is neither collected nor selected is not written.
    for (const auto& [member, key] : kinds) {
        EXPECT_EQ(doc[member].dump(), std::string(R"({"skin_id_1":{")") + key +
                                          R"(":1,"selected":true,"collected":true,"collect_progress_count":0,"watchADCount":0},"selected_skin_id":1})")
            << member;
    }
    const std::string text = users_.SaveToJsonText();
    // Saving what a second registry loaded must give the same text, which shows that loading
    // neither drops nor alters a saved field.
    UserInfoManager reloaded;
    reloaded.Init();
    ASSERT_TRUE(reloaded.LoadFromJsonText(text));
    EXPECT_EQ(reloaded.SaveToJsonText(), text);
    // These counts follow the shipped tables, so adding or removing a theme row means changing
    // them too.
    EXPECT_EQ(fronts().GetCountOfCardFrontSkinInfo(), 12);
    EXPECT_EQ(users_.GetUserInfoByUserInfoType<CardBackSkinInfoManagerImpl>(UserInfoType::CardBackSkin)->GetCountOfCardBackSkinInfo(), 13);
    EXPECT_EQ(users_.GetUserInfoByUserInfoType<GameBgSkinInfoManagerImpl>(UserInfoType::GameBgSkin)->GetCountOfGameBgSkinInfo(), 45);
    EXPECT_EQ(animations().GetCountOfCardAnimationInfo(), 14);
}

TEST_F(ThemeCollectionsTest, SelectAnswersWhetherTheSelectionMoved) {
    EXPECT_FALSE(fronts().SelectCardFrontSkinInfo(1));  // already selected
    EXPECT_TRUE(fronts().SelectCardFrontSkinInfo(4));
    EXPECT_EQ(fronts().selectedCardFrontSkinID(), 4);
    // Moving from 1 to 4 must also clear the flag on 1; a leftover flag would make this 2.
    EXPECT_EQ(SelectedFlags(), 1);
    EXPECT_FALSE(fronts().SelectCardFrontSkinInfo(99));  // no such theme: nothing happened
    EXPECT_EQ(fronts().selectedCardFrontSkinID(), 4);
    EXPECT_TRUE(fronts().GetCardFrontSkinInfoByFrontSkinID(4)->isSelected());
    EXPECT_FALSE(fronts().GetCardFrontSkinInfoByFrontSkinID(4)->isCollected());  // selecting does not test ownership
}

TEST_F(ThemeCollectionsTest, CollectByIndexIsSavedWithItsAdCount) {
    // Collecting takes a list index, not an id: index 3 is the theme saved as skin_id_4.
    fronts().SetCardCollect(3);
    fronts().GetCardFrontSkinInfoByIndex(3)->WatchADCount(2);
    fronts().GetCardFrontSkinInfoByIndex(5)->WatchADCount(2);  // not collected: not saved (kept quirk)
    // The twelve fronts have indexes 0 to 11, so 12 is the first one outside.
    fronts().SetCardCollect(12);                               // outside: logged, nothing collected
    const std::string member = fronts().SaveToJsonData()->dump();
    EXPECT_NE(member.find(R"("skin_id_4":{"card_front_skin_id":4,"selected":false,"collected":true,"collect_progress_count":0,"watchADCount":2})"),
              std::string::npos)
        << member;
    // Index 5 is id 6. Its ad count of 2 is lost on saving, so it reads 0 after the reload below.
    EXPECT_EQ(member.find("skin_id_6"), std::string::npos);
    EXPECT_TRUE(logs_.sink().Contains("collect of list index 12"));
    EXPECT_EQ(Reload(member.c_str()).GetCardFrontSkinInfoByIndex(3)->WatchADCount(), 2);
    EXPECT_EQ(loaded_.GetCardFrontSkinInfoByIndex(5)->WatchADCount(), 0);
    EXPECT_EQ(fronts().GetCardFrontSkinInfoAtFirst(), fronts().GetCardFrontSkinInfoByIndex(0));
    EXPECT_EQ(fronts().GetCardFrontSkinInfoByIndex(12), nullptr);
}

TEST_F(ThemeCollectionsTest, AnimationsTakeOnlyTheSpiderRowsInOrder) {
    // The expected ids are gathered straight from the table, so the test holds for whatever rows
    // it contains: the collection must skip other games' rows and keep the table order.
    const auto* table = Data::DefinitionData<Data::Definition::CardAnimationDataManager>::instance();
    std::vector<int> spider;
    for (int i = 0; i < table->GetCountOfCardAnimationData(); ++i) {
        const auto* row = table->GetCardAnimationDataByIndex(i);
        if (row->gameType() == Data::Definition::GameType::Spider) spider.push_back(row->cardAnimationID());
    }
    // Stops the test if the sizes differ, since the loop below dereferences each looked-up entry.
    ASSERT_EQ(static_cast<int>(spider.size()), animations().GetCountOfCardAnimationInfo());
    for (size_t i = 0; i < spider.size(); ++i) {
        EXPECT_EQ(animations().GetCardAnimationInfoByIndex(static_cast<int>(i))->cardAnimationID(), spider[i]);
    }
    auto* selected = animations().selectedCardAnimationInfo();
    ASSERT_NE(selected, nullptr);
    EXPECT_GT(selected->finishTime(), 0.f);
    EXPECT_FALSE(selected->cardAnimationPath().empty());
}

// The selected theme's flight comes from its template at every call: a changed template changes the
// flight, and a missing or malformed one gives none with an error line.
TEST_F(ThemeCollectionsTest, AnAnimationsFlightIsReadFromItsTemplateAtEachCall) {
    const CardAnimationInfo* first = animations().selectedCardAnimationInfo();
    ASSERT_NE(first, nullptr);
    const auto shipped = first->cardAnimationTweenPath();
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(shipped->start, (engine::Vector3{0.f, -1.f, 0.f}));
    ASSERT_EQ(shipped->path.waypoints.size(), 3u);
    EXPECT_EQ(shipped->path.waypoints.back(), (engine::Vector3{0.f, 9.f, 0.f}));
    // The fade starts at 0.8 and lasts 0.4, so it ends together with the flight at 1.2.
    EXPECT_FLOAT_EQ(shipped->path.duration, 1.2f);
    EXPECT_FLOAT_EQ(shipped->fade_start_time, 0.8f);
    EXPECT_FLOAT_EQ(shipped->fade_time, 0.4f);

    // The folder holds an edited template for animation 1 and a broken one for animation 3, and
    // none for animation 2, which covers the three outcomes tested below.
    engine::testing::TestFolder folder;
    folder.Write("Templates/CardAnimation/card_animation_01.json",
                 R"({"start": [5, 5], "path": {"waypoints": [[1, 1], [2, 30]], "duration": 2, "type": "CatmullRom",)"
                 R"( "loops": 2, "loopType": "Yoyo", "closed": true}})");
    folder.Write("Templates/CardAnimation/card_animation_03.json", "{");
    engine::Resources changed(folder.path());
    engine::Resources::SetCurrent(&changed);
    const auto edited = first->cardAnimationTweenPath();
    ASSERT_TRUE(edited.has_value());
    // The template gives start as two numbers; the missing z becomes 0.
    EXPECT_EQ(edited->start, (engine::Vector3{5.f, 5.f, 0.f}));
    EXPECT_EQ(edited->path.waypoints.size(), 2u);
    EXPECT_FLOAT_EQ(edited->path.duration, 2.f);
    EXPECT_EQ(edited->path.type, engine::PathType::CatmullRom);
    EXPECT_EQ(edited->path.loops, 2);
    EXPECT_EQ(edited->path.loopType, engine::LoopType::Yoyo);
    EXPECT_TRUE(edited->path.closed);
    // The edited template says nothing about fading, yet the fade time still reads 0.4.
    EXPECT_FLOAT_EQ(edited->fade_time, 0.4f);
    // Clearing first makes the count below cover just these two lookups, one error line for each.
    logs_.sink().Clear();
    EXPECT_FALSE(animations().GetCardAnimationInfoByCardAnimationID(2)->cardAnimationTweenPath().has_value());
    EXPECT_FALSE(animations().GetCardAnimationInfoByCardAnimationID(3)->cardAnimationTweenPath().has_value());
    EXPECT_EQ(logs_.sink().Count(engine::LogLevel::Error), 2u);
    // With the fixture's resources current again, the same record gives the shipped start, so the
    // edited flight was not kept.
    engine::Resources::SetCurrent(&resources_);
    EXPECT_EQ(first->cardAnimationTweenPath()->start, shipped->start);
}

TEST_F(ThemeCollectionsTest, LoadsWithoutAUsableSelectionSelectTheFirstCollected) {
    // The field fell_back says whether the stored selection had to be replaced, which must also
    // log a line naming selected_skin_id.
    struct Case {
        const char* member;
        int selected;
        bool fell_back;
    };
    // A stored id that names a theme stands, even without proof of ownership, as in the last case.
    // Otherwise the first collected theme is taken: with 3 and 5 collected and no selection, 3
    // wins. The text "5" does not count as the number 5; theme 5 is chosen there because it is the
    // first collected, and the line is still logged.
    const Case cases[] = {
        {R"({"skin_id_1":{"collected":true},"skin_id_3":{"collected":true},"selected_skin_id":3})", 3, false},
        {R"({"skin_id_3":{"collected":true},"skin_id_5":{"collected":true}})", 3, true},
        {R"({"skin_id_5":{"collected":true},"selected_skin_id":77})", 5, true},
        {R"({"skin_id_5":{"collected":true},"selected_skin_id":"5"})", 5, true},
        {R"({"selected_skin_id":0})", 1, true},  // nothing collected: the first theme is
        {R"({"skin_id_2":"not an object","skin_id_3":{"collected":"yes","watchADCount":1e30},"selected_skin_id":3})", 3, false},
    };
    for (const Case& c : cases) {
        // Without clearing, a line logged by an earlier case would satisfy the Contains check of a
        // later one.
        logs_.sink().Clear();
        auto& loaded = Reload(c.member);
        EXPECT_EQ(loaded.selectedCardFrontSkinID(), c.selected) << c.member;
        int flags = 0;
        for (int i = 0; i < loaded.GetCountOfCardFrontSkinInfo(); ++i) flags += loaded.GetCardFrontSkinInfoByIndex(i)->isSelected();
        EXPECT_EQ(flags, 1) << c.member;
        // A fallback must land on a collected theme, so with nothing collected theme 1 becomes
        // collected as well. Where the stored id was kept, ownership is left open.
        EXPECT_TRUE(loaded.GetCardFrontSkinInfoByFrontSkinID(c.selected)->isCollected() || !c.fell_back) << c.member;
        EXPECT_EQ(logs_.sink().Contains("selected_skin_id"), c.fell_back) << c.member;
        // The last case stores 1e30, far outside the range of an int, and it must read as 0 and
        // not as a wrapped number.
        EXPECT_EQ(loaded.GetCardFrontSkinInfoByFrontSkinID(3)->WatchADCount(), 0) << c.member;
    }
}

TEST_F(ThemeCollectionsTest, TheMembersKeyDecidesTheRecord) {
    // The key says 2 and the field inside says 9. Theme 2 receives the data, theme 9 stays
    // untouched, and the mismatch is logged.
    auto& loaded = Reload(R"({"skin_id_2":{"card_front_skin_id":9,"collected":true},"selected_skin_id":2})");
    EXPECT_TRUE(loaded.GetCardFrontSkinInfoByFrontSkinID(2)->isCollected());
    EXPECT_FALSE(loaded.GetCardFrontSkinInfoByFrontSkinID(9)->isCollected());
    // The stored 9 must not overwrite the record's own id, or lookups by id would stop matching
    // the list.
    EXPECT_EQ(loaded.GetCardFrontSkinInfoByIndex(1)->cardFrontSkinID(), 2);
    EXPECT_TRUE(logs_.sink().Contains("the member's id holds"));

    // A member that is not an object loads as the defaults.
    CardFrontSkinInfoManagerImpl other;
    other.Init();
    const auto list = nlohmann::json::array();
    // An array and a null pointer both answer false, so the caller can tell that nothing was
    // loaded.
    EXPECT_FALSE(other.LoadFromJsonData(&list));
    EXPECT_FALSE(other.LoadFromJsonData(nullptr));
}

}  // namespace
}  // namespace Client::Info::User
