/*
 * Builds the object tree: each object owns its children and components, while its parent, or its
 * scene for a root, owns it. Activity flows down from SetActive or SetParent through
 * RefreshHierarchyActive, which stores the combined state and lets components react. Components
 * are either attached and woken at once, or attached deferred and woken later by AwakeDeferred
 * when a whole tree stands. Moves must keep the owning list, parent_ and scene_ in step, since
 * OwnerList derives the list from the other two.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LayoutInputs.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

SceneObject::SceneObject(PassKey,
                         Scene& scene,
                         SceneObject* parent,
                         std::string name,
                         TransformKind kind)
    : Object(std::move(name)),
      scene_(&scene),
      parent_(parent),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {
  LayoutInputs::Changed();  // a new child of its parent
  // Three slots take the same heap block as one, and most objects hold no
  // more than three components: they never grow the list.
  components_.reserve(3);
  std::unique_ptr<Transform> transform;
  if (kind == TransformKind::Rect) {
    transform = std::make_unique<RectTransform>();
  } else {
    transform = std::make_unique<Transform>();
  }
  // The raw pointer is taken before ownership moves into the list, and set before the attach can
  // run Awake. The transform becomes component 0.
  transform_ = transform.get();
  AttachComponent(std::move(transform));
}

SceneObject::~SceneObject() {
  // The whole subtree reads as gone before any of it is freed (the engine's
  // own paths did this already; a scene that frees what is left does not).
  SceneManager::KillSubtree(*this);
  // Children first, then components last to first so the transform goes last.
  while (!children_.empty())
    children_.pop_back();
  while (!components_.empty())
    components_.pop_back();
  // Release clears the flag beforehand, so this serves an object that was queued itself but is
  // freed with its parent. Without it the queue would keep a dangling pointer.
  if (queuedForRelease_)
    scene_->Manager().Unqueue(this);
}

RectTransform* SceneObject::GetRectTransform() const {
  return transform_->AsRect();
}

// activeSelf_ is this object's own switch and is kept even under an inactive parent: turning a
// child on there changes nothing until the parent is active too.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  activeSelf_ = active;
  RefreshHierarchyActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::RefreshHierarchyActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend only on this combined value, so when it stays the same the whole subtree can
  // be skipped.
  if (now == activeInHierarchy_)
    return;
  activeInHierarchy_ = now;
  LayoutInputs::Changed();
  // Routines stop before the components are refreshed, so hooks that run there find them already
  // stopped.
  if (!now)
    scene_->Manager().StopRoutinesOfObject(*this);
  for (size_t i = 0; i < components_.size(); ++i)
    components_[i]->RefreshEnabledState();
  // A hook may have flipped our flag back; children follow the current value.
  for (size_t i = 0; i < children_.size(); ++i)
    children_[i]->RefreshHierarchyActive(activeInHierarchy_);
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_ != nullptr)
    o = o->parent_;
  return *o;
}

SceneObject& SceneObject::CreateChild(std::string name, TransformKind kind) {
  // The child is fully constructed, transform included, before it enters children_.
  children_.push_back(
      std::make_unique<SceneObject>(PassKey{}, *scene_, this, std::move(name), kind));
  return *children_.back();
}

void SceneObject::Reserve(size_t children, size_t components) {
  children_.reserve(children);
  components_.reserve(components);
}

// Returns the list holding this object's owning pointer. Fetch it before changing parent_ or
// scene_, or it names the wrong list.
std::vector<SceneObject::Owned>& SceneObject::OwnerList() const {
  return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

// An object counts as a child of itself, which lets SetParent reject both itself and its
// descendants with one test.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_)
    if (o == &ancestor)
      return true;
  return false;
}

void SceneObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_)
    child->SetSceneRecursive(scene);
}

bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_)
    return true;
  if (parent != nullptr && parent->IsChildOf(*this)) {
    ErrorReporter::Report("SetParent",
                          std::make_exception_ptr(std::invalid_argument(
                              "an object can't be moved under itself or a descendant")));
    return false;
  }
  if (parent != nullptr && &parent->scene_->Manager() != &scene_->Manager()) {
    ErrorReporter::Report("SetParent", std::make_exception_ptr(std::invalid_argument(
                                           "the new parent belongs to another scene manager")));
    return false;
  }
  // The world placement is read only when it is to stay (pools move objects
  // under their parent at every hand-out and return).
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  // Read before relinking, because the same local values give a different world placement under
  // another parent.
  if (worldPositionStays) {
    position = transform_->Position();
    rotation = transform_->Rotation();
    scale = transform_->LossyScale();
  }

  LayoutInputs::Changed();
  auto& from = OwnerList();
  auto it = std::find_if(from.begin(), from.end(), [&](const Owned& p) { return p.get() == this; });
  // From here until the push_back below, this local is the object's only owner.
  Owned self = std::move(*it);
  from.erase(it);

  parent_ = parent;
  if (parent != nullptr) {
    // The subtree adopts the new parent's scene. With a null parent the object becomes a root of
    // the scene it is already in.
    if (parent->scene_ != scene_)
      SetSceneRecursive(*parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  // Needs the new parent_ in place, since the local values are worked out against it.
  if (worldPositionStays)
    transform_->SetWorldPlacement(position, rotation, scale);
  // Comes last, so hooks see the object linked and placed. Moving an active object under an
  // inactive parent deactivates its subtree here.
  RefreshHierarchyActive(parent_ == nullptr || parent_->activeInHierarchy_);
  return true;
}

size_t SceneObject::GetSiblingIndex() const {
  const auto& list = OwnerList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this)
      return i;
  return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
  auto& list = OwnerList();
  const size_t from = GetSiblingIndex();
  // Too large an index means the last place: in a list of four, 10 becomes 3.
  const size_t to = std::min(index, list.size() - 1);
  if (from == to)
    return;
  LayoutInputs::Changed();
  // One rotation moves the object and shifts the ones between (an erase
  // and an insert would shift them twice).
  const auto at = [&](size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
  // In A B C D, moving A from 0 to 2 gives B C A D; moving D from 3 to 1 takes the other branch
  // and gives A D B C.
  if (from < to)
    std::rotate(at(from), at(from + 1), at(to + 1));
  else
    std::rotate(at(to), at(from), at(from + 1));
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(OwnerList().size() - 1);
}

// Pre-order, without the object itself; destroyed descendants still in the tree are included.
void SceneObject::GetDescendants(std::vector<SceneObject*>& out) const {
  for (const Owned& child : children_) {
    out.push_back(child.get());
    child->GetDescendants(out);
  }
}

// Takes one name per level and follows the first living match without going back to try a later
// sibling of the same name. An empty path gives the object itself, and inactive objects are found
// too.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->IsAlive() && child->Name() == part) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr)
      return nullptr;
    current = next;
    // Without a further slash the path becomes empty and ends the loop; a trailing slash does the
    // same, so "A/" finds what "A" finds.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
  auto component = ComponentRegistry::Create(typeName);
  if (!component)
    return nullptr;
  return &AttachComponent(std::move(component));
}

// Links and registers the component without calling Awake, so a tree can be completed before
// AwakeDeferred wakes it.
Component& SceneObject::AttachComponentDeferred(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  LayoutInputs::Changed();
  SceneManager& manager = scene_->Manager();
  if (c.wantsFrameUpdate_)
    manager.SetUpdateRegistration(c, true, true);
  if (c.wantsEndOfFrameUpdate_)
    manager.SetUpdateRegistration(c, false, true);
  if (c.wantsLateUpdate_)
    manager.SetLateUpdateRegistration(c, true);
  return c;
}

void SceneObject::Wake(Component& c) {
  // The life token guards against Awake destroying its own component.
  const LifeToken::Watch life(c.GetLifeToken());
  ErrorReporter::Guard("Awake", [&] { c.Awake(); });
  // RefreshEnabledState would touch freed memory if Awake had released the component.
  if (life.Alive())
    c.RefreshEnabledState();
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = AttachComponentDeferred(std::move(component));
  if (scene_->IsDormant())
    return c;
  // Set before Awake, so an AwakeDeferred reached from that hook skips this component. On a
  // dormant scene it stays false, and the release hooks then leave out OnDestroy.
  c.awakeCalled_ = true;
  Wake(c);
  return c;
}

void SceneObject::AwakeDeferred() {
  if (!IsAlive() || scene_->IsDormant())
    return;
  // Index loops: hooks may add components or children (those wake as they
  // are attached) while the walk goes on.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Skips components that were attached and woken by an earlier hook of the same walk.
    if (c.awakeCalled_ || !c.IsAlive())
      continue;
    c.awakeCalled_ = true;
    Wake(c);
  }
  for (size_t i = 0; i < children_.size(); ++i)
    children_[i]->AwakeDeferred();
}

// Moves the whole tree, as only roots can change scene: calling it on a child takes its root and
// siblings along.
void SceneObject::SetKeepAcrossSceneLoads() {
  SceneObject& root = Root();
  SceneManager& manager = scene_->Manager();
  if (root.scene_ != &manager.PersistentScene())
    manager.MoveObjectToScene(root, manager.PersistentScene());
}

bool SceneObject::KeepAcrossSceneLoads() const {
  // Derived from the scene, so there is no separate flag to keep in step with moves.
  return scene_->IsPersistent();
}

}  // namespace Engine
