/*
 * Builds a component from its registered run-time type, checks that it is a GameBehaviour,
 * attaches it and only then initialises it.
 */
#include "core/components/EntityExtension.h"

#include <memory>
#include <string>

#include "core/Exceptions.h"
#include "engine/scene/ComponentRegistry.h"

namespace CoreGame {

GameBehaviour& EntityExtension::AddComponentAndInit(Engine::SceneObject& me,
                                                    std::type_index componentType) {
  const std::string_view typeName = Engine::ComponentRegistry::NameOf(componentType);
  std::unique_ptr<Engine::Component> made =
      typeName.empty() ? nullptr : Engine::ComponentRegistry::Create(typeName);
  // A null `made` also casts to null, so an unregistered type and a wrong type share one error;
  // `made` frees the component and `me` stays unchanged.
  auto* behaviour = dynamic_cast<GameBehaviour*>(made.get());
  if (behaviour == nullptr) {
    throw NotImplementedException("Type " + std::string(componentType.name()) +
                                  " is not a GameBehaviour.");
  }
  me.AttachComponent(std::move(made));
  BaseUtils::TryInitialize(*behaviour);
  return *behaviour;
}

}  // namespace CoreGame
