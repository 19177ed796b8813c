#pragma once
// V_ObjectInstantiator: keeps one copy of its template as a child of its own
// scene object. The copy is made when the component is created and again
// whenever HoldedObject is read after the copy was destroyed. Without a
// template there is no copy (HoldedObject is null). Editor field:
// "templateRef". Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

class V_ObjectInstantiator : public Engine::Component {
 public:
  ~V_ObjectInstantiator() override { MarkDestroyed(); }

  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::SceneObject* HoldedObject();
  template <class T>
  T* GetSpawnedComponent() {
    Engine::SceneObject* copy = HoldedObject();
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }

  void SetTemplate(Engine::TemplateRef t) { templateRef = std::move(t); }

 protected:
  void Awake() override { SpawnObject(); }

 private:
  void SpawnObject();

  Engine::TemplateRef templateRef;
  Engine::Ref<Engine::SceneObject> holdedObject;
};

}  // namespace CoreGame
