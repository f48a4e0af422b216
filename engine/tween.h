#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/ease.h"
#include "engine/handle.h"
#include "engine/tween_path.h"

namespace engine {

class Component;
class Object;
class TweenManager;

// Generation-checked id of a live tween; stale once the tween finished or was killed.
struct TweenHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const TweenHandle&) const = default;
    explicit operator bool() const { return generation != 0; }
};

// A tween or sequence under construction or running, as a handle with fluent setters. Every call
// on a dead tween is a no-op. Settings apply until the tween starts (after its delay, or when its
// sequence reaches it); the start value is read at that moment.
class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, TweenHandle handle) : manager_(manager), handle_(handle) {}

    TweenHandle handle() const { return handle_; }
    bool alive() const;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Unknown names keep the current ease, with an error line.
    Tween& SetEase(std::string_view name);
    // -1 loops forever. A tween placed in a sequence cannot loop forever (it is made 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // From the given end value to the value found at the start.
    Tween& From();
    // From `value` to the value found at the start.
    Tween& From(float value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    // Steps on unscaled time.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Sequences only. The added tween must not have started; its own handle dies, the sequence
    // owns it from then on.
    Tween& Append(Tween tween);
    // Runs alongside the item appended or inserted last.
    Tween& Join(Tween tween);
    Tween& Insert(float at, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& InsertCallback(float at, std::function<void()> fn);

    void Kill();
    void Complete();
    void Rewind();

    // One cycle, without the delay.
    float duration() const;

private:
    TweenManager* manager_ = nullptr;
    TweenHandle handle_;
};

// Owns every tween and steps them once a frame (the output phase), in creation order over a
// snapshot: tweens created during a step are first stepped in the next one. There is no
// automatic overwrite; two tweens on one property both run and the newer one writes last.
// A tween whose targets are all destroyed is killed silently. Callbacks may kill, complete or
// create tweens and destroy targets.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The instance the running engine uses; set and cleared explicitly by its owner.
    static TweenManager* Current();
    static void SetCurrent(TweenManager* manager);

    Tween Move(Ref<Object> target, Vector3 to, float duration);
    Tween MoveLocal(Ref<Object> target, Vector3 to, float duration);
    Tween MoveLocalX(Ref<Object> target, float x, float duration);
    Tween Scale(Ref<Object> target, Vector3 to, float duration);
    Tween Scale(Ref<Object> target, float uniform, float duration);
    Tween ScaleX(Ref<Object> target, float x, float duration);
    // Each target is a component that is also Tintable; every target tweens from its own colour.
    Tween Tint(std::vector<Ref<Component>> targets, Color to, float duration);
    Tween Fade(std::vector<Ref<Component>> targets, float alpha, float duration);
    // A float through a getter and setter; `owner` (optional) kills the tween when destroyed.
    Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                Handle owner = {});
    // Along the waypoints, from the position the target has when the tween starts.
    Tween Path(Ref<Object> target, const PathDescription& path);
    Tween Sequence();

    // One frame: scaled tweens advance by `delta`, unscaled ones by `unscaled_delta`.
    void Step(double delta, double unscaled_delta);

    // Stops in place; no callbacks.
    void Kill(TweenHandle handle);
    // Brings the rest to the end values in timeline order, fires unfired callbacks, then
    // OnComplete. An endless loop ends at the end of its current cycle. A no-op inside the
    // tween's own callbacks.
    void Complete(TweenHandle handle);
    // Restores the start values, then kills.
    void Rewind(TweenHandle handle);
    // Kills (or completes) every tween that has `target` among its targets, in creation order.
    // Returns how many.
    size_t KillTweens(Handle target, bool complete = false);

    bool IsAlive(TweenHandle handle) const;
    size_t liveCount() const;
    size_t TweenCount(Handle target) const;
    // Kills everything silently.
    void Clear();

    struct Node;

private:
    friend class Tween;

    Node* Find(TweenHandle handle) const;
    Tween Create(std::unique_ptr<Node> node);
    void Release(TweenHandle handle);
    void Flush();
    bool Advance(Node& root, double position);

    struct Slot {
        uint32_t generation = 0;
        std::unique_ptr<Node> node;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    std::vector<TweenHandle> roots_;  // creation order; stale entries are dropped after a step
    std::vector<std::unique_ptr<Node>> graveyard_;
    int busy_ = 0;
};

// On the current manager.
size_t KillTweens(Handle target, bool complete = false);
template <class T>
size_t KillTweens(const Ref<T>& target, bool complete = false) {
    return KillTweens(target.handle(), complete);
}

}  // namespace engine
