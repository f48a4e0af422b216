#include "engine/component_cast.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

struct Named {
    virtual ~Named() = default;
    virtual const char* label() const = 0;
};

struct Base : Component {};
struct Plain : Base {};
// The interface is not the first base, so reaching it moves the pointer.
struct Labelled : Base, Named {
    int value = 7;
    const char* label() const override { return "labelled"; }
};

TEST(ComponentCast, LookupsByClassBaseAndInterfaceAgreeWithDynamicCast) {
    World world;
    Scene& scene = world.CreateScene("main");
    Object* o = world.CreateObjectIn(scene, "o");
    Plain* plain = o->AddComponent<Plain>();
    Labelled* labelled = o->AddComponent<Labelled>();

    // Asked twice each, so that the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o->GetComponent<Labelled>(), labelled);
        EXPECT_EQ(o->GetComponent<Base>(), plain);
        EXPECT_EQ(o->GetComponents<Base>().size(), 2u);
        Named* named = o->GetComponent<Named>();
        ASSERT_EQ(named, static_cast<Named*>(labelled));
        EXPECT_STREQ(named->label(), "labelled");
        EXPECT_EQ(ComponentCast<Named>(static_cast<Component*>(plain)), nullptr);
        EXPECT_EQ(ComponentCast<const Labelled>(static_cast<const Component*>(labelled))->value, 7);
        EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
    }
}

}  // namespace
}  // namespace engine
