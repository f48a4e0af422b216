/*
 * Animates properties over time. A factory call builds a Node, files it in a slot and returns a
 * Tween holding slot and generation, through which builder calls find the node again. Step adds
 * the frame's delta to a root's elapsed time, and GotoNode turns that into a cycle and a fraction,
 * which ApplyLeaf writes through channels and ApplySequence passes down to its items. Start values
 * are captured on the first visit past the delay, not at creation. Nodes released while busy_ is
 * above zero wait in graveyard_, so a callback can kill the tween that is running it.
 */
#include "engine/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/tintable.h"

namespace engine {

namespace {

constexpr std::string_view kLog = "tween";
// Span of an endless tween; clamping to it and comparing with it need no special case.
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Bound on the cycles one step may walk through (a tiny endless loop under a long frame).
constexpr int kMaxCyclesPerStep = 10000;
// Times within this of an end count as reaching it (float durations against double clocks).
constexpr double kEpsilon = 1e-6;

using Values = std::array<float, 4>;

TweenManager*& CurrentManager() {
    static TweenManager* current = nullptr;
    return current;
}

// Numbers start at 1 and are shared by all managers. Release writes 0 into an emptied slot, so an
// old handle no longer matches it.
uint32_t NextGeneration() {
    static uint32_t generation = 0;
    return ++generation;
}

// `object` may hold an object or a component (the owner of a float tween).
bool TargetAlive(Handle object, Handle component) {
    // A component handle decides alone, even when its object still exists. With neither handle
    // there is nothing to lose, so the tween counts as alive.
    if (component) return detail::ResolveComponent(component) != nullptr;
    if (object) return detail::ResolveObject(object) != nullptr || detail::ResolveComponent(object) != nullptr;
    return true;
}

}  // namespace

// One property of one target.
struct Channel {
    Handle object;
    Handle component;
    int dims = 1;
    std::function<Values()> get;
    std::function<void(const Values&)> set;
    Values start{};
    Values end{};

    bool alive() const { return TargetAlive(object, component); }
    bool hasTarget() const { return object || component; }
};

struct TweenManager::Node {
    enum class Kind { Leaf, Sequence, Callback };
    enum class FromMode { None, End, Value };

    struct Item {
        double at = 0.0;
        std::unique_ptr<Node> node;
        int fired_cycle = -1;  // callbacks: the last cycle in which this one fired
    };

    Kind kind = Kind::Leaf;
    double delay = 0.0;
    double duration = 0.0;  // one cycle
    int loops = 1;
    LoopType loop_type = LoopType::Restart;
    Ease ease = kDefaultEase;
    FromMode from = FromMode::None;
    Values from_value{};
    bool unscaled = false;
    bool nested = false;

    // Once set, builder calls no longer change delay, loops, From or the items.
    bool started = false;
    bool finished = false;
    bool killed = false;
    // Above zero while a callback of this tree runs; Complete then does nothing.
    int callback_depth = 0;
    double elapsed = 0.0;  // root: time since creation
    // Sequence position at the last visit; a smaller new one means playback goes backward.
    double last_inner = 0.0;
    int cycle = 0;

    std::vector<Channel> channels;
    // Paths: the waypoints after the start point, and the path built at the start.
    std::optional<PathDescription> path_spec;
    std::unique_ptr<TweenPath> path;

    std::vector<Item> items;  // sorted by start time, insertion order on ties
    double last_at = 0.0;     // start time of the item added last (Join)

    std::function<void()> callback;
    std::function<void()> on_start;
    std::function<void()> on_update;
    std::function<void()> on_complete;

    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    double span() const { return loops < 0 ? kInfinite : delay + duration * loops; }

    // A leaf lives while one of its targets does, but a sequence ends as soon as one item has lost
    // all of its own. Nodes without targets, such as callbacks, count as alive.
    bool TargetsAlive() const {
        bool any_target = false;
        bool any_alive = false;
        for (const auto& c : channels) {
            if (!c.hasTarget()) return true;
            any_target = true;
            any_alive = any_alive || c.alive();
        }
        for (const auto& item : items) {
            if (!item.node->TargetsAlive()) return false;
        }
        return !any_target || any_alive;
    }

