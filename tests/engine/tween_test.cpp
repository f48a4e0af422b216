/*
 * Checks the tween engine: single tweens, handles, sequences, paths, and what callbacks and
 * destroyed targets do to them. Each test uses its own world and manager, starts tweens on fresh
 * objects, steps them through Frame with chosen deltas and compares the outcome with values worked
 * out by hand. No real clock is involved, so the results repeat. The manager is also set as the
 * current one, which the free function KillTweens needs to reach the same tweens.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/tintable.h"
#include "engine/world.h"

namespace engine {
namespace {

// Holds a colour and draws nothing, so fades and tints can be read back directly. The fade numbers
// below count on a default alpha of 1.
struct Swatch : Component, Tintable {
    Color value;
    Color color() const override { return value; }
    void SetColor(Color c) override { value = c; }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : scene(world.CreateScene("main")) { TweenManager::SetCurrent(&tweens); }
    // The current pointer is cleared before the member manager is destroyed, so it doesn't dangle
    // between tests.
    ~TweenTest() override { TweenManager::SetCurrent(nullptr); }

    Object* Make(const std::string& name, Vector3 position = {}) {
        Object* o = world.CreateObjectIn(scene, name);
        o->transform().SetPosition(position);
        return o;
    }

    // Tweens, end of frame. The frame clock clamps its deltas, so the script's dt goes in directly.
    void Frame(double dt = 0.1) {
        // The manager gets both clocks, first the scaled delta and then the raw one; tweens set to
        // unscaled follow the second.
        tweens.Step(dt * world.time().timeScale(), dt);
        // Freeing comes after the step, so an object that a callback destroys still occupies
        // memory while the remaining tweens are stepped.
        world.FreeDestroyed();
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    // Declaration order matters: `scene` is created from `world` in the constructor's initialiser
    // list, so `world` has to come first.
    World world;
    Scene& scene;
    TweenManager tweens;
    std::vector<std::string> log;
};

struct ValueCase {
    const char* name;
    Ease ease;
    float duration;
    int loops;
    LoopType loop_type;
    std::vector<double> dts;
    float expected;  // x after the dt script, moving 0 -> 10
};

TEST_F(TweenTest, LocalXFollowsTheEaseOverADeltaScript) {
    // Worked values: out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, so 7.5; in-quad at a
    // quarter gives 0.0625, so 0.625. Yoyo at 1.25 s is a quarter of the way back, so 7.5.
    // Incremental at 1.5 s has one full 10 behind it plus half of the next, so 15.
    const ValueCase cases[] = {
        {"linear half", Ease::Linear, 1.f, 1, LoopType::Restart, {0.25, 0.25}, 5.f},
        {"default ease is out-quad", Ease::OutQuad, 1.f, 1, LoopType::Restart, {0.5}, 7.5f},
        {"in-quad quarter", Ease::InQuad, 1.f, 1, LoopType::Restart, {0.25}, 0.625f},
        {"frame longer than the tween lands exactly", Ease::OutBack, 0.3f, 1, LoopType::Restart, {0.2, 0.2}, 10.f},
        {"restart loop, second cycle", Ease::Linear, 1.f, 2, LoopType::Restart, {0.5, 0.75}, 2.5f},
        {"yoyo, on the way back", Ease::Linear, 1.f, 2, LoopType::Yoyo, {0.5, 0.75}, 7.5f},
        {"yoyo, two loops end at the start", Ease::Linear, 1.f, 2, LoopType::Yoyo, {3.0}, 0.f},
        {"incremental, second cycle", Ease::Linear, 1.f, 3, LoopType::Incremental, {1.5}, 15.f},
        {"incremental ends shifted", Ease::Linear, 1.f, 3, LoopType::Incremental, {5.0}, 30.f},
        {"forever keeps cycling", Ease::Linear, 1.f, -1, LoopType::Restart, {0.5, 1.0, 1.0, 1.0}, 5.f},
    };
    for (const auto& c : cases) {
        Object* o = Make(c.name);
        tweens.MoveLocalX(o, 10.f, c.duration).SetEase(c.ease).SetLoops(c.loops, c.loop_type);
        for (double dt : c.dts) Frame(dt);
        EXPECT_NEAR(o->transform().localPosition().x, c.expected, 1e-4f) << c.name;
        // Some cases stop mid-way and one loops forever, so the leftovers are dropped before the
        // next case runs.
        tweens.Clear();
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Object* o = Make("card", {1.f, 0.f, 0.f});
    tweens.Move(o, {3.f, 0.f, 0.f}, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frame(0.2);
    EXPECT_EQ(o->transform().position().x, 1.f);  // still in the delay
    o->transform().SetPosition({2.f, 0.f, 0.f});  // moved by something else meanwhile
    Frame(0.3);                                    // starts here, at t = 0
    EXPECT_FLOAT_EQ(o->transform().position().x, 2.f);
    // Half of the way from the value read at the start, 2, to the target 3. Had the start been
    // read when the tween was made, this would be 1 + 0.5 * 2 = 2.
    Frame(0.5);
    EXPECT_FLOAT_EQ(o->transform().position().x, 2.5f);
    Frame(0.5);
    EXPECT_EQ(o->transform().position().x, 3.f);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstStepNeverInTheCall) {
    Object* o = Make("card");
    int completed = 0;
    // Because completion waits for a step, OnComplete can still be chained onto a tween that has
    // no length.
    Tween t = tweens.Scale(o, 3.f, 0.f).OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(o->transform().localScale().x, 1.f);
    Frame(0.0);  // even a zero-length frame
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->transform().localScale(), (Vector3{3.f, 3.f, 3.f}));
    EXPECT_FALSE(t.alive());

    // A sequence of zero-length items finishes in one step too.
    int seq_done = 0;
    tweens.Sequence().Append(tweens.MoveLocalX(o, 4.f, 0.f)).AppendCallback([&] { ++seq_done; });
    Frame();
    EXPECT_EQ(seq_done, 1);
    EXPECT_EQ(o->transform().localPosition().x, 4.f);
}

TEST_F(TweenTest, FromGoesFromTheGivenValueToTheCurrentOne) {
    Object* a = Make("a", {5.f, 0.f, 0.f});
    Object* b = Make("b", {5.f, 0.f, 0.f});
    // The given end value and the current value trade places: `a` runs 9 -> 5 and is at 7
    // half-way, while `b` runs 1 -> 5 and is at 3.
    tweens.MoveLocalX(a, 9.f, 1.f).SetEase(Ease::Linear).From();
    tweens.MoveLocalX(b, 9.f, 1.f).SetEase(Ease::Linear).From(1.f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 7.f);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 3.f);
    Frame(1.0);
    EXPECT_EQ(a->transform().localPosition().x, 5.f);
    EXPECT_EQ(b->transform().localPosition().x, 5.f);
}

TEST_F(TweenTest, ClickScaleYoyoReturnsToTheStartScale) {
    Object* o = Make("button");
    o->transform().SetLocalScale({2.f, 2.f, 2.f});
    // Each loop lasts 0.1 s, so one frame reaches 0.9 and the next returns to the scale read at
    // the start, here 2 and not 1.
    tweens.Scale(o, 0.9f, 0.1f).SetLoops(2, LoopType::Yoyo);
    Frame(0.1);
    EXPECT_NEAR(o->transform().localScale().x, 0.9f, 1e-6f);
    Frame(0.1);
    EXPECT_EQ(o->transform().localScale(), (Vector3{2.f, 2.f, 2.f}));
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    Object* a = Make("a");
    Object* b = Make("b");
    // A 0.2 s frame at half speed advances `a` by 0.1 s, so x is 1, and `b` by the full 0.2 s, so
    // x is 2.
    world.time().SetTimeScale(0.5);
    tweens.MoveLocalX(a, 10.f, 1.f).SetEase(Ease::Linear);
    tweens.MoveLocalX(b, 10.f, 1.f).SetEase(Ease::Linear).SetUnscaled();
    Frame(0.2);
    EXPECT_NEAR(a->transform().localPosition().x, 1.f, 1e-5f);
    EXPECT_NEAR(b->transform().localPosition().x, 2.f, 1e-5f);
}

TEST_F(TweenTest, ConcurrentTweensOnOnePropertyBothRunNewerWritesLast) {
    Object* o = Make("img");
    auto* s1 = o->AddComponent<Swatch>();
    auto* s2 = Make("img2")->AddComponent<Swatch>();
    // One fade drives several targets, each from its own starting alpha.
    tweens.Fade({s1, s2}, 0.f, 1.f).SetEase(Ease::Linear);
    // Starts in the same step, after the older fade wrote 0.5: it runs 0.5 -> 1.
    Tween newer = tweens.Fade({s1}, 1.f, 1.f).SetEase(Ease::Linear);
    Frame(0.5);
    // Older tweens step first: the old fade writes 0.5, the new one reads that as its start and
    // writes 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(s1->value.a, 0.75f);  // the newer fade wrote last
    EXPECT_FLOAT_EQ(s2->value.a, 0.5f);   // the older one still runs on its other target
    Frame(0.5);
    EXPECT_EQ(s1->value.a, 1.f);
    EXPECT_EQ(s2->value.a, 0.f);
    EXPECT_FALSE(newer.alive());

    // Tint moves alpha along with the colour: the fade left it at 0 and it ends at 1.
    tweens.Tint({s2}, Color{1.f, 0.f, 0.f, 1.f}, 1.f);
    Frames(10);
    EXPECT_EQ(s2->value, (Color{1.f, 0.f, 0.f, 1.f}));
}

struct ControlCase {
    const char* when;
    std::vector<double> before;  // frames stepped before the control call
};

// kill / complete / rewind × {in the delay, mid-way, finished}.
TEST_F(TweenTest, KillCompleteRewindAtEveryStage) {
    // With the 0.5 s delay, 0.2 s is still waiting, 0.5 + 0.5 s is half-way through the move,
    // where x = 7, and 3 s is past the end at 1.5 s.
    const ControlCase stages[] = {{"in delay", {0.2}}, {"mid-way", {0.5, 0.5}}, {"finished", {3.0}}};
    enum class Op { Kill, Complete, Rewind };
    // The final x and callback counts are read after extra frames, so they describe where things
    // settle, not just the state right after the call.
    struct Expect {
        Op op;
        const char* stage;
        float x;
        int completes;
        int starts;
    };
    // Move 2 -> 12 linear over 1 s after a 0.5 s delay; the callback fires at the end of the tween.
    const Expect expect[] = {
        {Op::Kill, "in delay", 2.f, 0, 0},        {Op::Kill, "mid-way", 7.f, 0, 1},
        {Op::Kill, "finished", 12.f, 1, 1},       {Op::Complete, "in delay", 12.f, 1, 1},
        {Op::Complete, "mid-way", 12.f, 1, 1},    {Op::Complete, "finished", 12.f, 1, 1},
        {Op::Rewind, "in delay", 2.f, 0, 0},      {Op::Rewind, "mid-way", 2.f, 0, 1},
        {Op::Rewind, "finished", 12.f, 1, 1},
    };
    for (const auto& e : expect) {
        const ControlCase* stage = nullptr;
        for (const auto& s : stages) {
            if (std::string(s.when) == e.stage) stage = &s;
        }
        Object* o = Make("card", {2.f, 0.f, 0.f});
        int completes = 0;
        int starts = 0;
        Tween t = tweens.MoveLocalX(o, 12.f, 1.f)
                      .SetDelay(0.5f)
                      .SetEase(Ease::Linear)
                      .OnStart([&] { ++starts; })
                      .OnComplete([&] { ++completes; });
        for (double dt : stage->before) Frame(dt);
        switch (e.op) {
            case Op::Kill: t.Kill(); break;
            case Op::Complete: t.Complete(); break;
            case Op::Rewind: t.Rewind(); break;
        }
        // Two more seconds exceed the whole 1.5 s of delay and move, so a tween that was still
        // running would reach 12 and be noticed.
        Frames(20);
        const std::string label = std::to_string(static_cast<int>(e.op)) + " " + e.stage;
        EXPECT_NEAR(o->transform().localPosition().x, e.x, 1e-5f) << label;
        EXPECT_EQ(completes, e.completes) << label;
        EXPECT_EQ(starts, e.starts) << label;
        EXPECT_FALSE(t.alive()) << label;
        // Operations on a dead handle do nothing.
        t.Complete();
        t.Rewind();
        EXPECT_EQ(completes, e.completes) << label;
    }
}

TEST_F(TweenTest, CompleteRunsTheRestInTimelineOrderAndFiresUnfiredCallbacks) {
    Object* o = Make("card");
    Tween seq = tweens.Sequence();
    // Append places an item at the current end, and Join starts one together with the item
    // appended last. The timeline is: "start" at 0, the first move over 0 to 1, "mid" at 1, the
    // second move over 1 to 2, and the scale over 1 to 3. The total is therefore 3 and not 4.
    seq.AppendCallback([&] { log.push_back("start"); })
        .Append(tweens.MoveLocalX(o, 1.f, 1.f).OnComplete([&] { log.push_back("move1"); }))
        .AppendCallback([&] { log.push_back("mid x=" + std::to_string(int(o->transform().localPosition().x))); })
        .Append(tweens.MoveLocalX(o, 5.f, 1.f))
        .Join(tweens.ScaleX(o, 3.f, 2.f))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 3.f);
    Frame(0.1);
    ASSERT_EQ(log, (std::vector<std::string>{"start"}));
    seq.Complete();
    // "mid" sees x = 1, so the rest was played item by item and not jumped to the final values. A
    // move's own completion comes before a callback placed at the same time, and "start" is not
    // fired twice.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move1", "mid x=1", "done"}));
    EXPECT_EQ(o->transform().localPosition().x, 5.f);
    EXPECT_EQ(o->transform().localScale().x, 3.f);
}

TEST_F(TweenTest, CompleteEndsAnEndlessLoopAtTheEndOfItsCycle) {
    Object* o = Make("pulse");
    int completes = 0;
    Tween t = tweens.MoveLocalX(o, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    Frames(15);  // 1.5 s: in the second (backward) cycle
    t.Complete();
    // The second yoyo cycle runs 10 -> 0, so completing inside it lands on 0. Completing in the
    // first cycle would land on 10.
    EXPECT_EQ(o->transform().localPosition().x, 0.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, SequenceTimingJoinInsertIntervalAndEqualTimeCallbackOrder) {
    Object* a = Make("a");
    Object* b = Make("b");
    Tween seq = tweens.Sequence();
    // The timeline is: "sound" at 0, `a` moves until 0.125, a gap until 0.25, then `b` moves and
    // scales until 0.75, where "end" fires. The inserted items sit at absolute times and don't
    // lengthen the sequence. The times are binary fractions, so the sums of the frame deltas are
    // exact.
    seq.AppendCallback([&] { log.push_back("sound"); })
        .Append(tweens.MoveLocalX(a, 1.f, 0.125f).SetEase(Ease::Linear))
        .AppendInterval(0.125f)
        .Append(tweens.MoveLocalX(b, 4.f, 0.5f).SetEase(Ease::Linear))
        .Join(tweens.ScaleX(b, 2.f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.f, tweens.MoveLocalX(b, -1.f, 0.125f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { log.push_back("at 0.25 first"); })
        .InsertCallback(0.25f, [&] { log.push_back("at 0.25 second"); })
        .AppendCallback([&] { log.push_back("end"); });
    EXPECT_FLOAT_EQ(seq.duration(), 0.75f);
    Frame(0.0625);
    EXPECT_NEAR(a->transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b->transform().localPosition().x, -0.5f, 1e-5f);
    Frame(0.1875);  // 0.25: the b move starts from -1, where the inserted move left it
    EXPECT_EQ(a->transform().localPosition().x, 1.f);
    EXPECT_EQ(b->transform().localPosition().x, -1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"sound", "at 0.25 first", "at 0.25 second"}));
    // The time is now 0.5, half-way through the 0.25 to 0.75 stretch: x is -1 + 5 * 0.5 = 1.5 and
    // the scale is 1 + 0.5 = 1.5.
    Frame(0.25);
    EXPECT_NEAR(b->transform().localPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(b->transform().localScale().x, 1.5f, 1e-5f);
    // This frame runs well past the end; x must still land exactly on 4.
    Frame(1.0);
    EXPECT_EQ(b->transform().localPosition().x, 4.f);
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(seq.alive());
}

TEST_F(TweenTest, NestedSequencesLoop) {
    Object* o = Make("o");
    int inner_callbacks = 0;
    Tween inner = tweens.Sequence();
    inner.Append(tweens.MoveLocalX(o, 2.f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++inner_callbacks; });
    Tween outer = tweens.Sequence();
    // One outer cycle is 0.5 s up to 2 and 0.5 s back to 0, so three loops take 3 s.
    outer.Append(inner).Append(tweens.MoveLocalX(o, 0.f, 0.5f).SetEase(Ease::Linear)).SetLoops(3);
    EXPECT_FALSE(inner.alive());  // owned by the outer sequence now
    Frames(5);                    // 0.5 s: end of the first half
    EXPECT_NEAR(o->transform().localPosition().x, 2.f, 1e-5f);
    Frames(6);  // 1.1 s: second cycle, restarted from 0
    // 0.1 s into the second cycle is a fifth of the 0.5 s move, so x is 2 * 0.2 = 0.4.
    EXPECT_NEAR(o->transform().localPosition().x, 0.4f, 1e-4f);
    Frames(30);
    // The nested callback has to be armed again for each outer cycle, giving one call per loop.
    EXPECT_EQ(inner_callbacks, 3);
    EXPECT_EQ(o->transform().localPosition().x, 0.f);
    EXPECT_FALSE(outer.alive());
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndCreateTweens) {
    Object* o = Make("o");
    // Declared ahead of the tween so that the callback can refer to it; it is assigned before the
    // first Frame runs the callback.
    Tween self;
    int updates = 0;
    self = tweens.MoveLocalX(o, 10.f, 1.f).SetEase(Ease::Linear).OnUpdate([&] {
        ++updates;
        self.Complete();  // a no-op inside its own callbacks
        if (updates == 2) self.Kill();
    });
    Frames(5);
    EXPECT_EQ(updates, 2);
    // Killed in the second update, at 0.2 s, so x stays at 10 * 0.2 = 2 for the remaining three
    // frames.
    EXPECT_NEAR(o->transform().localPosition().x, 2.f, 1e-5f);
    EXPECT_FALSE(self.alive());

    // A completion that starts a new tween: it is first stepped in the next frame.
    Object* p = Make("p");
    tweens.MoveLocalX(p, 1.f, 0.1f).OnComplete([&] { tweens.MoveLocalX(p, 5.f, 0.f); });
    Frame();
    EXPECT_EQ(p->transform().localPosition().x, 1.f);
    // The finished tween is already gone from the count and the new one is in it, although it has
    // not moved anything yet.
    EXPECT_EQ(tweens.liveCount(), 1u);
    Frame();
    EXPECT_EQ(p->transform().localPosition().x, 5.f);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    Object* o = Make("card");
    // Taken while the object exists: the object is freed at the end of the third frame, and the
    // count is then asked for by handle, not by pointer.
    const Handle card = o->handle();
    Object* other = Make("other");
    int completes = 0;
    tweens.MoveLocalX(o, 10.f, 1.f).OnComplete([&] { ++completes; });
    // A callback of another tween destroys the target mid-way.
    tweens.MoveLocalX(other, 1.f, 0.3f).OnComplete([&] { world.Destroy(o); });
    Frames(3);
    // The card's tween is the older one, so it had already been stepped in this frame when the
    // callback destroyed its target.
    EXPECT_EQ(tweens.TweenCount(card), 1u);  // dropped at the next step
    Frames(20);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.liveCount(), 0u);

    auto* swatch = Make("img")->AddComponent<Swatch>();
    tweens.Fade({swatch}, 0.f, 1.f).OnComplete([&] { ++completes; });
    // Destroying just the component, with its object left in place, is enough to end the fade,
    // again without a completion.
    world.Destroy(swatch);
    Frame();
    EXPECT_EQ(tweens.liveCount(), 0u);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillTweensByTargetWithOrWithoutCompleting) {
    Object* a = Make("a");
    Object* b = Make("b");
    int completes = 0;
    tweens.MoveLocalX(a, 4.f, 1.f).OnComplete([&] { ++completes; });
    tweens.ScaleX(a, 2.f, 1.f).OnComplete([&] { ++completes; });
    tweens.MoveLocalX(b, 4.f, 1.f).OnComplete([&] { ++completes; });
    Frame();
    // Passing true moves each tween to its end value and fires its completion. The return value
    // counts the tweens that were ended, and `b` has a different target, so it is left alone.
    EXPECT_EQ(KillTweens(Ref<Object>(a), true), 2u);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a->transform().localPosition().x, 4.f);
    EXPECT_EQ(a->transform().localScale().x, 2.f);
    // Without the flag the tween is dropped where it stands and its completion never fires.
    EXPECT_EQ(KillTweens(Ref<Object>(b)), 1u);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, HandlesAreGenerationCheckedAndFreedAtOnce) {
    Object* o = Make("o");
    Tween first = tweens.MoveLocalX(o, 1.f, 0.1f);
    Frame();
    EXPECT_FALSE(first.alive());
    Tween second = tweens.MoveLocalX(o, 2.f, 1.f);  // reuses the freed slot
    EXPECT_EQ(first.handle().slot, second.handle().slot);
    // Both handles name the same slot, but the old one carries an earlier generation, so killing
    // through it must not touch the new tween.
    first.Kill();
    EXPECT_TRUE(second.alive());
    // All hundred finish in the one frame that follows, which leaves only `second` alive.
    for (int i = 0; i < 100; ++i) tweens.MoveLocalX(o, 1.f, 0.f);
    Frame();
    EXPECT_EQ(tweens.liveCount(), 1u);
}

TEST_F(TweenTest, FloatThroughGetterAndSetter) {
    float value = 1.f;
    tweens.Float([&] { return value; }, [&](float v) { value = v; }, 3.f, 1.f).SetEase("Linear");
    // The getter supplies the start value, 1, so a quarter of the way to 3 is 1.5.
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 1.5f);
    // The capture has to exist before the call, since the unknown ease name is reported while the
    // ease is being set.
    ScopedLogCapture capture;
    tweens.Float([&] { return value; }, [&](float v) { value = v; }, 3.f, 1.f).SetEase("NoSuchEase");
    EXPECT_TRUE(capture.sink().Contains("NoSuchEase"));
}

TEST_F(TweenTest, PathMovesAtConstantSpeedAlongArcLength) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        Object* o = Make("card", {0.f, 0.f, 0.f});
        PathDescription d;
        // The object's own position is the first point of the path, so there are three segments
        // and two corners between them.
        d.waypoints = {{2.f, 1.f, 0.f}, {4.f, 0.f, 0.f}, {5.f, 2.f, 0.f}};
        d.type = type;
        d.ease = Ease::Linear;
        d.duration = 2.f;
        d.resolution = 20;
        tweens.Path(o, d);
        std::vector<float> steps;
        Vector3 last = o->transform().position();
        // 120 frames of 1/60 s cover exactly the 2 s duration.
        for (int i = 0; i < 120; ++i) {
            Frame(1.0 / 60.0);
            const Vector3 p = o->transform().position();
            // This is the straight distance between two frames, which equals the distance
            // travelled only where the path doesn't bend sharply.
            steps.push_back(Vector3::Distance(p, last));
            last = p;
        }
        EXPECT_EQ(last, (Vector3{5.f, 2.f, 0.f}));
        float mean = 0.f;
        for (float s : steps) mean += s;
        mean /= static_cast<float>(steps.size());
        // Frames that straddle a corner of the linear path cut it; skip those two.
        int off = 0;
        // A frame counts as off when its step differs from the mean by more than 1%. The curved
        // path has no sharp corner and gets no allowance.
        for (float s : steps) off += std::abs(s - mean) > 0.01f * mean ? 1 : 0;
        EXPECT_LE(off, type == PathType::Linear ? 2 : 0) << static_cast<int>(type);
    }
}

TEST_F(TweenTest, PathDescriptionFromDataClosedAndIncremental) {
    // Points may leave out z. The first lap goes from the object's start at (0, 0) to (2, 2), so
    // the second ends at (2, 2) + (2, 2) = (4, 4).
    const auto data = nlohmann::json::parse(R"({"waypoints": [[2, 0], [2, 2]], "duration": 1,
        "type": "Linear", "ease": "Linear", "loops": 2, "loopType": "Incremental", "mode": "Sidescroller2D"})");
    auto d = PathDescription::FromJson(data, "win");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mode, PathMode::Sidescroller2D);
    Object* o = Make("o");
    tweens.Path(o, *d);
    Frames(30);
    EXPECT_EQ(o->transform().position(), (Vector3{4.f, 4.f, 0.f}));  // second lap shifted by last - first

    // Closing the path adds the side from the last point back to the first: 1 + 1 + the square
    // root of 2. The fraction 1 is therefore the first point again.
    TweenPath closed({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}}, PathType::Linear, true, 4);
    EXPECT_NEAR(closed.length(), 2.f + std::sqrt(2.f), 1e-4f);
    EXPECT_EQ(closed.At(1.f), (Vector3{0.f, 0.f, 0.f}));

    ScopedLogCapture capture;
    // Each input breaks one rule: no points, a coordinate that isn't a number, an unknown type.
    // Each must yield no description, and together they log three errors.
    EXPECT_FALSE(PathDescription::FromJson(nlohmann::json::parse(R"({"waypoints": []})"), "bad"));
    EXPECT_FALSE(PathDescription::FromJson(nlohmann::json::parse(R"({"waypoints": [[1, "x"]]})"), "bad"));
    EXPECT_FALSE(PathDescription::FromJson(nlohmann::json::parse(R"({"waypoints": [[1, 1]], "type": "Bezier"})"),
                                           "bad"));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace engine
