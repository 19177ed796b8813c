#pragma once
// SceneObject: a node of a scene: name, activity, children, components.
//
// Ownership: a root object is owned by its Scene, a child by its parent
// (unique_ptr); components by the object. Create objects only through
// Scene::CreateObject or SceneObject::CreateChild. Pointers to objects and
// components stay valid until they are released (see SceneManager.h for
// Destroy: dead at once, released at the end of the frame).
//
// Activity: ActiveSelf() is the object's own flag; ActiveInHierarchy() is
// true when it and every ancestor are active. The latter is cached and
// updated on every change to a flag or to the parent chain; components get
// OnEnable/OnDisable only when their state really changes. A change is
// propagated in pre-order: the object's components in order, then each child
// subtree in child order. A hook may change the hierarchy; the walk
// re-checks sizes and never reads stale flags.
//
// Children are ordered; sibling-index operations move an object among its
// siblings (roots: among the scene's roots). SetParent moves an object under
// another parent (or to the roots of its scene with null), either keeping
// its world placement or its local values; moving an object under itself or
// a descendant is refused (reported, no change).
//
// Components: every object has a Transform (or RectTransform) as its first
// component. AddComponent<T>() constructs, attaches, calls Awake and then
// OnEnable when active; AddComponent(typeName) does the same through the
// ComponentRegistry. Lookups skip destroyed components. Type tests are
// dynamic_cast, so a lookup for a base type finds derived components.
// AttachComponentDeferred attaches without hooks; AwakeDeferred later wakes
// every such component of the subtree, pre-order (each Awake, then its
// OnEnable when active), so a tree built or copied in one go wakes only once
// all of it is in place. In a dormant scene (a template's tree) nothing
// wakes, whichever way it was attached.
//
// Keeping across scene loads: SetKeepAcrossSceneLoads() moves the object's
// root into the manager's persistent scene, which single-mode scene loads
// never unload.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

class Scene;
class Transform;
class RectTransform;

enum class TransformKind { Plain, Rect };

class SceneObject final : public Object {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  SceneObject(PassKey, Scene& scene, SceneObject* parent, std::string name, TransformKind kind);
  ~SceneObject() override;

  Scene& GetScene() const { return *scene_; }
  Transform& GetTransform() const { return *transform_; }
  // Type test on the transform: null for a plain node.
  RectTransform* GetRectTransform() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // --- hierarchy
  SceneObject* Parent() const { return parent_; }
  SceneObject& Root();
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t index) const { return *children_.at(index); }
  SceneObject& CreateChild(std::string name, TransformKind kind = TransformKind::Plain);
  // Returns false (and reports) when the move is refused.
  bool SetParent(SceneObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const SceneObject& ancestor) const;  // true for itself too
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);  // clamped to the last position
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Direct child by name, or a path of names separated by '/'.
  SceneObject* Find(std::string_view path) const;
  // Appends every object below this one, pre-order (an object before its
  // children, children in sibling order), inactive ones included.
  void GetDescendants(std::vector<SceneObject*>& out) const;

  // --- components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }
  // Null when the name is not registered.
  Component* AddComponent(std::string_view typeName);
  Component& AttachComponent(std::unique_ptr<Component> component);
  Component& AttachComponentDeferred(std::unique_ptr<Component> component);
  void AwakeDeferred();
  // Room for this many children and components in all, so a copy of an
  // object of known shape grows each list once.
  void Reserve(size_t children, size_t components);

  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_.at(index); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get()))
          return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get()))
          out.push_back(t);
  }
  // This object and its descendants, pre-order; objects inactive in the
  // hierarchy only with includeInactive.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_))
      return;
    GetComponents(out);
    for (size_t i = 0; i < children_.size(); ++i)
      children_[i]->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_))
      return nullptr;
    if (T* t = GetComponent<T>())
      return t;
    for (size_t i = 0; i < children_.size(); ++i)
      if (T* t = children_[i]->GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  // This object, then its ancestors up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy_))
        continue;
      if (T* t = o->GetComponent<T>())
        return t;
    }
    return nullptr;
  }

  // --- scenes
  void SetKeepAcrossSceneLoads();
  bool KeepAcrossSceneLoads() const;

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Component;

  using Owned = std::unique_ptr<SceneObject>;
  // The container that owns this object: the parent's children or the roots.
  std::vector<Owned>& OwnerList() const;
  void RefreshHierarchyActive(bool parentActive);
  static void Wake(Component& component);
  void SetSceneRecursive(Scene& scene);

  Scene* scene_;
  SceneObject* parent_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_;
  bool queuedForRelease_ = false;
  int layer_ = 0;
  std::vector<Owned> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->template GetComponent<T>();
}

inline bool Component::IsActiveAndEnabled() const {
  return owner_ != nullptr && enabled_ && IsAlive() && owner_->ActiveInHierarchy();
}

}  // namespace Engine