    bool HasTarget(Handle target) const {
        for (const auto& c : channels) {
            // Colour channels carry both handles, so a search by object also finds tweens on its
            // components.
            if (c.object == target || c.component == target) return true;
        }
        for (const auto& item : items) {
            if (item.node->HasTarget(target)) return true;
        }
        return false;
    }
};

using Node = TweenManager::Node;

namespace {

// Runs a callback of `root`'s tree; false when the root was killed meanwhile.
bool Fire(Node& root, const std::function<void()>& fn) {
    if (!fn) return !root.killed;
    ++root.callback_depth;
    fn();
    --root.callback_depth;
    return !root.killed;
}

// Runs at the first visit past the delay, so a later item of a sequence starts from where earlier
// ones left the target.
void CaptureStart(Node& n) {
    if (n.kind != Node::Kind::Leaf) return;
    for (auto& c : n.channels) {
        if (!c.alive()) continue;
        const Values current = c.get();
        switch (n.from) {
            case Node::FromMode::None:
                c.start = current;
                break;
            case Node::FromMode::End:
                // Swapped: a tween to 10 on a target now at 4 runs from 10 to 4.
                c.start = c.end;
                c.end = current;
                break;
            case Node::FromMode::Value:
                c.start = n.from_value;
                // The end given at creation is replaced: From(0) on a target at 4 runs from 0 to
                // 4.
                c.end = current;
                break;
        }
    }
    if (n.path_spec && !n.channels.empty()) {
        std::vector<Vector3> points;
        const Values& s = n.channels.front().start;
        points.push_back({s[0], s[1], s[2]});
        for (const auto& p : n.path_spec->waypoints) points.push_back(p);
        n.path = std::make_unique<TweenPath>(std::move(points), n.path_spec->type, n.path_spec->closed,
                                             n.path_spec->resolution);
    }
}

void RestoreStart(Node& n) {
    if (!n.started) return;
    if (n.kind == Node::Kind::Leaf) {
        for (auto& c : n.channels) {
            if (c.alive()) c.set(c.start);
        }
        return;
    }
    // Latest item first, so the earliest start value is written last. For x going 0 to 5 and then
    // 5 to 9, this writes 5, then 0.
    for (auto it = n.items.rbegin(); it != n.items.rend(); ++it) RestoreStart(*it->node);
}

// Leaf values for cycle `cycle` at eased fraction `e` (0..1 within the cycle); `exact_end` for the
// final step, which assigns the end values exactly.
void ApplyLeaf(Node& n, int cycle, float u, bool at_end) {
    float raw = u;
    // Odd Yoyo cycles play mirrored: u = 0.25 reads as 0.75.
    if (n.loop_type == LoopType::Yoyo && cycle % 2 == 1) raw = 1.f - u;
    // Both ends bypass the ease function, so they come out as exactly 0 and 1.
    const float e = raw <= 0.f ? 0.f : raw >= 1.f ? 1.f : EvaluateEase(n.ease, 0.f, 1.f, raw);
    // Incremental cycles build on the one before: from 0 to 10, cycle 2 at an eased 0.5 gives 5 +
    // 2 * 10 = 25.
    const int shifts = n.loop_type == LoopType::Incremental ? cycle : 0;
    for (auto& c : n.channels) {
        if (!c.alive()) continue;
        Values v = c.end;
        if (n.path) {
            Vector3 p;
            if (at_end) {
                // An even number of Yoyo cycles ends back on the first point; any other finish is
                // on the last.
                p = n.loop_type == LoopType::Yoyo && n.loops % 2 == 0 ? n.path->points().front()
                                                                      : n.path->points().back();
            } else {
                p = n.path->At(e);
            }
            const Vector3 shift = (n.path->points().back() - n.path->points().front()) * static_cast<float>(shifts);
            v = {p.x + shift.x, p.y + shift.y, p.z + shift.z, 0.f};
        } else {
            for (int d = 0; d < c.dims; ++d) {
                const size_t i = static_cast<size_t>(d);
                const float delta = c.end[i] - c.start[i];
                float value;
                // Ends are assigned rather than computed, because start + (end - start) can miss
                // the end in float arithmetic.
                if (e >= 1.f) {
                    value = c.end[i];
                } else if (e <= 0.f) {
                    value = c.start[i];
                } else {
                    value = c.start[i] + delta * e;
                }
                v[i] = shifts ? value + delta * static_cast<float>(shifts) : value;
            }
        }
        c.set(v);
    }
}

}  // namespace

// A new cycle of the parent plays its items again from their captured start values.
static void ResetProgress(Node::Item& item) {
    // Below any cycle number, so the callback can fire again. A nested sequence restarts at cycle
    // 0, where a leftover 0 would fail the `fired_cycle < cycle` test.
    item.fired_cycle = -1;
    Node& n = *item.node;
    // `started` stays set, so the captured start values are kept and on_start does not run again,
    // while on_complete may.
    n.finished = false;
    n.cycle = 0;
    for (auto& child : n.items) ResetProgress(child);
}

// Moves node `n` (part of `root`) to local time `position`. False once the root was killed.
static bool GotoNode(Node& root, Node& n, double position);

static bool ApplySequence(Node& root, Node& n, double inner, int cycle) {
    const bool reversed = n.loop_type == LoopType::Yoyo && cycle % 2 == 1;
    // Items are visited in the direction of travel, so where two drive the same property the one
    // just reached writes last. A Restart loop's jump from its end to its beginning counts as
    // backward too.
    const bool backward = inner < n.last_inner;
    auto visit = [&](Node::Item& item) -> bool {
        if (item.node->kind == Node::Kind::Callback) {
            // In a mirrored cycle the position runs from the duration down to 0, so an item is
            // crossed when it lies at or above `inner`.
            const bool crossed = reversed ? item.at >= inner - kEpsilon : item.at <= inner + kEpsilon;
            if (crossed && item.fired_cycle < cycle) {
                item.fired_cycle = cycle;
                if (!Fire(root, item.node->callback)) return false;
            }
            return true;
        }
        // Negative before the item's time; GotoNode skips the item if it has not started and
        // otherwise clamps it to its start.
        return GotoNode(root, *item.node, inner - item.at);
    };
    if (backward) {
        for (auto it = n.items.rbegin(); it != n.items.rend(); ++it) {
            if (!visit(*it)) return false;
        }
    } else {
        for (auto& item : n.items) {
            if (!visit(item)) return false;
        }
    }
    n.last_inner = inner;
    return true;
}

static bool GotoNode(Node& root, Node& n, double position) {
    if (n.kind == Node::Kind::Callback) return true;
    // Not reached yet: an item later in its sequence, or a tween in its delay.
    if (position < n.delay && !n.started) return true;
    // Snaps a position just short of the end onto it, so that the finish test below holds.
    if (position >= n.span() - kEpsilon) position = n.span();
    position = std::clamp(position, 0.0, n.span());
    const double t = std::max(0.0, position - n.delay);
    if (!n.started) {
        // Set before on_start runs, so the callback can no longer change the setup; the start
        // values are captured before it too.
        n.started = true;
        CaptureStart(n);
        if (!Fire(root, n.on_start)) return false;
    }
    const bool finite = n.loops >= 0;
    const double total = finite ? n.duration * n.loops : kInfinite;
    int cycle;
    double u;
    bool at_end = false;
    // Avoids dividing by zero: the last cycle is shown at its end. An endless tween of zero length
    // lands here on each visit but does not finish, because its span is infinite.
    if (n.duration <= 0.0) {
        cycle = std::max(n.loops, 1) - 1;
        u = 1.0;
        at_end = true;
    } else if (finite && t >= total) {
        cycle = n.loops - 1;
        u = 1.0;
        at_end = true;
    } else {
        // With duration 2, t = 5 gives cycle 2 and u = 0.5.
        cycle = static_cast<int>(std::floor(t / n.duration));
        u = (t - cycle * n.duration) / n.duration;
    }
    if (n.kind == Node::Kind::Leaf) {
        ApplyLeaf(n, cycle, static_cast<float>(u), at_end);
        n.cycle = cycle;
    } else {
        // Finish every cycle passed since the last visit, so callbacks fire and values land.
        int walked = 0;
        // A long frame may pass several cycles: with duration 1, going from 0.8 to 2.3 plays
        // cycles 0 and 1 to their ends and then shows 0.3 of cycle 2. Past the step limit the
        // remaining cycles are skipped.
        while (n.cycle < cycle && walked++ < kMaxCyclesPerStep) {
            const bool reversed = n.loop_type == LoopType::Yoyo && n.cycle % 2 == 1;
            if (!ApplySequence(root, n, reversed ? 0.0 : n.duration, n.cycle)) return false;
            ++n.cycle;
            for (auto& item : n.items) ResetProgress(item);
        }
        n.cycle = cycle;
        double inner = u * n.duration;
        if (n.loop_type == LoopType::Yoyo && cycle % 2 == 1) inner = n.duration - inner;
        if (!ApplySequence(root, n, inner, cycle)) return false;
    }
    if (!Fire(root, n.on_update)) return false;
    if (at_end && !n.finished && position >= n.span()) {
        n.finished = true;
        // The root's own on_complete is left to Advance, which frees the tween first; nested nodes
        // fire here when they finish.
        if (&n != &root && !Fire(root, n.on_complete)) return false;
    }
    return !root.killed;
}

// --- Tween

bool Tween::alive() const { return manager_ && manager_->IsAlive(handle_); }

// Calls on a finished, killed or empty Tween do nothing and still return it, so chains need no
// checks.
#define TWEEN_NODE_OR_RETURN(n)             \
    Node* n = manager_ ? manager_->Find(handle_) : nullptr; \
    if (!n) return *this

Tween& Tween::SetDelay(float seconds) {
    TWEEN_NODE_OR_RETURN(n);
    if (!n->started) n->delay = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    TWEEN_NODE_OR_RETURN(n);
    n->ease = ease;
    return *this;
}

Tween& Tween::SetEase(std::string_view name) {
    TWEEN_NODE_OR_RETURN(n);
    if (auto ease = ParseEase(name)) {
        n->ease = *ease;
    } else {
        Log::Error(kLog, "unknown ease \"" + std::string(name) + "\"; the tween keeps its ease");
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_NODE_OR_RETURN(n);
    if (n->started) return *this;
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    n->loops = loops < 0 ? -1 : std::max(loops, 1);
    if (n->nested && n->loops < 0) n->loops = 1;
    n->loop_type = type;
    return *this;
}

Tween& Tween::From() {
    TWEEN_NODE_OR_RETURN(n);
    // Paths take no From, as their first point is the captured position.
    if (!n->started && n->kind == Node::Kind::Leaf && !n->path_spec) n->from = Node::FromMode::End;
    return *this;
}

Tween& Tween::From(float value) { return From(Color{value, 0.f, 0.f, 0.f}); }

Tween& Tween::From(Vector3 value) { return From(Color{value.x, value.y, value.z, 0.f}); }

Tween& Tween::From(Color value) {
    TWEEN_NODE_OR_RETURN(n);
    if (n->started || n->kind != Node::Kind::Leaf || n->path_spec) return *this;
    n->from = Node::FromMode::Value;
    n->from_value = {value.r, value.g, value.b, value.a};
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    TWEEN_NODE_OR_RETURN(n);
    // Step reads this on the root alone, so a tween inside a sequence follows the clock of the
    // outermost one.
    n->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    TWEEN_NODE_OR_RETURN(n);
    n->on_start = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    TWEEN_NODE_OR_RETURN(n);
    n->on_update = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    TWEEN_NODE_OR_RETURN(n);
    n->on_complete = std::move(fn);
    return *this;
}

namespace {

// Takes ownership of `node` and grows the sequence to cover it. Placed at 1, a tween with delay
// 0.5 and two loops of 1 s ends at 3.5.
void AddItem(Node& seq, double at, std::unique_ptr<Node> node) {
    at = std::max(at, 0.0);
    node->nested = true;
    if (node->loops < 0) {
        Log::Warn(kLog, "an endless loop inside a sequence plays once");
        // An infinite span would make the sequence's duration infinite and leave no later time to
        // append at.
        node->loops = 1;
    }
    const double end = at + (node->kind == Node::Kind::Callback ? 0.0 : node->span());
    // upper_bound places the new item after those with the same time, which keeps insertion order
    // on ties.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), at,
                                [](double a, const Node::Item& item) { return a < item.at; });
    seq.items.insert(pos, Node::Item{at, std::move(node), -1});
    seq.last_at = at;
    seq.duration = std::max(seq.duration, end);
}

}  // namespace

Tween& Tween::Insert(float at, Tween tween) {
    TWEEN_NODE_OR_RETURN(seq);
    if (seq->kind != Node::Kind::Sequence || seq->started) {
        Log::Error(kLog, "only a sequence that has not started takes items");
        return *this;
    }
    Node* child = manager_->Find(tween.handle_);
    if (!child || child == seq || child->started || child->nested) {
        Log::Error(kLog, "a sequence takes only live tweens that have not started");
        return *this;
    }
    auto& slot = manager_->slots_[tween.handle_.slot];
    // The node leaves the slot before Release, which would otherwise mark it killed and move it to
    // the graveyard. The tween's old handle is dead from here on, and the sequence owns the node.
    std::unique_ptr<Node> owned = std::move(slot.node);
    manager_->Release(tween.handle_);
    AddItem(*seq, at, std::move(owned));
    return *this;
}

Tween& Tween::Append(Tween tween) {
    TWEEN_NODE_OR_RETURN(seq);
    // `duration` is the latest end reached so far, not the end of the last item added.
    return Insert(static_cast<float>(seq->duration), tween);
}

Tween& Tween::Join(Tween tween) {
    TWEEN_NODE_OR_RETURN(seq);
    // Starts with the last inserted tween: after appending A (0 to 2 s), a joined B also starts at
    // 0.
    return Insert(static_cast<float>(seq->last_at), tween);
}

Tween& Tween::AppendInterval(float seconds) {
    TWEEN_NODE_OR_RETURN(seq);
    // Just the duration grows, so the next Append starts later and a trailing pause is part of
    // each loop.
    if (seq->kind == Node::Kind::Sequence && !seq->started) seq->duration += std::max(0.f, seconds);
    return *this;
}

Tween& Tween::InsertCallback(float at, std::function<void()> fn) {
    TWEEN_NODE_OR_RETURN(seq);
    if (seq->kind != Node::Kind::Sequence || seq->started) {
        Log::Error(kLog, "only a sequence that has not started takes callbacks");
        return *this;
    }
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Callback;
    node->callback = std::move(fn);
    const double last = seq->last_at;
    AddItem(*seq, at, std::move(node));
    seq->last_at = last;  // Join refers to tweens, not callbacks
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    TWEEN_NODE_OR_RETURN(seq);
    return InsertCallback(static_cast<float>(seq->duration), std::move(fn));
}

#undef TWEEN_NODE_OR_RETURN

void Tween::Kill() {
    if (manager_) manager_->Kill(handle_);
}

void Tween::Complete() {
    if (manager_) manager_->Complete(handle_);
}

void Tween::Rewind() {
    if (manager_) manager_->Rewind(handle_);
}

float Tween::duration() const {
    Node* n = manager_ ? manager_->Find(handle_) : nullptr;
    return n ? static_cast<float>(n->duration) : 0.f;
}

// --- TweenManager

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    if (CurrentManager() == this) CurrentManager() = nullptr;
}

