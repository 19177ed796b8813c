#pragma once
// V_EntityComponentAccessor: named scene objects set up in the editor, so a
// widget finds its parts by name instead of by hierarchy path.
//
// Lookups take the first entry whose name equals the given one (ordinal);
// a later entry of the same name is never used, even when only it has the
// wanted component. Find* raise not-implemented errors with the messages
// "Not found game object with name '{0}'." and "Not found component with
// name '{0}' or it not '{1}' type."; TryFind* answer null. An entry whose
// object was destroyed reads as none. Editor fields: "componentsNames" and
// "componentsObjects", two lists in step. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "core/Exceptions.h"
#include "core/components/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

struct V_EntityComponentInfo {
  std::string Name;
  Engine::SceneObject* CompObject = nullptr;
};

class V_EntityComponentAccessor : public Engine::Component {
 public:
  ~V_EntityComponentAccessor() override { MarkDestroyed(); }

  void Describe(Engine::FieldVisitor& visitor) override;

  // Appends an entry (what the editor does).
  void Add(std::string name, Engine::SceneObject* object);
  // The entries in editor order (destroyed objects as null).
  std::vector<V_EntityComponentInfo> ComponentsList() const;

  Engine::SceneObject* TryFindEntity(std::string_view name) const;
  Engine::SceneObject& FindEntity(std::string_view name) const;
  Engine::Transform* TryFindTransform(std::string_view objName) const;

  template <class T>
  T* TryFindComponent(std::string_view componentName) const {
    const int index = IndexOf(componentName);
    if (index < 0)
      return nullptr;
    Engine::SceneObject* object = componentsObjects[static_cast<size_t>(index)];
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  template <class T>
  T& FindComponent(std::string_view componentName) const {
    if (T* found = TryFindComponent<T>(componentName))
      return *found;
    throw NotImplementedException("Not found component with name '" + std::string(componentName) +
                                  "' or it not '" + TypeName<T>() + "' type.");
  }

 private:
  int IndexOf(std::string_view name) const;

  std::vector<std::string> componentsNames;
  Engine::RefList<Engine::SceneObject> componentsObjects;
};

}  // namespace CoreGame
