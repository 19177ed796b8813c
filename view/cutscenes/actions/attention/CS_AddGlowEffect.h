#pragma once
// CS_AddGlowEffect: lights each target with a glow of `lifetime` seconds
// (0 or less: permanent). Entry first removes at once the glows it added
// earlier on objects that are no target now; disposal removes every glow
// it added that still exists. Finishes on entry.
// CS_RemoveGlowEffect: removes the targets' glows after `delay` seconds
// (0 or less: at once when `isInstant`, else fading). Finishes on entry.
// Both check their target lists as CS_Utils::ValidateTargetLists does.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/RecordList.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/cutscenes/actions/base/CS_Utils.h"

class V_GlowEffect;

namespace CoreGame {

class CS_AddGlowEffect final : public CS_Action {
 public:
  CS_AddGlowEffect() = default;
  CS_AddGlowEffect(const CS_AddGlowEffect& other)
      : CS_Action(other),
        targetSpecificObjects(other.targetSpecificObjects),
        targetArrayObjects(other.targetArrayObjects),
        lifetime(other.lifetime) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetSpecificObjects", targetSpecificObjects);
    visitor.Field("targetArrayObjects", targetArrayObjects);
    visitor.Field("lifetime", lifetime);
  }
  std::optional<std::string> Validate() const override {
    return CS_Utils::ValidateTargetLists(targetSpecificObjects, targetArrayObjects);
  }

  Engine::RecordList<Engine::Fsm::ObjectParam> targetSpecificObjects;
  Engine::Fsm::ArrayParam targetArrayObjects{Engine::Fsm::VariableKind::Object};
  Engine::Fsm::FloatParam lifetime;

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  std::vector<std::pair<WeakRef<Engine::SceneObject>, WeakRef<V_GlowEffect>>> glows;
};

class CS_RemoveGlowEffect final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetSpecificObjects", targetSpecificObjects);
    visitor.Field("targetArrayObjects", targetArrayObjects);
    visitor.Field("delay", delay);
    visitor.Field("isInstant", isInstant);
  }
  std::optional<std::string> Validate() const override {
    return CS_Utils::ValidateTargetLists(targetSpecificObjects, targetArrayObjects);
  }

  Engine::RecordList<Engine::Fsm::ObjectParam> targetSpecificObjects;
  Engine::Fsm::ArrayParam targetArrayObjects{Engine::Fsm::VariableKind::Object};
  Engine::Fsm::FloatParam delay;
  Engine::Fsm::BoolParam isInstant;

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
