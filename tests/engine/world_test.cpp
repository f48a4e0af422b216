/*
 * Pins down the object model's life cycle: when the component hooks run and in what order, and
 * what activation, reparenting, destruction, copying, lookup and scene unloading do to objects and
 * references. Many tests act on a world, step it by frames or single phases, and compare the
 * "object.Hook" trace with an expected list. TakeTrace empties the trace as it returns it, so a
 * call whose result is ignored discards the hooks of the setup. Destroy works in two steps that
 * the tests rely on: references turn null at the call, while the hooks wait for FreeDestroyed,
 * which is the last step of Frame.
 */
#include "engine/world.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/rotation.h"
#include "engine/singleton.h"
#include "world_fixture.h"

namespace engine {
namespace {

using testing::Probe;
using testing::Trace;
using testing::WorldTest;

TEST_F(WorldTest, ASceneWakesAllObjectsBeforeAnyStartAndStartPrecedesTheFirstUpdate) {
    Scene& built = world.CreateScene("built", /*wake=*/false);
    Object* root = world.CreateObjectIn(built, "root");
    root->AddComponent<Probe>();
    world.CreateObject("child", root)->AddComponent<Probe>();
    EXPECT_TRUE(TakeTrace().empty());  // asleep while the builder fills it
    world.WakeScene(built);
    // Waking goes in two passes, parents before children: every Awake runs before the first
    // OnEnable, so an OnEnable can count on its neighbours being awake.
    EXPECT_EQ(TakeTrace(), (Trace{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeTrace(), (Trace{"root.Start", "child.Start", "root.Update", "child.Update"}));
}

// Hook traces for the usual operations, each from a fresh world.
struct HookCase {
    const char* name;
    // Runs before the loop's own start phase, so an expected trace can end in Start even when the
    // action runs no phase.
    std::function<void(World&, Scene&)> act;
    Trace expected;
};

TEST(WorldHooks, HookOrderTable) {
    const std::vector<HookCase> cases = {
        {"instantiate an active template",
         [](World& w, Scene&) {
             Object* t = w.CreateTemplate("t");
             t->AddComponent<Probe>();
             w.CreateObject("c", t)->AddComponent<Probe>();
             // The template itself stays asleep: the hooks appear once, from the copy, which keeps
             // the template's names.
             w.Instantiate(*t);
         },
         {"t.Awake", "c.Awake", "t.OnEnable", "c.OnEnable", "t.Start", "c.Start"}},
        {"instantiate an inactive template",
         [](World& w, Scene&) {
             Object* t = w.CreateTemplate("t");
             t->AddComponent<Probe>();
             t->SetActive(false);
             // The copy takes over the inactive flag, so nothing wakes until SetActive(true)
             // below.
             Object* copy = w.Instantiate(*t);
             copy->SetActive(true);
         },
         {"t.Awake", "t.OnEnable", "t.Start"}},
        {"enable toggles",
         [](World& w, Scene& s) {
             auto* p = w.CreateObjectIn(s, "p")->AddComponent<Probe>();
             p->SetEnabled(false);
             // Setting the value it already has calls no hook, so OnDisable appears once.
             p->SetEnabled(false);
             p->SetEnabled(true);
         },
         {"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start"}},
        {"disabled component on an activated object wakes but does not enable",
         [](World& w, Scene& s) {
             Object* o = w.CreateObjectIn(s, "p");
             o->SetActive(false);
             // Awake depends on the object being active; OnEnable also needs the component itself
             // to be enabled.
             o->AddComponent<Probe>()->SetEnabled(false);
             o->SetActive(true);
         },
         {"p.Awake"}},
        {"never woken while inactive, so no destroy hooks",
         [](World& w, Scene& s) {
             Object* o = w.CreateObjectIn(s, "p");
             o->SetActive(false);
             o->AddComponent<Probe>();
             w.Destroy(o);
         },
         {}},
        {"destroy before Start",
         [](World& w, Scene& s) {
             Object* o = w.CreateObjectIn(s, "p");
             o->AddComponent<Probe>();
             // The component was enabled, so it gets OnDisable before OnDestroy. Its pending Start
             // is dropped, although the loop still runs a start phase before freeing.
             w.Destroy(o);
         },
         {"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}},
        {"disable before Start defers Start until enabled",
         [](World& w, Scene& s) {
             auto* p = w.CreateObjectIn(s, "p")->AddComponent<Probe>();
             p->SetEnabled(false);
             // This phase passes over the disabled component without using up its Start, which the
             // loop's later phase then delivers once.
             w.RunStartPhase();
             p->SetEnabled(true);
         },
         {"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Scene& scene = world.CreateScene("s");
        Trace trace;
        world.SetHookObserver([&](const Component& comp, Hook h) {
            trace.push_back(comp.object().name() + "." + std::string(HookName(h)));
        });
        c.act(world, scene);
        // Only the start phase and the freeing run here, with no update phase, so no case expects
        // an Update entry.
        world.RunStartPhase();
        world.FreeDestroyed();
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(WorldTest, SetActiveFollowsTheEffectiveFlagThroughNestedInactiveParents) {
    Object* a = world.CreateObjectIn(scene, "a");
    Object* b = world.CreateObject("b", a);
    Object* c = world.CreateObject("c", b);
    c->AddComponent<Probe>();
    TakeTrace();
    // An object is effectively active only if it and all its ancestors are. Switching off a
    // changes that for c; switching off b afterwards does not, so OnDisable comes once.
    a->SetActive(false);
    b->SetActive(false);
    EXPECT_EQ(TakeTrace(), (Trace{"c.OnDisable"}));
    a->SetActive(true);  // b is still off
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_FALSE(c->activeInHierarchy());
    b->SetActive(true);
    b->SetActive(true);  // unchanged: no-op
    EXPECT_EQ(TakeTrace(), (Trace{"c.OnEnable"}));
}

TEST_F(WorldTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    Object* off = world.CreateObjectIn(scene, "off");
    off->SetActive(false);
    Probe* p = AddProbe("p");
    TakeTrace();
    // Only the effective flag changes: p's own active flag stays set, so moving it back out from
    // under the inactive parent enables it again.
    p->object().SetParent(off);
    EXPECT_EQ(TakeTrace(), (Trace{"p.OnDisable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
    p->object().SetParent(nullptr);
    EXPECT_EQ(TakeTrace(), (Trace{"p.OnEnable"}));
}

TEST_F(WorldTest, ReparentingRefusesCycles) {
    ScopedLogCapture capture;
    Object* a = world.CreateObjectIn(scene, "a");
    Object* b = world.CreateObject("b", a);
    // A refused move returns false, logs one warning and leaves the hierarchy as it was. An object
    // counts as its own descendant here, so parenting it to itself is refused as well.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 2u);
}

TEST_F(WorldTest, DestroyInvalidatesTheSubtreeAtTheCallAndRunsHooksChildrenFirstAtFrameEnd) {
    Probe* parent = AddProbe("parent");
    Probe* child = AddProbe("child", &parent->object());
    Ref<Probe> parent_ref(parent);
    Ref<Object> child_ref(&child->object());
    // Runs Start and the first Update now, so that only destruction can add to the trace
    // afterwards.
    Frame();
    TakeTrace();

    world.Destroy(&parent->object());
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_EQ(world.Find("parent"), nullptr);
    EXPECT_TRUE(TakeTrace().empty());  // hooks wait for the frame end
    // The pointer may still be passed here because the object's memory is kept until
    // FreeDestroyed; after that call it must not be used.
    world.Destroy(&parent->object());  // second Destroy: no-op
    world.FreeDestroyed();
    // Each object finishes both of its hooks before the next begins, so a parent's OnDestroy runs
    // after its children's.
    EXPECT_EQ(TakeTrace(), (Trace{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_EQ(world.pendingDestroyCount(), 0u);
}

TEST_F(WorldTest, DestroyInUpdateSkipsLaterTurnsAndRefsStayNull) {
    Probe* a = AddProbe("a");
    Probe* b = AddProbe("b");
    Probe* c = AddProbe("c");
    Ref<Probe> ref_b(b);
    Ref<Probe> ref_c(c);
    a->on_update = [&](Probe&) {
        // Acts in the first frame only: from then on ref_c gives null, so a's second Update skips
        // the call.
        if (Probe* target = ref_c.get()) world.Destroy(&target->object());
    };
    b->on_update = [&](Probe& self) {
        // A component may destroy its own object in a hook, since the object is freed only at the
        // frame end.
        world.Destroy(&self.object());
        EXPECT_FALSE(ref_b);  // invalid at the call, while its own Update still runs
    };
    TakeTrace();
    Frame();
    // c loses its Update because a destroyed it earlier in the same phase. The destroy hooks
    // follow the order of the Destroy calls, c and then b, not the order of creation.
    EXPECT_EQ(TakeTrace(), (Trace{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.OnDisable", "c.OnDestroy",
                                  "b.OnDisable", "b.OnDestroy"}));
    Frame();
    EXPECT_FALSE(ref_b);
    EXPECT_FALSE(ref_c);
    EXPECT_EQ(TakeTrace(), (Trace{"a.Update"}));
}

TEST_F(WorldTest, AChildMovedOutAfterItsParentsDestroyIsStillDestroyed) {
    ScopedLogCapture capture;
    Object* keep = world.CreateObjectIn(scene, "keep");
    Object* parent = world.CreateObjectIn(scene, "parent");
    Object* child = world.CreateObject("child", parent);
    world.Destroy(parent);
    // Destroy claims the whole subtree at the call, so a later move cannot rescue the child:
    // SetParent returns false and keep gains nothing.
    EXPECT_FALSE(child->SetParent(keep));
    world.FreeDestroyed();
    EXPECT_EQ(keep->childCount(), 0u);
    // Moved out before the Destroy, it survives.
    Object* parent2 = world.CreateObjectIn(scene, "parent2");
    Object* child2 = world.CreateObject("child2", parent2);
    Ref<Object> child2_ref(child2);
    child2->SetParent(keep);
    world.Destroy(parent2);
    world.FreeDestroyed();
    EXPECT_TRUE(child2_ref);
}

TEST_F(WorldTest, AComponentCreatedInUpdateStartsNextFrame) {
    Probe* spawner = AddProbe("spawner");
    int spawned = 0;
    spawner->on_update = [&](Probe&) {
        // The counter limits this to one spawn. Awake and OnEnable run at once inside the update
        // phase, but the start phase of this frame is already over, so Start and the first Update
        // wait for the next frame.
        if (spawned++ == 0) AddProbe("late");
    };
    TakeTrace();
    Frame();
    EXPECT_EQ(TakeTrace(), (Trace{"spawner.Start", "spawner.Update", "late.Awake", "late.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeTrace(), (Trace{"late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(WorldTest, AComponentCreatedInStartStartsInTheSameStartPhase) {
    Probe* first = AddProbe("first");
    // The start phase also takes in components added while it runs, so "second" is started before
    // any Update and gets its own Update in the same frame.
    first->on_start = [&](Probe&) { AddProbe("second"); };
    TakeTrace();
    Frame();
    EXPECT_EQ(TakeTrace(), (Trace{"first.Start", "second.Awake", "second.OnEnable", "second.Start", "first.Update",
                                  "second.Update"}));
}

// Lower values update first. Neither this type nor Late overrides Update, but both still show in
// the trace, because the observer is told by the World and not by the component.
struct Early : Component {
    int UpdatePriority() const override { return -100; }
};
struct Late : Component {
    int UpdatePriority() const override { return 50; }
};

TEST_F(WorldTest, UpdateRunsByPriorityThenWakeOrder) {
    // Created out of priority order on purpose: -100 runs first and 50 last, while the two probes
    // share the default priority and keep the order in which they woke.
    world.CreateObjectIn(scene, "late")->AddComponent<Late>();
    world.CreateObjectIn(scene, "zero")->AddComponent<Probe>();
    world.CreateObjectIn(scene, "early")->AddComponent<Early>();
    world.CreateObjectIn(scene, "zero2")->AddComponent<Probe>();
    Frame();
    Trace updates;
    for (const auto& t : TakeTrace()) {
        if (t.ends_with(".Update")) updates.push_back(t);
    }
    EXPECT_EQ(updates, (Trace{"early.Update", "zero.Update", "zero2.Update", "late.Update"}));
}

TEST_F(WorldTest, AThrowingHookIsLoggedAndItsComponentStopped) {
    ScopedLogCapture capture;
    Probe* bad = AddProbe("bad");
    AddProbe("good");
    // The exception must not escape the frame or cost "good" its turn. "bad" updates in the first
    // frame, throws, and gets no Update in the second.
    bad->on_update = [](Probe&) { throw std::runtime_error("boom"); };
    Frame();
    Frame();
    int good_updates = 0;
    int bad_updates = 0;
    for (const auto& t : TakeTrace()) {
        // A comparison adds 1 when it matches and 0 otherwise.
        good_updates += t == "good.Update";
        bad_updates += t == "bad.Update";
    }
    EXPECT_EQ(good_updates, 2);
    EXPECT_EQ(bad_updates, 1);
    EXPECT_TRUE(capture.sink().Contains("boom"));
}

TEST_F(WorldTest, KeepWorldRoundTripUnderAScaledTurnedParent) {
    Object* parent = world.CreateObjectIn(scene, "parent");
    parent->transform().SetLocalPosition({3.f, -2.f, 0.f});
    parent->transform().SetLocalScale({2.f, 0.5f, 1.f});
    parent->transform().SetLocalRotation(RotationZ(30.f));
    Object* o = world.CreateObjectIn(scene, "o");
    o->transform().SetLocalPosition({1.25f, 4.5f, 0.f});
    o->transform().SetLocalScale({1.5f, 1.5f, 1.f});
    // Keeping the world placement means new local values under the parent: scale x becomes 1.5 / 2
    // = 0.75 and scale y 1.5 / 0.5 = 3, while the world position stays at (1.25, 4.5). Moving out
    // again must restore the first values within rounding.
    o->SetParent(parent, true);
    const Vector3 p = o->transform().position();
    EXPECT_NEAR(p.x, 1.25f, 1e-5f);
    EXPECT_NEAR(p.y, 4.5f, 1e-5f);
    EXPECT_NEAR(o->transform().localScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(o->transform().localScale().y, 3.f, 1e-5f);
    o->SetParent(nullptr, true);
    EXPECT_NEAR(o->transform().localPosition().x, 1.25f, 1e-5f);
    EXPECT_NEAR(o->transform().localPosition().y, 4.5f, 1e-5f);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-5f);
    // keep_world false keeps the local values.
    o->transform().SetLocalPosition({1.25f, 4.5f, 0.f});
    o->SetParent(parent, false);
    EXPECT_EQ(o->transform().localPosition(), (Vector3{1.25f, 4.5f, 0.f}));
}

TEST_F(WorldTest, WritingUpTurnsTheObject) {
    Object* o = world.CreateObjectIn(scene, "o");
    // Turning up from +y to -x is a quarter turn counterclockwise, so the angle is +90 and right
    // points along +y.
    o->transform().SetUp({-1.f, 0.f, 0.f});
    EXPECT_NEAR(AngleZ(o->transform().rotation()), 90.f, 1e-4f);
    EXPECT_NEAR(o->transform().right().y, 1.f, 1e-5f);
}

struct Linked : Component {
    Ref<Object> inside;
    Ref<Object> outside;
    Ref<Linked> peer;
    int value = 0;
    static constexpr const char* kTypeName = "Linked";
    // Lists what Instantiate carries over. A Field is copied by value; a Reference is redirected
    // when its target lies inside the copied tree and kept as it is when the target lies outside.
    static void DescribeFields(ComponentTypeBuilder<Linked>& b) {
        b.Field("value", &Linked::value)
            .Reference("inside", &Linked::inside)
            .Reference("outside", &Linked::outside)
            .Reference("peer", &Linked::peer);
    }
};

TEST_F(WorldTest, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy) {
    Object* outside = world.CreateObjectIn(scene, "outside");
    Object* t = world.CreateTemplate("card");
    Object* face = world.CreateObject("face", t);
    auto* root_link = t->AddComponent<Linked>();
    auto* face_link = face->AddComponent<Linked>();
    root_link->inside = face;
    root_link->outside = outside;
    root_link->peer = face_link;
    root_link->value = 7;
    // The copies must inherit this flag on a nested object too, not just on the root.
    face->SetActive(false);

    Object* a = world.Instantiate(*t);
    Object* b = world.Instantiate(*t);
    auto* la = a->GetComponent<Linked>();
    auto* lb = b->GetComponent<Linked>();
    EXPECT_EQ(la->value, 7);
    // The reference leads to the copy's own face, not the template's; the check against lb below
    // shows that two copies do not share one either.
    EXPECT_EQ(la->inside.get(), a->FindChild("face"));
    EXPECT_EQ(la->peer.get(), a->FindChild("face")->GetComponent<Linked>());
    EXPECT_EQ(la->outside.get(), outside);
    EXPECT_NE(la->inside.get(), lb->inside.get());
    EXPECT_FALSE(a->FindChild("face")->activeSelf());
    // Instantiate has already run Awake when it returns, while Start waits for the next start
    // phase.
    EXPECT_TRUE(la->awake());
    EXPECT_FALSE(la->started());
    // The component form returns the matching component of the copy.
    Linked* copy_face = world.Instantiate(*face_link, nullptr);
    EXPECT_EQ(copy_face->object().name(), "face");
    EXPECT_NE(copy_face, face_link);
    // The name is registered although this test makes no RegisterComponentType call.
    EXPECT_NE(ComponentRegistry::Find("Linked"), nullptr);
}

struct Manager : Singleton<Manager> {};

TEST_F(WorldTest, SingletonInstanceIsSetAtWakeAndClearedAtDestroy) {
    EXPECT_EQ(Manager::instance(), nullptr);
    Object* o = world.CreateObjectIn(scene, "m");
    auto* m = o->AddComponent<Manager>();
    // The scene is awake, so AddComponent wakes the manager at once and the instance is set before
    // the call returns.
    EXPECT_EQ(Manager::instance(), m);
    world.Destroy(o);
    EXPECT_EQ(Manager::instance(), nullptr);  // the Ref is null from the call on
    world.FreeDestroyed();
}

TEST_F(WorldTest, LookupByTagPathAndTypeIncludingInactive) {
    Object* root = world.CreateObjectIn(scene, "Root");
    Object* close = world.CreateObject("Close", root);
    root->SetTag("GameRoot");
    close->SetActive(false);
    close->AddComponent<Early>();
    Scene& second = world.CreateScene("second");
    world.CreateObjectIn(second, "Other")->AddComponent<Early>();

    EXPECT_EQ(world.FindWithTag("GameRoot"), root);
    // Path and type lookups find inactive objects, and type lookups span all scenes: one Early is
    // inactive here and the other sits in "second". The tag lookup differs, as it skips the root
    // once that is inactive.
    EXPECT_EQ(world.Find("Root/Close"), close);
    EXPECT_EQ(world.Find("Root/Missing"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Early>(), close->GetComponent<Early>());
    EXPECT_EQ(world.FindObjectsOfType<Early>().size(), 2u);
    root->SetActive(false);
    EXPECT_EQ(world.FindWithTag("GameRoot"), nullptr);
}

TEST_F(WorldTest, UnloadingASceneRunsItsHooksAndDropsItFromQueries) {
    Scene& sub = world.CreateScene("sub");
    Object* o = world.CreateObjectIn(sub, "o");
    o->AddComponent<Probe>();
    Ref<Object> ref(o);
    TakeTrace();
    // Unlike Destroy, unloading runs the hooks before it returns rather than at the frame end. The
    // scene reference must not be used after this.
    world.UnloadScene(sub);
    EXPECT_EQ(TakeTrace(), (Trace{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.GetSceneByName("sub"), nullptr);
    world.FreeDestroyed();
}

TEST_F(WorldTest, TeardownDestroysEverythingOnce) {
    AddProbe("a");
    AddProbe("b", world.Find("a"));
    TakeTrace();
    // Both objects go in one call without a frame, children before parents, and each hook appears
    // exactly once.
    world.TearDown();
    EXPECT_EQ(TakeTrace(), (Trace{"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.liveObjectCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct Tinted : Component {
    static constexpr const char* kTypeName = "Tinted";
    Color color;
    float alpha = 1.f;
    std::string label;
    // The names given here are the JSON keys. A key that is absent or has a value of the wrong
    // type leaves the member at its initial value, such as 1 for alpha.
    static void DescribeFields(ComponentTypeBuilder<Tinted>& b) {
        b.Field("color", &Tinted::color).Field("alpha", &Tinted::alpha).Field("label", &Tinted::label);
    }
};

}  // namespace
}  // namespace engine

#include "engine/base/math_json.h"

namespace engine {
namespace {

using testing::WorldTest;

TEST_F(WorldTest, ComponentsByNameReadTheirFieldsFromJsonAndKeepDefaultsOnBadValues) {
    // Creation by name goes through the registry, so the type has to be registered before the call
    // below.
    RegisterComponentType<Tinted>();
    ScopedLogCapture capture;
    Object* o = world.CreateObjectIn(scene, "o");
    // Two entries are wrong on purpose: alpha gets a string and "nope" names no field. Each logs
    // an error without stopping the rest, so color and label are still applied and the component
    // is added and woken.
    auto* t = static_cast<Tinted*>(world.AddComponentByName(
        *o, "Tinted", nlohmann::json{{"color", {1, 0, 0, 0.5}}, {"alpha", "high"}, {"label", "x"}, {"nope", 1}}));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, (Color{1.f, 0.f, 0.f, 0.5f}));
    EXPECT_EQ(t->alpha, 1.f);
    EXPECT_EQ(t->label, "x");
    EXPECT_TRUE(t->awake());
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 2u);  // bad value, unknown field
    // An unknown type name gives null and one more error, which brings the count from two to
    // three.
    EXPECT_EQ(world.AddComponentByName(*o, "Missing"), nullptr);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 3u);
}

TEST_F(WorldTest, ARefNeverMatchesTheNextOccupantOfItsSlot) {
    Object* first = world.CreateObjectIn(scene, "first");
    Ref<Object> ref(first);
    world.Destroy(first);
    world.FreeDestroyed();
    Object* second = world.CreateObjectIn(scene, "second");
    // Proves that the slot really is reused; without that, the null check below would show
    // nothing. The handle must therefore differ in more than its slot.
    EXPECT_EQ(second->handle().slot, ref.handle().slot);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Object>(second).get(), second);
}

TEST_F(WorldTest, APersistentRootSurvivesTheUnloadOfItsScene) {
    Scene& sub = world.CreateScene("sub");
    Object* keep = world.CreateObjectIn(sub, "keep");
    keep->AddComponent<Probe>();
    TakeTrace();
    // Moves the root into the persistent scene without disabling or waking anything, so the trace
    // stays empty through both the move and the unload. It has to come before UnloadScene, which
    // destroys what the scene still holds.
    world.MarkPersistent(*keep);
    world.UnloadScene(sub);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(keep->scene()->name(), World::kPersistentSceneName);
    EXPECT_TRUE(keep->scene()->persistent());
    EXPECT_TRUE(keep->activeInHierarchy());
    world.FreeDestroyed();
}

}  // namespace
}  // namespace engine
