#pragma once
// Scene: an ordered list of root scene objects, owned by its SceneManager.
//
// The scene owns its roots (unique_ptr). CreateObject adds a new root at the
// end; SceneObject::SetParent(nullptr) also lands at the end of the roots of
// the object's scene. Unloading a scene (SceneManager) releases every root,
// with OnDisable/OnDestroy hooks. GetComponents walks root by root in order,
// each root in pre-order, skipping destroyed objects, and inactive ones
// unless includeInactive. The scenes of a dormant manager (the trees of
// templates) are dormant: nothing in them wakes (Component.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

class SceneManager;

class Scene {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  Scene(PassKey, SceneManager& manager, std::string name, bool persistent);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  bool IsPersistent() const { return persistent_; }
  // A scene of a dormant manager: its components never wake.
  bool IsDormant() const;
  SceneManager& Manager() const { return *manager_; }

  size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(size_t index) const { return *roots_.at(index); }
  SceneObject* FindRoot(std::string_view name) const;

  SceneObject& CreateObject(std::string name, TransformKind kind = TransformKind::Plain);

  template <class T>
  void GetComponents(std::vector<T*>& out, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i)
      roots_[i]->GetComponentsInChildren(out, includeInactive);
  }

 private:
  friend class SceneManager;
  friend class SceneObject;

  SceneManager* manager_;
  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Engine