TweenManager* TweenManager::Current() { return CurrentManager(); }

void TweenManager::SetCurrent(TweenManager* manager) { CurrentManager() = manager; }

TweenManager::Node* TweenManager::Find(TweenHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot];
    // The generation check rejects a handle whose slot has been reused.
    if (slot.generation != handle.generation || !slot.node) return nullptr;
    return slot.node.get();
}

bool TweenManager::IsAlive(TweenHandle handle) const { return Find(handle) != nullptr; }

// Stores the node as a new root, in a freed slot where one exists. Growing slots_ moves the slots,
// but nodes live on the heap and keep their address.
Tween TweenManager::Create(std::unique_ptr<Node> node) {
    uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.generation = NextGeneration();
    slot.node = std::move(node);
    const TweenHandle handle{index, slot.generation};
    roots_.push_back(handle);
    return Tween(this, handle);
}

// Makes the handle dead and retires its node; callers check the handle first. The killed flag lets
// a running walk unwind, and the memory waits in graveyard_ because one of the node's callbacks
// may still be on the stack. The entry in roots_ stays until Step or Clear removes it.
void TweenManager::Release(TweenHandle handle) {
    Slot& slot = slots_[handle.slot];
    if (slot.node) {
        slot.node->killed = true;
        graveyard_.push_back(std::move(slot.node));
    }
    slot.generation = 0;
    free_slots_.push_back(handle.slot);
    Flush();
}

