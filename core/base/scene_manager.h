#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/routine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/singleton.h"

namespace Client::Base {

// The main scene and the sub-scenes loaded additively into it. A change of the sub-scene set
// unloads every unlocked sub-scene, waits until they are gone, then loads the new ones; one event
// is raised when a whole batch has loaded and one when a batch of unloads has finished. A name that
// fails to load or unload is dropped from its batch, which still completes: the event then carries the
// name that failed last.
class SceneManager : public engine::Singleton<SceneManager> {
public:
    using NameList = std::vector<std::string>;

    void ChangeMainScene(const std::string& name);
    void ChangeSubScene(const NameList& names);
    void LoadSubScene(const NameList& names);
    void UnloadSubScene(const NameList& names);
    void UnloadSubSceneAll();

    void LockSubSceneByName(const std::string& name);
    void UnlockSubSceneByName(const std::string& name);
    void ClearLockSubScene() { lock_sub_scene_list_.clear(); }
    bool IsLockSubScene(const std::string& name) const;

    bool IsLoadedSubSceneByName(const std::string& name) const;
    int GetCountOfSubScene() const { return static_cast<int>(sub_scene_list_.size()); }
    // The empty text outside 0..count-1.
    std::string GetSubSceneNameByIndex(int index) const;
    // Always true; an unknown name changes nothing and logs a warning.
    bool ActiveSceneByName(const std::string& name);

    const std::string& prevMainSceneName() const { return prev_main_scene_.name; }
    const std::string& currMainSceneName() const { return curr_main_scene_.name; }
    const std::string& activedSceneName() const { return actived_scene_.name; }
    const NameList& loadingSubSceneList() const { return loading_sub_scene_list_; }
    const NameList& unloadingSubSceneList() const { return unloading_sub_scene_list_; }

    engine::Event<const std::string&> onChangedMainScene;
    engine::Event<const std::string&> onLoadedSubScene;
    engine::Event<const std::string&> onUnloadedSubScene;
    engine::Event<const std::string&> onChangedActiveScene;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ChangeSubSceneRoutine(NameList names);
    engine::Routine ChangeMainSceneRoutine(std::string name);

    void OnSceneLoaded(const engine::SceneRef& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(const engine::SceneRef& scene);
    void OnSceneLoadFailed(const std::string& name);
    void OnSceneUnloadFailed(const std::string& name);
    void OnActiveSceneChanged(const engine::SceneRef& scene);

    engine::SceneRef prev_main_scene_;
    engine::SceneRef curr_main_scene_;
    std::vector<engine::SceneRef> sub_scene_list_;
    NameList lock_sub_scene_list_;
    engine::SceneRef actived_scene_;
    NameList loading_sub_scene_list_;
    NameList unloading_sub_scene_list_;
    std::string main_scene_loading_;
};

}  // namespace Client::Base
