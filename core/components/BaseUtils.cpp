#include "core/components/BaseUtils.h"

#include <cstddef>
#include <vector>

#include "core/components/ResourceManagerHost.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

namespace {

using ComponentList = std::vector<GameBehaviour*>;

std::vector<std::unique_ptr<ComponentList>>& ComponentsForInitializeBuffer() {
  static std::vector<std::unique_ptr<ComponentList>> buffer;
  return buffer;
}

// Takes a list off the stack and gives it back, emptied, however the run ends.
class BorrowedList {
 public:
  BorrowedList() {
    auto& stack = ComponentsForInitializeBuffer();
    if (stack.empty()) {
      list_ = std::make_unique<ComponentList>();
    } else {
      list_ = std::move(stack.back());
      stack.pop_back();
    }
  }
  ~BorrowedList() {
    list_->clear();
    ComponentsForInitializeBuffer().push_back(std::move(list_));
  }
  BorrowedList(const BorrowedList&) = delete;
  BorrowedList& operator=(const BorrowedList&) = delete;
  ComponentList& operator*() { return *list_; }

 private:
  std::unique_ptr<ComponentList> list_;
};

// As SceneObject::GetComponents (live ones, in component order), with the
// cast found once per component type.
void CollectOwn(const Engine::SceneObject& o, ComponentList& out) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Engine::Component& c = o.ComponentAt(i);
    if (c.IsAlive())
      if (auto* b = Engine::CachedCast<GameBehaviour>(c))
        out.push_back(b);
  }
}

}  // namespace

void BaseUtils::TryInitialize(Engine::SceneObject& go) {
  BorrowedList borrowed;
  ComponentList& list = *borrowed;
  Engine::CachedComponentsInChildren(go, list, /*includeInactive=*/true);
  TryInitialize(std::span<GameBehaviour* const>(list));
  list.clear();
  if (!go.IsAlive())
    return;  // a hook destroyed it
  CollectOwn(go, list);
  TryInitialize(std::span<GameBehaviour* const>(list));
}

Engine::SceneObject& BaseUtils::InstantiateWithInitialize(const Engine::SceneObject& obj,
                                                          Engine::SceneObject* objParent) {
  Engine::SceneObject& copy = Engine::Instantiate(obj, objParent);
  TryInitialize(copy);
  return copy;
}

Engine::SceneObject& BaseUtils::InstantiateWithInitialize(const Engine::Component& obj,
                                                          Engine::SceneObject* objParent) {
  return InstantiateWithInitialize(obj.GetSceneObject(), objParent);
}

size_t BaseUtils::InitializeBufferDepth() {
  return ComponentsForInitializeBuffer().size();
}

void BaseUtils::Destroy(Engine::SceneObject* go) {
  DestroyPoolAware(go, false);
}

void BaseUtils::DestroyImmediate(Engine::SceneObject* go) {
  DestroyPoolAware(go, true);
}

void BaseUtils::DestroyGo(Engine::Component* target) {
  if (!Engine::Object::Alive(target))
    return;
  Destroy(&target->GetSceneObject());
}

namespace {

// Pooled objects under `go` go back to their pools (out of its subtree)
// before `go` dies: dying with it would destroy them behind their pools'
// backs. A pooled object's own subtree is its pool's business.
void FreePooledDescendants(Engine::SceneObject& go, PoolManager& pools) {
  // From the last child: a freed child leaves, the ones before it stay put.
  for (size_t i = go.ChildCount(); i-- > 0;) {
    if (i >= go.ChildCount())
      continue;
    Engine::SceneObject& child = go.Child(i);
    if (!pools.TryFreeEntity(child))
      FreePooledDescendants(child, pools);
  }
}

}  // namespace

void BaseUtils::DestroyPoolAware(Engine::SceneObject* go, bool immediate) {
  if (!Engine::Object::Alive(go))
    return;
  // Nothing is destroyed while the application shuts down.
  if (ResourceManagerHost::WasDestroyed())
    return;
  PoolManager& pools = ResourceManagerHost::PoolManager();
  if (pools.TryFreeEntity(*go))
    return;
  FreePooledDescendants(*go, pools);
  if (immediate) {
    Engine::DestroyImmediate(go);
  } else {
    Engine::Destroy(go);
  }
}

}  // namespace CoreGame