void TweenManager::Flush() {
    if (busy_ == 0) graveyard_.clear();
}

namespace {

Channel ObjectChannel(const Ref<Object>& target, int dims, std::function<Values(Object&)> get,
                      std::function<void(Object&, const Values&)> set) {
    Channel c;
    c.object = target.handle();
    c.dims = dims;
    // Looked up by handle on each access, so a destroyed object gives zeros or ignores the write.
    const Handle h = target.handle();
    c.get = [h, get = std::move(get)] {
        Object* o = detail::ResolveObject(h);
        return o ? get(*o) : Values{};
    };
    c.set = [h, set = std::move(set)](const Values& v) {
        if (Object* o = detail::ResolveObject(h)) set(*o, v);
    };
    return c;
}

Values FromVector(Vector3 v) { return {v.x, v.y, v.z, 0.f}; }
Vector3 ToVector(const Values& v) { return {v[0], v[1], v[2]}; }

std::unique_ptr<Node> LeafNode(float duration, Channel channel) {
    auto node = std::make_unique<Node>();
    node->duration = std::max(0.0, static_cast<double>(duration));
    node->channels.push_back(std::move(channel));
    return node;
}

}  // namespace

Tween TweenManager::Move(Ref<Object> target, Vector3 to, float duration) {
    Channel c = ObjectChannel(
        target, 3, [](Object& o) { return FromVector(o.transform().position()); },
        [](Object& o, const Values& v) { o.transform().SetPosition(ToVector(v)); });
    c.end = FromVector(to);
    return Create(LeafNode(duration, std::move(c)));
}

