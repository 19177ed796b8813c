/*
 * Owns the loaded and persistent scenes and drives their objects from creation through release.
 * Destruction has two stages: Destroy marks a subtree dead and queues its top, then
 * ProcessDestroyQueue runs the hooks and frees the memory. Unloading feeds the same queue and
 * parks the scene in unloading_ until its roots are gone. Routines and update lists hold raw
 * component pointers, so Unregister must run before a component's memory goes. BeginFrame advances
 * the frame counter and builds due loads, while RunRoutines steps the routines of one phase.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/Transform.h"

namespace Engine {

SceneManager::SceneManager(bool dormant) : dormant_(dormant) {
  // Kept outside scenes_, so lookups by name, unloading and Single loads do not reach it.
  persistent_ = std::make_unique<Scene>(Scene::PassKey{}, *this, "DontDestroyOnLoad", true);
  active_ = &CreateScene("Main");
}

SceneManager::~SceneManager() {
  // UnloadScene erases the scene from scenes_, so taking the last one each time ends the loop.
  while (!scenes_.empty())
    UnloadScene(*scenes_.back());
  // Destroy marks and queues without touching roots_, so the indices stay valid during this walk.
  for (size_t i = 0; i < persistent_->roots_.size(); ++i)
    Destroy(*persistent_->roots_[i]);
  ProcessDestroyQueue();
  // Whatever hooks kept creating past the bound goes without hooks.
  unloading_.clear();
  // Members die in reverse order of declaration, so releaseQueue_ would be gone before
  // persistent_. Freeing the scenes in the destructor body lets ~SceneObject still call Unqueue.
  persistent_.reset();
}

// ---------------------------------------------------------------- scenes

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_)
    if (scene->Name() == name)
      return scene.get();
  return nullptr;
}

Scene& SceneManager::ActiveScene() {
  // active_ is null after the last loaded scene went; the replacement is made only when somebody
  // asks for it.
  if (active_ == nullptr)
    active_ = scenes_.empty() ? &CreateScene("Main") : scenes_.front().get();
  return *active_;
}

void SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.IsPersistent())
    active_ = &scene;
}

Scene& SceneManager::CreateScene(std::string name) {
  // Scenes sit behind unique_ptr, so the returned reference survives later growth of scenes_.
  scenes_.push_back(std::make_unique<Scene>(Scene::PassKey{}, *this, std::move(name), false));
  return *scenes_.back();
}

void SceneManager::UnloadScene(Scene& scene) {
  if (scene.IsPersistent())
    return;
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const auto& s) { return s.get() == &scene; });
  // A scene that was already unloaded is no longer in scenes_, so a repeated call ends here.
  if (it == scenes_.end())
    return;
  // Ownership is taken out before the erase, since the scene must outlive its place in the list:
  // its objects still point to it until they are released.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  // The first remaining scene takes over. With A, B and C loaded and B active, unloading B makes A
  // active.
  if (active_ == owned.get())
    active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  // Deferred like any destroy: the caller may be a component of this scene.
  for (size_t i = 0; i < owned->roots_.size(); ++i)
    Destroy(*owned->roots_[i]);
  unloading_.push_back(std::move(owned));
}

void SceneManager::UnloadAllLoadedScenes() {
  while (!scenes_.empty())
    UnloadScene(*scenes_.back());
}

void SceneManager::RegisterSceneBuilder(std::string name, SceneBuilder builder) {
  // A second registration under the same name replaces the first.
  builders_[std::move(name)] = std::move(builder);
}

Scene& SceneManager::BuildScene(const std::string& name, LoadSceneMode mode) {
  // Must come before CreateScene, or the new scene would be unloaded with the others.
  if (mode == LoadSceneMode::Single)
    UnloadAllLoadedScenes();
  Scene& scene = CreateScene(name);
  // An additive load leaves the active scene alone unless there is none.
  if (mode == LoadSceneMode::Single || active_ == nullptr)
    active_ = &scene;
  auto it = builders_.find(name);
  if (it != builders_.end()) {
    // Copy: a builder may register builders.
    SceneBuilder builder = it->second;
    ErrorReporter::Guard("SceneBuilder", [&] { builder(scene); });
  }
  return scene;
}

void SceneManager::MoveObjectToScene(SceneObject& root, Scene& scene) {
  // Only a root can move, because a child is owned by its parent's list. Calls for a child, the
  // same scene or another manager's scene do nothing.
  if (root.parent_ != nullptr || root.scene_ == &scene || &scene.Manager() != this)
    return;
  auto& from = root.scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &root; });
  // Moving the pointer out first keeps the erase from freeing the object.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  from.erase(it);
  // Every object stores its own scene pointer, and OwnerList reads it for roots, so the subtree
  // must be updated along with the move.
  root.SetSceneRecursive(scene);
  scene.roots_.push_back(std::move(owned));
}

// ---------------------------------------------------------------- frame

void SceneManager::BeginFrame() {
  // Counting first makes a load wait for a later frame: an entry with requestedFrame 5 is skipped
  // while the index is 5 and becomes due at 6.
  ++frameIndex_;
  if (pendingLoads_.empty())
    return;
  // Due loads leave pendingLoads_ before any is built, so a builder that queues another load can't
  // invalidate the iteration.
  std::vector<PendingLoad> due;
  for (auto it = pendingLoads_.begin(); it != pendingLoads_.end();) {
    if (it->requestedFrame < frameIndex_) {
      due.push_back(std::move(*it));
      it = pendingLoads_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& load : due) {
    // A builder is looked up when the load is due, and takes precedence over a scene file of the
    // same name.
    if (builders_.find(load.name) != builders_.end()) {
      BuildScene(load.name, load.mode);
      load.operation->Complete();
      continue;
    }
    CompleteFileLoad(load);
  }
}

void SceneManager::DispatchApplicationQuit() {
  // The flag is set before the hooks run, so a hook that calls this again returns at once.
  if (quitDispatched_)
    return;
  quitDispatched_ = true;
  std::vector<Component*> all;
  FindComponents(all, true);
  // One hook may free components that come later in the list. The shared life states outlive them,
  // so alive can be read without touching a dangling pointer.
  std::vector<std::shared_ptr<const LifeState>> lives;
  lives.reserve(all.size());
  for (Component* c : all)
    lives.push_back(c->GetLifeToken().State());
  for (size_t i = 0; i < all.size(); ++i)
    if (lives[i]->alive)
      ErrorReporter::Guard("OnApplicationQuit", [&] { all[i]->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- destruction

void SceneManager::KillSubtree(SceneObject& object) {
  // Only marks tokens: no hook runs and nothing is freed, so the tree keeps its shape until
  // release.
  object.MarkDestroyed();
  for (auto& c : object.components_)
    c->MarkDestroyed();
  for (auto& child : object.children_)
    KillSubtree(*child);
}

void SceneManager::Destroy(Object& object) {
  // A dead object is already queued, or belongs to a subtree that is, so it is not queued twice.
  // Destroying a parent and then its child queues the parent alone.
  if (!object.IsAlive())
    return;
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    KillSubtree(*so);
    // Only the top goes into the queue; descendants are released with it. The flag tells Release
    // and the destructor that an entry has to be removed.
    so->queuedForRelease_ = true;
    releaseQueue_.push_back(so);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    // Without an owner there is no component list to release it from, so it only loses its token
    // and its holder keeps the memory.
    if (c->owner_ == nullptr) {
      c->MarkDestroyed();
    } else if (dynamic_cast<Transform*>(c) != nullptr) {
      ErrorReporter::Report("Destroy", std::make_exception_ptr(std::invalid_argument(
                                           "a transform is destroyed with its scene object only")));
    } else {
      c->MarkDestroyed();
      c->queuedForRelease_ = true;
      releaseQueue_.push_back(c);
    }
  } else {
    object.MarkDestroyed();
  }
}

// There is no check for being alive, so this can also release at once something that Destroy has
// killed and queued.
void SceneManager::DestroyImmediate(Object& object) {
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    KillSubtree(*so);
    Release(*so);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->owner_ != nullptr && dynamic_cast<Transform*>(c) != nullptr) {
      ErrorReporter::Report("DestroyImmediate",
                            std::make_exception_ptr(std::invalid_argument(
                                "a transform is destroyed with its scene object only")));
      return;
    }
    c->MarkDestroyed();
    if (c->owner_ != nullptr)
      Release(*c);
  } else {
    object.MarkDestroyed();
  }
}

void SceneManager::ProcessDestroyQueue() {
  // Release hooks may create objects, even in an unloading scene: repeat a
  // bounded number of times until nothing is left to release.
  for (int pass = 0; pass < 16; ++pass) {
    // Entries freed by an earlier release (a queued child of a released
    // parent) unqueue themselves, so the front is always a live pointer.
    while (!releaseQueue_.empty()) {
      // The entry is not popped here: Release clears queuedForRelease_ and calls Unqueue, which
      // removes it and lets the loop advance.
      Object* next = releaseQueue_.front();
      if (auto* so = dynamic_cast<SceneObject*>(next)) {
        Release(*so);
      } else {
        // Destroy queues only scene objects and components, which makes the static cast valid.
        Release(*static_cast<Component*>(next));
      }
    }
    bool more = false;
    for (auto& scene : unloading_)
      for (size_t i = 0; i < scene->roots_.size(); ++i)
        if (scene->roots_[i]->IsAlive()) {
          // If releasing root A creates root B, pass 0 finds B alive here and queues it; pass 1
          // releases B, finds no more and stops.
          Destroy(*scene->roots_[i]);
          more = true;
        }
    if (!more)
      break;
  }
  // A scene that still has roots stays in unloading_ for the next call.
  unloading_.erase(std::remove_if(unloading_.begin(), unloading_.end(),
                                  [](const auto& s) { return s->roots_.empty(); }),
                   unloading_.end());
}

void SceneManager::Unqueue(const Object* object) {
  auto it = std::find(releaseQueue_.begin(), releaseQueue_.end(), object);
  if (it != releaseQueue_.end())
    releaseQueue_.erase(it);
}

// Flags record which hooks are done, so calling this again after a release hook ran does not
// repeat it. The count tells Release whether another pass is needed.
int SceneManager::RunReleaseHooks(Component& c) {
  int ran = 0;
  if (c.enabledHookState_) {
    c.RefreshEnabledState();  // dead: fires OnDisable
    ++ran;
  }
  if (!c.destroyCalled_) {
    // Set before OnDestroy, so a release started from inside that hook can't call it a second
    // time.
    c.destroyCalled_ = true;
    // A component that never woke (a template's) never hears of its end.
    if (c.awakeCalled_) {
      c.StopAllRoutines();
      ErrorReporter::Guard("OnDestroy", [&] { c.OnDestroy(); });
      ++ran;
    }
  }
  return ran;
}

int SceneManager::RunReleaseHooks(SceneObject& object) {
  int ran = 0;
  // OnDisable for the whole subtree first, then OnDestroy, both pre-order.
  struct Walk {
    static void Disable(SceneObject& o, int& ran) {
      // Indexing with a fresh size check tolerates hooks that append components; iterators would
      // break when the vector grows.
      for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enabledHookState_) {
          c.RefreshEnabledState();
          ++ran;
        }
      }
      for (size_t i = 0; i < o.children_.size(); ++i)
        Disable(*o.children_[i], ran);
    }
    static void Destroyed(SceneObject& o, int& ran) {
      for (size_t i = 0; i < o.components_.size(); ++i)
        ran += RunReleaseHooks(*o.components_[i]);
      for (size_t i = 0; i < o.children_.size(); ++i)
        Destroyed(*o.children_[i], ran);
    }
  };
  Walk::Disable(object, ran);
  Walk::Destroyed(object, ran);
  return ran;
}

void SceneManager::Release(SceneObject& object) {
  // Clearing the flag here also spares the destructor a second search of the queue.
  if (object.queuedForRelease_) {
    object.queuedForRelease_ = false;
    Unqueue(&object);
  }
  // Hooks may add components or children to the dying subtree, or release
  // parts of it: repeat until a pass runs none.
  for (int guard = 0; guard < 16 && RunReleaseHooks(object) > 0; ++guard) {
  }
  auto& list = object.OwnerList();
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == list.end())
    return;  // already released by a hook
  // The object leaves the list before its destructor runs, so code reached from there sees a list
  // without it.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  owned.reset();
}

void SceneManager::Release(Component& component) {
  if (component.queuedForRelease_) {
    component.queuedForRelease_ = false;
    Unqueue(&component);
  }
  // One call is enough, as there is no subtree that could gain new members.
  RunReleaseHooks(component);
  SceneObject& owner = *component.owner_;
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& p) { return p.get() == &component; });
  if (it == owner.components_.end())
    return;
  std::unique_ptr<Component> owned = std::move(*it);
  owner.components_.erase(it);
  owned.reset();
}

// ---------------------------------------------------------------- updates and routines

void SceneManager::SetUpdateRegistration(Component& component, bool frame, bool on) {
  // Adding twice or removing what is absent changes nothing. Components stay in the order they
  // were registered.
  auto& list = frame ? frameUpdates_ : endOfFrameUpdates_;
  auto it = std::find(list.begin(), list.end(), &component);
  if (on && it == list.end())
    list.push_back(&component);
  if (!on && it != list.end())
    list.erase(it);
}

void SceneManager::SetLateUpdateRegistration(Component& component, bool on) {
  auto it = std::find(lateUpdates_.begin(), lateUpdates_.end(), &component);
  if (on && it == lateUpdates_.end())
    lateUpdates_.push_back(&component);
  if (!on && it != lateUpdates_.end())
    lateUpdates_.erase(it);
}

// Drops every raw pointer the registries hold to the component. Routine records are flagged and
// not erased, because RunRoutines may be walking routines_ by index at that moment.
void SceneManager::Unregister(Component& component) {
  SetUpdateRegistration(component, true, false);
  SetUpdateRegistration(component, false, false);
  SetLateUpdateRegistration(component, false);
  for (auto& r : routines_)
    if (r->owner == &component) {
      r->stopped = true;
      r->owner = nullptr;
    }
}

RoutineHandle SceneManager::StartRoutine(Component& owner,
                                         RoutineStep step,
                                         RoutinePhase phase,
                                         std::string name) {
  // Ids start at 1 and count up, so a handle to a finished routine does not match a later one.
  const uint64_t id = nextRoutineId_++;
  // Each record has its own allocation, so the pointer RunRoutines holds stays valid when a step
  // starts another routine. The owner's life state is shared, so it can be checked after the owner
  // is gone.
  routines_.push_back(std::make_unique<RoutineRecord>(RoutineRecord{
      id, &owner, owner.GetLifeToken().State(), std::move(step), phase, std::move(name)}));
  return RoutineHandle{id};
}

// Stopping only sets the flag; RunRoutines erases the records at the end of a pass.
void SceneManager::StopRoutines(const std::function<bool(const RoutineRecord&)>& match) {
  for (auto& r : routines_)
    if (!r->stopped && match(*r))
      r->stopped = true;
}

bool SceneManager::IsRoutineRunning(const std::function<bool(const RoutineRecord&)>& match) const {
  // A routine whose owner is dead counts as finished even before its record is swept.
  for (const auto& r : routines_)
    if (!r->stopped && r->ownerLife->alive && match(*r))
      return true;
  return false;
}

void SceneManager::StopRoutinesOfObject(const SceneObject& object) {
  // Covers components directly on this object; RefreshHierarchyActive reaches the children by its
  // own recursion.
  for (auto& r : routines_)
    if (!r->stopped && r->owner != nullptr && r->owner->owner_ == &object)
      r->stopped = true;
}

void SceneManager::RunRoutines(RoutinePhase phase) {
  // Routines started during this pass wait for the next one.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineRecord* r = routines_[i].get();
    if (r->stopped || r->phase != phase)
      continue;
    // The order matters: the life state and the null check come before the owner is dereferenced.
    // An inactive object ends its routine for good, so reactivating it does not resume the step.
    if (!r->ownerLife->alive || r->owner == nullptr || !r->owner->owner_->ActiveInHierarchy()) {
      r->stopped = true;
      continue;
    }
    bool more = false;
    try {
      // One call advances the routine by one step. Returning false ends it, and so does throwing,
      // after a report.
      more = r->step();
    } catch (...) {
      ErrorReporter::Report("Routine", std::current_exception());
      more = false;
    }
    // The record may have been stopped by its own step; routines_ only grows
    // during the pass, so `r` is still valid.
    if (!more)
      r->stopped = true;
  }
  // Sweeps stopped records of both this and other phases.
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->stopped; }),
      routines_.end());
}

// ---------------------------------------------------------------- shortcuts

void SceneManager::KillDetached(Object& object) {
  object.MarkDestroyed();
}

// Goes through the object's own scene to its manager. Null is ignored, and a plain object or loose
// component only has its token killed.
void Destroy(Object* object) {
  if (object == nullptr)
    return;
  if (auto* so = dynamic_cast<SceneObject*>(object)) {
    so->GetScene().Manager().Destroy(*so);
  } else if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->IsAttached()) {
    c->GetSceneObject().GetScene().Manager().Destroy(*c);
  } else {
    SceneManager::KillDetached(*object);
  }
}

// Follows the same routing, but hooks and freeing happen before the call returns.
void DestroyImmediate(Object* object) {
  if (object == nullptr)
    return;
  if (auto* so = dynamic_cast<SceneObject*>(object)) {
    so->GetScene().Manager().DestroyImmediate(*so);
  } else if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->IsAttached()) {
    c->GetSceneObject().GetScene().Manager().DestroyImmediate(*c);
  } else {
    SceneManager::KillDetached(*object);
  }
}

}  // namespace Engine
