/*
 * Presses a social login button against a scripted cloud service and checks its icons, its enabled
 * state and the requests it sends. Make wakes a button for one platform, a press queues a request
 * in the service, and MoveFrame hands the scripted answer back. Settings and service are reached
 * through SetCurrent, so both are in place before the button wakes. One test walks a table of
 * platforms and answers; the other destroys the button with a request in flight.
 */
#include "ui/button_social_login.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/base/program_settings.h"
#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace Halvane {
namespace {

using Client::Info::CloudSaveService;

// Sign-ins answered on the next frame with the scripted answer; cancelled requests are dropped.
class ScriptedSignIn final : public CloudSaveService {
public:
    // Current for as long as it lives. The fixture declares it after the world, so it is destroyed
    // first and the world goes down with no current service.
    ScriptedSignIn() { SetCurrent(this); }
    ~ScriptedSignIn() override { SetCurrent(nullptr); }

    bool DeclareVariable(std::string, Client::Info::CloudConflictRule, Client::Info::CloudValue) override { return true; }
    std::optional<Client::Info::CloudValue> GetVariable(std::string_view) const override { return std::nullopt; }
    bool SetVariable(std::string_view, Client::Info::CloudValue) override { return false; }
    bool IsSignedIn() const override { return signed_in; }
    RequestId SignIn(bool auto_load, Done done) override {
        // Recorded for SignIn and not for Load, so the size of calls counts sign-ins alone.
        // Nothing is answered inside the call: the first request gets id 1 and waits in pending.
        calls.push_back(auto_load);
        pending.push_back({++next_, std::move(done)});
        return next_;
    }
    RequestId Load(Done done) override {
        pending.push_back({++next_, std::move(done)});
        return next_;
    }
    void SaveAll() override {}
    void DeleteAll() override {}
    void IncrementAchievement(std::string_view, double) override {}
    void SubmitScore(std::string_view, int64_t) override {}
    void Cancel(RequestId id) override { cancelled.push_back(id); }
    void MoveFrame() override {
        // The queue is taken out before a callback runs, so a callback that asks again adds to the
        // emptied pending and is answered on the next call, without disturbing this loop.
        auto due = std::move(pending);
        pending.clear();
        for (auto& [id, done] : due) {
            if (std::find(cancelled.begin(), cancelled.end(), id) == cancelled.end()) done(answer);
        }
    }

    bool signed_in = false;
    bool answer = true;
    std::vector<bool> calls;
    std::vector<RequestId> cancelled;
    std::vector<std::pair<RequestId, Done>> pending;

private:
    RequestId next_ = 0;
};

class ButtonSocialLoginTest : public ::testing::Test {
protected:
    ButtonSocialLoginTest() = default;
    // The body runs before the members are destroyed, so the current settings pointer is cleared
    // while settings_ still exists.
    ~ButtonSocialLoginTest() override { Client::Base::ProgramSettings::SetCurrent(nullptr); }

    // The button with both icons shown, as authored, woken on `profile`.
    ButtonSocialLogin& Make(engine::PlatformProfile profile) {
        settings_.platform = profile;
        Client::Base::ProgramSettings::SetCurrent(&settings_);
        engine::Scene& scene = world_.CreateScene("UI" + std::to_string(++scenes_), false);
        world_.SetActiveScene(&scene);
        engine::Object* object = world_.CreateObjectIn(scene, "Login");
        button_ = object->AddComponent<engine::Button>();
        google_ = world_.CreateObject("Google", object);
        apple_ = world_.CreateObject("Apple", object);
        auto* login = object->AddComponent<ButtonSocialLogin>();
        login->m_loginButton = button_;
        login->googleIcon = google_;
        login->appleIcon = apple_;
        // Woken last, once the platform, the button and both icons are assigned.
        world_.WakeScene(scene);
        return *login;
    }

    engine::ScopedLogCapture logs_;
    engine::World world_;
    int scenes_ = 0;
    Client::Base::ProgramSettings settings_;
    ScriptedSignIn cloud_;
    engine::Button* button_ = nullptr;
    engine::Object* google_ = nullptr;
    engine::Object* apple_ = nullptr;
};

TEST_F(ButtonSocialLoginTest, PlatformSignedInAndAnswerTable) {
    using engine::PlatformKind;
    struct Case {
        PlatformKind kind;
        bool editor;
        bool signed_in;
        bool answer;
        bool google, apple;     // icons after creation
        bool enabled_after_enable;
        size_t sign_ins;        // sign-in requests after one press
        bool enabled_after_answer;
    };
    // In the second row the press sends one request, MoveFrame answers false and the button ends
    // enabled; with true, as in the first row, it ends disabled. Signed-in rows start disabled, so
    // their press sends nothing.
    const Case cases[] = {
        {PlatformKind::Android, false, false, true, true, false, true, 1, false},
        {PlatformKind::Android, false, false, false, true, false, true, 1, true},
        {PlatformKind::Android, false, true, true, true, false, false, 0, false},
        {PlatformKind::IOS, false, false, true, false, true, true, 1, false},
        {PlatformKind::IOS, false, false, false, false, true, true, 1, true},
        {PlatformKind::IOS, false, true, false, false, true, false, 0, false},
        {PlatformKind::Other, false, false, true, true, true, true, 0, true},
        {PlatformKind::Other, false, true, true, true, true, false, 0, false},
        {PlatformKind::Android, true, false, true, true, false, true, 0, false},  // editor: greyed, no call
        {PlatformKind::Other, true, false, true, true, true, true, 0, false},
    };
    for (const Case& c : cases) {
        const std::string where = engine::PlatformProfile{c.kind, c.editor}.ToString() +
                                  (c.signed_in ? " signed in" : "") + (c.answer ? " answer true" : " answer false");
        SCOPED_TRACE(where);
        // The service outlives the rows, so without this the second row would count two sign-ins.
        // pending needs no reset, as MoveFrame empties it in every row.
        cloud_.calls.clear();
        cloud_.signed_in = c.signed_in;
        cloud_.answer = c.answer;
        ButtonSocialLogin& login = Make({c.kind, c.editor});
        EXPECT_EQ(google_->activeSelf(), c.google);
        EXPECT_EQ(apple_->activeSelf(), c.apple);
        EXPECT_EQ(button_->interactable(), c.enabled_after_enable);
        button_->Click();
        EXPECT_EQ(cloud_.calls.size(), c.sign_ins);
        if (!cloud_.calls.empty()) {
            EXPECT_FALSE(cloud_.calls.front());  // no automatic cloud load
        }
        cloud_.MoveFrame();
        EXPECT_EQ(button_->interactable(), c.enabled_after_answer);
        world_.Destroy(&login.object());
        world_.FreeDestroyed();
    }
}

TEST_F(ButtonSocialLoginTest, AnAnswerAfterTheButtonIsGoneIsDropped) {
    ButtonSocialLogin& login = Make({engine::PlatformKind::Android, false});
    login.OnClickLogin();
    // Shows that a request is in flight; without one, the cancel and the late answer below would
    // prove nothing.
    ASSERT_EQ(cloud_.pending.size(), 1u);
    world_.Destroy(&login.object());
    world_.FreeDestroyed();
    EXPECT_EQ(cloud_.cancelled.size(), 1u);
    // Even a service that ignores the cancel does not reach the destroyed button.
    cloud_.cancelled.clear();
    // The id is no longer listed as cancelled, so the callback does run here, after the button was
    // freed. The check is that it gets to its end.
    cloud_.MoveFrame();
}

}  // namespace
}  // namespace Halvane