Tween TweenManager::MoveLocal(Ref<Object> target, Vector3 to, float duration) {
    Channel c = ObjectChannel(
        target, 3, [](Object& o) { return FromVector(o.transform().localPosition()); },
        [](Object& o, const Values& v) { o.transform().SetLocalPosition(ToVector(v)); });
    c.end = FromVector(to);
    return Create(LeafNode(duration, std::move(c)));
}

Tween TweenManager::MoveLocalX(Ref<Object> target, float x, float duration) {
    Channel c = ObjectChannel(
        target, 1, [](Object& o) { return Values{o.transform().localPosition().x, 0.f, 0.f, 0.f}; },
        [](Object& o, const Values& v) {
            // Only x is replaced, leaving y and z free for another tween or for game code.
            Vector3 p = o.transform().localPosition();
            p.x = v[0];
            o.transform().SetLocalPosition(p);
        });
    c.end = {x, 0.f, 0.f, 0.f};
    return Create(LeafNode(duration, std::move(c)));
}

Tween TweenManager::Scale(Ref<Object> target, Vector3 to, float duration) {
    Channel c = ObjectChannel(
        target, 3, [](Object& o) { return FromVector(o.transform().localScale()); },
        [](Object& o, const Values& v) { o.transform().SetLocalScale(ToVector(v)); });
    c.end = FromVector(to);
    return Create(LeafNode(duration, std::move(c)));
}

