#pragma once

namespace Client::Scene::Game {

// Unscaled seconds of the current world's clock; 0 without one.
double UnscaledNow();

// A bound on a wait: whether `seconds` of unscaled time have passed since `started` (UnscaledNow).
// Routines wait with `while (flag && !Expired(started, s)) co_await engine::NextFrame();`.
bool Expired(double started, double seconds);

}  // namespace Client::Scene::Game
