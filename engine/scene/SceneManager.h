#pragma once
// SceneManager: the loaded scenes, the persistent scene, destruction,
// routines and the update registries. One per Runtime (tests may make one
// on its own and drive it by hand).
//
// Scenes. Loaded scenes are ordered (GetSceneAt); a new manager starts with
// one empty scene "Main", which is the active scene. The persistent scene
// (objects kept across scene loads) is not among the loaded scenes of
// SceneCount/GetSceneAt, but every component query (FindComponents) covers
// it, after the loaded scenes. A scene comes from a builder registered by
// name, or else from its scene file "Scenes/<name>" (JSON) under the content
// root (SetContent; the Runtime sets its Resources):
//   { "roots": [ ...template nodes (Template.h)... ] }
// References in a scene file start at the scene: "#Root/Child" (the first
// segment names a root); nodes may nest templates by path. The whole scene is
// built and bound before anything in it wakes (Awake, OnEnable), root by
// root. LoadScene builds at once, LoadSceneAsync in a later frame (BeginFrame
// of a later frame builds the scene, then completes the operation). Single
// mode unloads every other loaded scene, additive mode appends.
// Failures are never silent: a name with neither builder nor file (or one
// whose path would leave the content root) is reported (ErrorReporter) and
// gives null; a broken scene file (JSON, fields, references, a nested
// template that can't be loaded) is reported with a message naming the
// scene, node, component and field, the partial scene is unloaded (nothing
// in it woke) and the scenes loaded before stay; the asynchronous operation
// then completes with that message as its Error(). Unloading takes the scene out of the loaded list
// at once and destroys its roots like Destroy does (dead at once, released with their hooks by the
// next ProcessDestroyQueue), so a component may unload its own scene.
//
// Destruction. Destroy(obj) kills the life token of the object and of its
// whole subtree (objects and components) at once and queues it; the queue
// is released at the end of the frame (ProcessDestroyQueue, run by the
// Runtime): for each queued object, OnDisable (where enabled) and then
// OnDestroy on every component of the subtree, pre-order, then the memory
// is freed. DestroyImmediate does the same at once (tests, shutdown, never
// from inside a walk over the same hierarchy). Destroying a dead object does
// nothing; a Transform can't be destroyed on its own (reported). Destroying
// a plain Object (an asset) only kills its token.
//
// Quit. DispatchApplicationQuit calls OnApplicationQuit once on every
// component of every scene, inactive ones included.
//
// Dormant managers hold the trees of templates (Template.h): nothing in
// their scenes wakes, so no hook of theirs ever runs. No Runtime drives them.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

class Resources;

class SceneManager {
 public:
  using SceneBuilder = std::function<void(Scene&)>;
  static constexpr std::string_view kScenesFolder = "Scenes/";

  SceneManager() : SceneManager(false) {}
  explicit SceneManager(bool dormant);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The manager of the current Runtime, or null when none runs.
  static SceneManager* Current();

  bool IsDormant() const { return dormant_; }

  // --- scenes
  size_t SceneCount() const { return scenes_.size(); }
  Scene& GetSceneAt(size_t index) const { return *scenes_.at(index); }
  Scene* GetSceneByName(std::string_view name) const;
  Scene& PersistentScene() const { return *persistent_; }
  // Never null: when every scene was unloaded, a new "Main" is created.
  Scene& ActiveScene();
  void SetActiveScene(Scene& scene);
  // A new empty loaded scene at the end.
  Scene& CreateScene(std::string name);
  // Dead at once, released at the end of the frame (see above).
  void UnloadScene(Scene& scene);