Tween TweenManager::Scale(Ref<Object> target, float uniform, float duration) {
    return Scale(target, Vector3{uniform, uniform, uniform}, duration);
}

Tween TweenManager::ScaleX(Ref<Object> target, float x, float duration) {
    Channel c = ObjectChannel(
        target, 1, [](Object& o) { return Values{o.transform().localScale().x, 0.f, 0.f, 0.f}; },
        [](Object& o, const Values& v) {
            Vector3 s = o.transform().localScale();
            s.x = v[0];
            o.transform().SetLocalScale(s);
        });
    c.end = {x, 0.f, 0.f, 0.f};
    return Create(LeafNode(duration, std::move(c)));
}

namespace {

std::optional<Channel> ColorChannel(const Ref<Component>& target, bool alpha_only) {
    Component* component = target.get();
    if (!component || !dynamic_cast<Tintable*>(component)) {
        Log::Error(kLog, "a colour tween target is missing or has no colour");
        return std::nullopt;
    }
    Channel c;
    c.component = target.handle();
    c.object = component->object().handle();
    c.dims = alpha_only ? 1 : 4;
    const Handle h = target.handle();
    auto resolve = [h]() -> Tintable* { return dynamic_cast<Tintable*>(detail::ResolveComponent(h)); };
    c.get = [resolve, alpha_only] {
        Tintable* t = resolve();
        if (!t) return Values{};
        const Color col = t->color();
        return alpha_only ? Values{col.a, 0.f, 0.f, 0.f} : Values{col.r, col.g, col.b, col.a};
    };
    c.set = [resolve, alpha_only](const Values& v) {
        Tintable* t = resolve();
        if (!t) return;
        // Starts from the present colour, so a fade leaves red, green and blue as they are.
        Color col = t->color();
        if (alpha_only) {
            col.a = v[0];
        } else {
            col = {v[0], v[1], v[2], v[3]};
        }
        t->SetColor(col);
    };
    return c;
}

}  // namespace

