/*
 * Checks how the user info manager creates its registered members, shares one JSON envelope among
 * them and falls back to defaults for each. The fixture loads the definition tables, then
 * registers fakes for three types, each of which writes its calls into one shared list. The tests
 * call Init, which builds the fakes, then load or default, and look at the values, the saved text
 * or the call order. The registry is static, so it is cleared before and after each test.
 */
#include "core/info/user_info_manager.h"

#include <gtest/gtest.h>

#include "core/data/definition_data_manager.h"
#include "engine/base/log.h"

namespace Client::Info {
namespace {

// All the fakes derive from UserInfo<FakeRecords>, so they share the static state of that one
// instantiation.
class FakeRecords {
public:
    virtual ~FakeRecords() = default;
};

// Logs its calls; holds one value; can refuse its member.
class FakeUserInfo final : public UserInfo<FakeRecords> {
public:
    // The call list is borrowed, not owned, and has to outlive the fake.
    FakeUserInfo(UserInfoType type, std::vector<std::string>* calls, bool refuse = false)
        : type_(type), calls_(calls), refuse_(refuse) {}
    UserInfoType userInfoType() const override { return type_; }
    void Init() override { Log("Init"); }
    void UnInit() override {
        Log("UnInit");
        value_ = 0;
    }
    std::optional<SavedJson> SaveToJsonData() const override { return SavedJson{{"value", value_}}; }
    // Returns false for a missing member or when told to refuse, and the manager then falls back
    // to DefaultSetting(). An object without "value" is accepted and leaves value_ as it was.
    bool LoadFromJsonData(const LoadedJson* json) override {
        Log(json ? "Load" : "LoadNone");
        if (json == nullptr || refuse_) return false;
        if (auto it = json->find("value"); it != json->end() && it->is_number_integer()) value_ = it->get<int>();
        return true;
    }
    void DefaultSetting() override {
        Log("Default");
        // Differs from the 0 set at creation and in UnInit(), so a test can tell defaults from a
        // member nobody touched.
        value_ = 7;
    }
    int value_ = 0;

private:
    // Entries read like "Avatar.Init", the form the call order test compares.
    void Log(const std::string& what) { calls_->push_back(std::string(ExtendMethod::EnumName(type_)) + "." + what); }
    UserInfoType type_;
    std::vector<std::string>* calls_;
    bool refuse_;
};

class UserInfoManagerTest : public ::testing::Test {
protected:
    UserInfoManagerTest() {
        // The tables have to be loaded before the manager's Init(), which otherwise creates
        // nothing.
        tables_.Init();
        tables_.Load();
        UserInfoManager::ClearRegistry();
        // Registered out of order: the list follows the type order.
        for (auto type : {UserInfoType::SpiderLevel, UserInfoType::Avatar, UserInfoType::Currency}) {
            // refused_ is read when the factory runs, not at registration, so a test can still set
            // it before Init().
            UserInfoManager::Register(type, [this, type] {
                return std::make_unique<FakeUserInfo>(type, &calls_, type == refused_);
            });
        }
    }
    // The factories capture this, so they must not stay registered after the fixture is gone.
    ~UserInfoManagerTest() override { UserInfoManager::ClearRegistry(); }

    FakeUserInfo* Get(UserInfoType type) { return manager_.GetUserInfoByUserInfoType<FakeUserInfo>(type); }

    engine::ScopedLogCapture quiet_;
    Data::DefinitionDataManager tables_;
    // Declared before manager_ and so destroyed after it, which keeps the list alive for calls the
    // fakes log during teardown.
    std::vector<std::string> calls_;
    // No fake is registered for this type, so by default none refuses.
    UserInfoType refused_ = UserInfoType::OtherGame;
    UserInfoManager manager_;
};

TEST_F(UserInfoManagerTest, FirstRunDefaultsAndEnvelopeBytes) {
    manager_.Init();
    ASSERT_TRUE(manager_.isInited());
    EXPECT_EQ(manager_.SaveToJsonText(), "");
    EXPECT_FALSE(manager_.LoadFromJsonText(""));
    manager_.DefaultSetting();
    EXPECT_TRUE(manager_.isFirstLogin());
    EXPECT_TRUE(manager_.isGuest());
    // first_login is written as false although isFirstLogin() is true at this moment, so the next
    // load is not taken for a first login.
    EXPECT_EQ(manager_.SaveToJsonText(),
              R"({"agree":false,"first_login":false,"user_id":"","nick_name":"","Avatar":{"value":7},)"
              R"("Currency":{"value":7},"SpiderLevel":{"value":7}})");
}

TEST_F(UserInfoManagerTest, RoundTripIsByteIdentical) {
    manager_.Init();
    const std::string text = R"({"agree":true,"first_login":false,"user_id":"u1","nick_name":"N\u00e9","Avatar":{"value":1},)"
                             R"("Currency":{"value":2},"SpiderLevel":{"value":3}})";
    ASSERT_TRUE(manager_.LoadFromJsonText(text));
    EXPECT_FALSE(manager_.isFirstLogin());
    EXPECT_TRUE(manager_.isAgreeTerms());
    const std::string saved = manager_.SaveToJsonText();
    EXPECT_EQ(saved, R"({"agree":true,"first_login":false,"user_id":"u1","nick_name":"N)"
                     "\xC3\xA9"
                     R"(","Avatar":{"value":1},"Currency":{"value":2},"SpiderLevel":{"value":3}})");
    // Uses the same static registry in spite of its name. A new manager is needed because the
    // first one refuses a second load.
    UserInfoManager other_registry;
    other_registry.Init();
    ASSERT_TRUE(other_registry.LoadFromJsonText(saved));
    EXPECT_EQ(other_registry.SaveToJsonText(), saved);
}

