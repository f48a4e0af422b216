#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace engine::testing {

// A component that does nothing; the hook observer records what the World calls on it.
struct Probe : Component {
    std::function<void(Probe&)> on_update;
    std::function<void(Probe&)> on_start;
    std::function<void(Probe&)> on_awake;
    std::function<void(Probe&)> on_enable;
    std::function<void(Probe&)> on_destroy;

protected:
    void Awake() override {
        if (on_awake) on_awake(*this);
    }
    void OnEnable() override {
        if (on_enable) on_enable(*this);
    }
    void Start() override {
        if (on_start) on_start(*this);
    }
    void Update() override {
        if (on_update) on_update(*this);
    }
    void OnDestroy() override {
        if (on_destroy) on_destroy(*this);
    }
};

// A world with a live scene and a trace of "object.Hook" entries.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() : scene(world.CreateScene("main")) {
        world.SetHookObserver([this](const Component& c, Hook h) {
            trace.push_back(c.object().name() + "." + std::string(HookName(h)));
        });
    }

    // The object-model part of one frame: time, start, update, routines, end.
    void Frame(double dt = 1.0 / 60.0) {
        world.time().BeginFrame();
        world.time().Advance(dt);
        world.RunStartPhase();
        world.RunUpdatePhase();
        world.RunRoutinePhase();
        world.FreeDestroyed();
    }

    Probe* AddProbe(const std::string& name, Object* parent = nullptr) {
        Object* o = parent ? world.CreateObject(name, parent) : world.CreateObjectIn(scene, name);
        return o->AddComponent<Probe>();
    }

    std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    World world;
    Scene& scene;
    std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

}  // namespace engine::testing