  void RegisterSceneBuilder(std::string name, SceneBuilder builder);
  // Where scene files are read from (non-owning; null: builders only).
  void SetContent(Resources* resources) { content_ = resources; }
  // A builder or a scene file has that name.
  bool HasScene(std::string_view name) const;
  // Null (reported) when the scene can't be loaded.
  Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Null (reported) when nothing has that name; a scene file that turns out
  // broken completes the operation with an Error().
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Additive);
  void MoveObjectToScene(SceneObject& root, Scene& scene);

  // Every component of class T in every scene (loaded, then persistent),
  // root by root in pre-order, skipping destroyed ones; without
  // includeInactive only those whose object is active in the hierarchy (a
  // disabled component on an active object still counts, as lookups by
  // type do everywhere in the engine).
  template <class T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& scene : scenes_)
      scene->GetComponents(out, includeInactive);
    persistent_->GetComponents(out, includeInactive);
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    FindComponents(out, includeInactive);
    return out;
  }

  // --- destruction
  void Destroy(Object& object);
  void DestroyImmediate(Object& object);
  void ProcessDestroyQueue();
  size_t PendingDestroyCount() const { return releaseQueue_.size(); }
  // Kills the token of an object no scene owns (an asset, a loose component).
  static void KillDetached(Object& object);

  // --- frame plumbing (the Runtime calls these; tests may too)
  void BeginFrame();
  int64_t FrameIndex() const { return frameIndex_; }
  void RunRoutines(RoutinePhase phase);
  void DispatchApplicationQuit();
  bool QuitDispatched() const { return quitDispatched_; }
  const std::vector<Component*>& FrameUpdateList() const { return frameUpdates_; }
  const std::vector<Component*>& EndOfFrameUpdateList() const { return endOfFrameUpdates_; }
  const std::vector<Component*>& LateUpdateList() const { return lateUpdates_; }

 private:
  friend class Component;
  friend class SceneObject;
  friend class Runtime;

  struct RoutineRecord {
    uint64_t id;
    Component* owner;
    std::shared_ptr<const LifeState> ownerLife;
    RoutineStep step;
    RoutinePhase phase;
    std::string name;
    bool stopped = false;
  };
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    int64_t requestedFrame;
  };

  Scene& BuildScene(const std::string& name, LoadSceneMode mode);
  // From the scene file; throws TemplateError.
  Scene& BuildSceneFromFile(const std::string& name, LoadSceneMode mode);
  // Builds a due asynchronous file load and completes or fails its operation.
  void CompleteFileLoad(PendingLoad& load);
  std::optional<std::string> SceneFilePath(std::string_view name) const;
  void UnloadAllLoadedScenes();
  static void KillSubtree(SceneObject& object);
  void Release(SceneObject& object);
  void Release(Component& component);
  // Runs the pending OnDisable/OnDestroy hooks of a subtree; returns how many ran.
  static int RunReleaseHooks(SceneObject& object);
  static int RunReleaseHooks(Component& component);
  void Unqueue(const Object* object);

  void SetUpdateRegistration(Component& component, bool frame, bool on);
  void SetLateUpdateRegistration(Component& component, bool on);
  void Unregister(Component& component);
  RoutineHandle StartRoutine(Component& owner,
                             RoutineStep step,
                             RoutinePhase phase,
                             std::string name);
  void StopRoutines(const std::function<bool(const RoutineRecord&)>& match);
  bool IsRoutineRunning(const std::function<bool(const RoutineRecord&)>& match) const;
  void StopRoutinesOfObject(const SceneObject& object);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> unloading_;  // freed once their roots are released
  Scene* active_ = nullptr;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  Resources* content_ = nullptr;
  std::vector<PendingLoad> pendingLoads_;
  int64_t frameIndex_ = 0;
  std::vector<Object*> releaseQueue_;
  std::vector<Component*> frameUpdates_;
  std::vector<Component*> endOfFrameUpdates_;
  std::vector<Component*> lateUpdates_;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  uint64_t nextRoutineId_ = 1;
  bool quitDispatched_ = false;
  bool dormant_;
};

// Shortcuts that reach the object's own manager.
void Destroy(Object* object);
void DestroyImmediate(Object* object);

}  // namespace Engine
