#pragma once

#include "engine/singleton.h"

namespace Client::Scene::CI {

// Entry of the intro sub-scene: starts, ticks and stops the intro machine.
class CIManager : public engine::Singleton<CIManager> {
public:
    void Init();
    void UnInit();
    void MoveFrame();
};

}  // namespace Client::Scene::CI