TEST_F(UserInfoManagerTest, MissingOrRefusedMemberDefaultsOnlyThatManager) {
    refused_ = UserInfoType::Currency;
    manager_.Init();
    // Currency is a proper object that the fake refuses; SpiderLevel is an array and not an
    // object. Both end at 7 while Avatar keeps its 1.
    ASSERT_TRUE(manager_.LoadFromJsonText(R"({"Avatar":{"value":1},"Currency":{"value":2},"SpiderLevel":[1]})"));
    EXPECT_EQ(Get(UserInfoType::Avatar)->value_, 1);
    EXPECT_EQ(Get(UserInfoType::Currency)->value_, 7);
    EXPECT_EQ(Get(UserInfoType::SpiderLevel)->value_, 7);
}

TEST_F(UserInfoManagerTest, EmptyMemberLoadsAsTheDefaults) {
    manager_.Init();
    ASSERT_TRUE(manager_.LoadFromJsonText(R"({"Avatar":{},"Currency":{"value":2},"SpiderLevel":"x"})"));
    // Had the empty object simply been accepted by the fake, the value would be 0; 7 shows that
    // the defaults were applied.
    EXPECT_EQ(Get(UserInfoType::Avatar)->value_, 7);
    EXPECT_EQ(Get(UserInfoType::Currency)->value_, 2);
    EXPECT_EQ(Get(UserInfoType::SpiderLevel)->value_, 7);
}

TEST_F(UserInfoManagerTest, SecondLoadIsRefusedAndChangesNothing) {
    manager_.Init();
    ASSERT_TRUE(manager_.LoadFromJsonText(R"({"Avatar":{"value":1}})"));
    EXPECT_FALSE(manager_.LoadFromJsonText(R"({"Avatar":{"value":5}})"));
    EXPECT_EQ(Get(UserInfoType::Avatar)->value_, 1);
    EXPECT_TRUE(manager_.isLoaded());
}

TEST_F(UserInfoManagerTest, WrongKindsAreIgnored) {
    manager_.Init();
    EXPECT_FALSE(manager_.LoadFromJsonText("[]"));
    EXPECT_FALSE(manager_.LoadFromJsonText("{broken"));
    // The two failed attempts above did not mark the manager as loaded, so this one is accepted.
    // Fields of the wrong type are skipped without failing the load.
    ASSERT_TRUE(manager_.LoadFromJsonText(R"({"agree":"yes","user_id":5,"nick_name":null})"));
    EXPECT_FALSE(manager_.isAgreeTerms());
    EXPECT_EQ(manager_.userID(), "");
}

TEST_F(UserInfoManagerTest, DefaultSettingAfterLoadRebuildsInListOrder) {
    manager_.Init();
    ASSERT_TRUE(manager_.LoadFromJsonText(R"({"Avatar":{"value":1}})"));
    // Drops the calls made by Init() and the load, leaving those of DefaultSetting().
    calls_.clear();
    manager_.DefaultSetting();
    // Two passes: every member is taken down and set up again before the first one gets its
    // defaults.
    EXPECT_EQ(calls_, (std::vector<std::string>{"Avatar.UnInit", "Avatar.Init", "Currency.UnInit", "Currency.Init",
                                                "SpiderLevel.UnInit", "SpiderLevel.Init", "Avatar.Default",
                                                "Currency.Default", "SpiderLevel.Default"}));
    EXPECT_TRUE(manager_.isFirstLogin());
}

TEST_F(UserInfoManagerTest, InitBeforeTablesLoadStaysUninitialised) {
    // Undoes the fixture's table load, so Init() has to leave the manager without members.
    tables_.UnInit();
    manager_.Init();
    EXPECT_FALSE(manager_.isInited());
    EXPECT_TRUE(manager_.infoList().empty());
}

TEST_F(UserInfoManagerTest, InstancesArePublishedUntilUnInit) {
    manager_.Init();
    EXPECT_FALSE(UserInfo<FakeRecords>::IsInvalid());
    manager_.UnInit();
    EXPECT_TRUE(UserInfo<FakeRecords>::IsInvalid());
}

TEST_F(UserInfoManagerTest, InvalidUtf8NicknameDoesNotBreakTheSave) {
    manager_.Init();
    manager_.DefaultSetting();
    // The byte FF cannot occur in UTF-8. The save puts the replacement character, bytes EF BF BD,
    // in its place and still produces text.
    manager_.SetNickName("bad \xFF name");
    const auto text = manager_.SaveToJsonText();
    EXPECT_NE(text.find("\"nick_name\":\"bad \xEF\xBF\xBD name\""), std::string::npos) << text;
}

}  // namespace
}  // namespace Client::Info
