/*
 * Checks that a platform description is read from short text or JSON, written back as text that
 * reads the same, and replaced by a default when it is malformed.
 */
#include "engine/platform_profile.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace engine {
namespace {

TEST(PlatformProfile, ParsesEveryKindWithAndWithoutEditor) {
    struct Case {
        std::string_view text;
        PlatformKind kind;
        bool editor;
    };
    // Letter case and surrounding spaces are ignored, and a plus sign or a comma can join the
    // parts. In JSON either field may be left out: no "platform" means Other and no "editor" means
    // false.
    const Case cases[] = {
        {"android", PlatformKind::Android, false},
        {"Android+editor", PlatformKind::Android, true},
        {"ios", PlatformKind::IOS, false},
        {" iOS , editor ", PlatformKind::IOS, true},
        {"other", PlatformKind::Other, false},
        {"other+editor", PlatformKind::Other, true},
        {R"({"platform": "android", "editor": true})", PlatformKind::Android, true},
        {R"({"platform": "ios"})", PlatformKind::IOS, false},
        {R"({"editor": true})", PlatformKind::Other, true},
    };
    for (const auto& c : cases) {
        const auto profile = PlatformProfile::Parse(c.text);
        ASSERT_TRUE(profile.has_value()) << c.text;
        EXPECT_EQ(profile->kind, c.kind) << c.text;
        EXPECT_EQ(profile->editor, c.editor) << c.text;
        EXPECT_EQ(profile->IsMobile(), c.kind != PlatformKind::Other);
        // The written form must parse back to an equal profile, whichever form the text came in.
        EXPECT_EQ(PlatformProfile::Parse(profile->ToString()), profile) << c.text;
    }
}

TEST(PlatformProfile, BadTextFallsBackToOtherWithAnError) {
    // An unknown part spoils the whole text: "android+debug" is refused and not read as plain
    // android.
    for (std::string_view text : {"", "windows", "android+debug", R"({"platform": 3})", R"({"editor": "yes"})",
                                  "{broken"}) {
        EXPECT_FALSE(PlatformProfile::Parse(text).has_value()) << text;
        // The capture starts after the plain Parse, so the one error counted below belongs to
        // ParseOrDefault.
        ScopedLogCapture capture;
        EXPECT_EQ(PlatformProfile::ParseOrDefault(text), PlatformProfile{}) << text;
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u) << text;
    }
}

}  // namespace
}  // namespace engine
