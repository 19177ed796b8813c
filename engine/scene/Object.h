#pragma once
// Base of everything the engine creates and destroys: scene objects,
// components and assets.
//
// - InstanceId(): 64-bit, unique for the run, never reused (starts at 1).
// - Name(): the object's name (a component reports its scene object's name).
// - IsAlive(): false from the moment the object is destroyed. Destruction
//   kills the life token at once, so every weak reference held anywhere reads
//   the object as gone immediately, even when the memory is released later
//   (scene objects and components are released at the end of the frame).
// - Objects are not copyable: identity is the instance id and the token.
//
// To destroy a scene object or a component use Engine::Destroy (deferred) or
// Engine::DestroyImmediate (SceneManager.h). Destroying a plain asset only
// kills its token; its owner keeps the memory. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/LifeToken.h"

namespace Engine {

class Object : public WeakReferenceable {
 public:
  explicit Object(std::string name = {});
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

  int64_t InstanceId() const { return instanceId_; }

  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  bool IsAlive() const { return GetLifeToken().IsAlive(); }
  // True when `object` is set and not destroyed.
  static bool Alive(const Object* object) { return object != nullptr && object->IsAlive(); }

 protected:
  // Marks the object destroyed for every weak holder. Idempotent.
  void MarkDestroyed() { KillLifeToken(); }

 private:
  friend class SceneManager;

  int64_t instanceId_;
  std::string name_;
};

}  // namespace Engine
