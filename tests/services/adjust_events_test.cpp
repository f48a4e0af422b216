#include <gtest/gtest.h>

#include "core/base/program_settings.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

struct AttributionCase {
    engine::PlatformKind kind;
    bool dev_mode;
    // The SDK start's environment; empty: no start.
    std::string environment;
    // Tokens tracked by Send(4), Send(5), Send(100) and one rewarded video.
    std::vector<int> tracked;
};

class AttributionByPlatform : public ::testing::TestWithParam<AttributionCase> {};

TEST_P(AttributionByPlatform, StartsAndTracksOnlyOnAndroidWithTheSandboxOnlyInDeveloperMode) {
    const AttributionCase& c = GetParam();
    // SetCurrent gets a pointer to this local, so it has to outlive the services that read it. The
    // inner block ends the fixture first, and the pointer is reset after that.
    Client::Base::ProgramSettings settings;
    settings.platform.kind = c.kind;
    settings.dev.mode = c.dev_mode;
    Client::Base::ProgramSettings::SetCurrent(&settings);
    {
        ServicesFixture f(c.kind);
        AdjustEvents::Init();
        // Four sends but three tokens on Android, so one of the ids has no token and tracks
        // nothing. The rewarded video's token is 1, the last in the list.
        AdjustEvents::Send(4);
        AdjustEvents::Send(5);
        AdjustEvents::Send(100);
        AdjustEvents::Send(EAdjustEvent::ad_reward_fin);
        if (c.environment.empty()) {
            EXPECT_TRUE(f.attribution().starts().empty());
        } else {
            // Stops here on a wrong count, because the next line indexes the first start.
            ASSERT_EQ(f.attribution().starts().size(), 1u);
            EXPECT_EQ(f.attribution().starts()[0].environment, c.environment);
        }
        EXPECT_EQ(f.attribution().tracked(), c.tracked);
    }
    Client::Base::ProgramSettings::SetCurrent(nullptr);
}

using engine::PlatformKind;
// Developer mode changes the environment but not the tokens, and on IOS it does not bring about a
// start.
INSTANTIATE_TEST_SUITE_P(Kinds, AttributionByPlatform,
                         ::testing::Values(AttributionCase{PlatformKind::Android, false, "production", {3, 7, 1}},
                                           AttributionCase{PlatformKind::Android, true, "sandbox", {3, 7, 1}},
                                           AttributionCase{PlatformKind::IOS, true, "", {}},
                                           AttributionCase{PlatformKind::Other, false, "", {}}),
                         [](const auto& info) {
                             // Test names must be unique within the suite; the two Android cases
                             // differ by this suffix alone.
                             return std::string(engine::PlatformKindName(info.param.kind)) +
                                    (info.param.dev_mode ? "Dev" : "Release");
                         });

// Without a program the developer switches read as off.
TEST(AttributionEnvironment, WithNoProgramSettingsTheSdkRunsInProduction) {
    // Set explicitly, so the result does not depend on what ran earlier in the process.
    Client::Base::ProgramSettings::SetCurrent(nullptr);
    ServicesFixture f(engine::PlatformKind::Android);
    AdjustEvents::Init();
    ASSERT_EQ(f.attribution().starts().size(), 1u);
    EXPECT_EQ(f.attribution().starts()[0].environment, "production");
}

}  // namespace
}  // namespace PJ::Helper::Test