Tween TweenManager::Tint(std::vector<Ref<Component>> targets, Color to, float duration) {
    auto node = std::make_unique<Node>();
    node->duration = std::max(0.0, static_cast<double>(duration));
    // Each accepted target gets its own channel and thus its own start colour. With none accepted,
    // the tween still runs for its duration and fires its callbacks.
    for (const auto& t : targets) {
        if (auto c = ColorChannel(t, false)) {
            c->end = {to.r, to.g, to.b, to.a};
            node->channels.push_back(std::move(*c));
        }
    }
    return Create(std::move(node));
}

Tween TweenManager::Fade(std::vector<Ref<Component>> targets, float alpha, float duration) {
    auto node = std::make_unique<Node>();
    node->duration = std::max(0.0, static_cast<double>(duration));
    for (const auto& t : targets) {
        if (auto c = ColorChannel(t, true)) {
            c->end = {alpha, 0.f, 0.f, 0.f};
            node->channels.push_back(std::move(*c));
        }
    }
    return Create(std::move(node));
}

Tween TweenManager::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                          Handle owner) {
    Channel c;
    // An empty owner leaves the channel without a target, so the tween runs until it finishes or
    // is killed.
    c.object = owner;
    c.dims = 1;
    c.get = [get = std::move(get)] { return Values{get ? get() : 0.f, 0.f, 0.f, 0.f}; };
    c.set = [set = std::move(set)](const Values& v) {
        if (set) set(v[0]);
    };
    c.end = {to, 0.f, 0.f, 0.f};
    return Create(LeafNode(duration, std::move(c)));
}

Tween TweenManager::Path(Ref<Object> target, const PathDescription& path) {
    // Copied out so the lambdas need not refer to `path`, which may be gone when they run.
    const bool local = path.local;
    Channel c = ObjectChannel(
        target, 3,
        [local](Object& o) {
            return FromVector(local ? o.transform().localPosition() : o.transform().position());
        },
        [local](Object& o, const Values& v) {
            if (local) {
                o.transform().SetLocalPosition(ToVector(v));
            } else {
                o.transform().SetPosition(ToVector(v));
            }
        });
    auto node = LeafNode(path.duration, std::move(c));
    node->path_spec = path;
    node->ease = path.ease;
    node->loops = path.loops < 0 ? -1 : std::max(path.loops, 1);
    node->loop_type = path.loopType;
    return Create(std::move(node));
}

