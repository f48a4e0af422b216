#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace Client::Scene::Main {

// The screen root as the main states drive it; the "UI" sub-scene's root component registers
// itself when it wakes. Absent until that sub-scene has loaded.
class ScreenRoot {
public:
    virtual ~ScreenRoot() = default;
    virtual bool isInited() const = 0;
    virtual void Init() = 0;
    virtual void MoveFrame() = 0;

    static ScreenRoot* instance();
    static void Register(engine::Component& component);

private:
    static inline engine::Ref<engine::Component> registered_;
};

// The game sub-scene's entry as the game state drives it; registered when it wakes.
class GameEntry {
public:
    virtual ~GameEntry() = default;
    virtual void Init() = 0;
    virtual void MoveFrame() = 0;
    virtual void UnInit() = 0;

    static GameEntry* instance();
    static void Register(engine::Component& component);

private:
    static inline engine::Ref<engine::Component> registered_;
};

inline ScreenRoot* ScreenRoot::instance() { return dynamic_cast<ScreenRoot*>(registered_.get()); }
inline void ScreenRoot::Register(engine::Component& component) { registered_ = &component; }
inline GameEntry* GameEntry::instance() { return dynamic_cast<GameEntry*>(registered_.get()); }
inline void GameEntry::Register(engine::Component& component) { registered_ = &component; }

}  // namespace Client::Scene::Main