Tween TweenManager::Sequence() {
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Sequence;
    return Create(std::move(node));
}

bool TweenManager::Advance(Node& root, double position) {
    if (!GotoNode(root, root, position)) return false;
    if (root.finished) {
        // Freed before OnComplete, so the callback sees the tween gone and may start new ones.
        std::function<void()> done = std::move(root.on_complete);
        root.killed = true;
        for (TweenHandle h : roots_) {
            if (Find(h) == &root) {
                Release(h);
                break;
            }
        }
        if (done) done();
    }
    return true;
}

void TweenManager::Step(double delta, double unscaled_delta) {
    ++busy_;
    // Callbacks may create tweens and so grow roots_; those begin with the next Step.
    const std::vector<TweenHandle> snapshot = roots_;
    for (TweenHandle h : snapshot) {
        Node* n = Find(h);
        if (!n) continue;
        if (!n->TargetsAlive()) {
            Release(h);
            continue;
        }
        n->elapsed += n->unscaled ? unscaled_delta : delta;
        Advance(*n, n->elapsed);
    }
    --busy_;
    std::erase_if(roots_, [this](TweenHandle h) { return !IsAlive(h); });
    Flush();
}

void TweenManager::Kill(TweenHandle handle) {
    if (Find(handle)) Release(handle);
}

void TweenManager::Complete(TweenHandle handle) {
    Node* n = Find(handle);
    if (!n || n->callback_depth > 0) return;
    ++busy_;
    // An endless tween finishes the cycle it is in: with duration 2 and 5 s past the delay, cycle
    // is 2, loops becomes 3 and the end lies at 6 s past the delay.
    if (n->loops < 0) {
        const double t = n->elapsed - n->delay;
        const int cycle = t <= 0.0 || n->duration <= 0.0 ? 0 : static_cast<int>(std::floor(t / n->duration));
        n->loops = cycle + 1;
    }
    n->elapsed = n->span();
    if (n->TargetsAlive()) {
        Advance(*n, n->elapsed);
    } else {
        Release(handle);
    }
    if (Find(handle)) Release(handle);  // killed from a callback mid-way, or not finishable
    --busy_;
    Flush();
}

void TweenManager::Rewind(TweenHandle handle) {
    Node* n = Find(handle);
    if (!n) return;
    // Must come before Release, which may destroy the node. A tween that has not started leaves
    // its target as it is.
    RestoreStart(*n);
    Release(handle);
}

size_t TweenManager::KillTweens(Handle target, bool complete) {
    // An empty handle would equal the unset handles in other channels and match unrelated tweens.
    if (!target) return 0;
    // Collected first, since completing a tween runs callbacks that may change roots_. One killed
    // in the meantime is still counted.
    std::vector<TweenHandle> matches;
    for (TweenHandle h : roots_) {
        if (Node* n = Find(h); n && n->HasTarget(target)) matches.push_back(h);
    }
    for (TweenHandle h : matches) {
        if (complete) {
            Complete(h);
        } else {
            Kill(h);
        }
    }
    return matches.size();
}

size_t TweenManager::liveCount() const {
    size_t count = 0;
    // roots_ can hold dead handles until the next Step, hence the check. Tweens inside a sequence
    // are not counted separately.
    for (TweenHandle h : roots_) count += IsAlive(h) ? 1 : 0;
    return count;
}

size_t TweenManager::TweenCount(Handle target) const {
    size_t count = 0;
    for (TweenHandle h : roots_) {
        if (Node* n = Find(h); n && n->HasTarget(target)) ++count;
    }
    return count;
}

void TweenManager::Clear() {
    // Kill drops a tween where it stands: targets keep their present values and on_complete does
    // not run.
    for (TweenHandle h : std::vector<TweenHandle>(roots_)) Kill(h);
    roots_.clear();
}

size_t KillTweens(Handle target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTweens(target, complete) : 0;
}

}  // namespace engine
