#pragma once
// CS_CreateInteractionDummy: loads the interaction dummy of the global
// prefabs ("prefab_interaction_dummy") under `parentObject` (or without a
// parent) and holds its state until it arrives. Then the dummy is mounted
// with `iconName` and `hudOffset`, `resultObject` gets the dummy and
// `hudObject` its HUD, the action finishes, and unless `isPermanentObject`
// the dummy is among the owner machine's resources.
// Leaving the state cancels a pending load; so does disposal unless
// `isPermanentObject`. A missing or unsafe path, or a failed load, is logged
// with the state and the action finishes.
#include <optional>
#include <string>

#include "core/events/WeakDelegate.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_CreateInteractionDummy final : public CS_Action {
 public:
  CS_CreateInteractionDummy() = default;
  CS_CreateInteractionDummy(const CS_CreateInteractionDummy& other)
      : CS_Action(other),
        iconName(other.iconName),
        resultObject(other.resultObject),
        hudObject(other.hudObject),
        parentObject(other.parentObject),
        hudOffset(other.hudOffset),
        isPermanentObject(other.isPermanentObject) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("iconName", iconName);
    visitor.Field("resultObject", resultObject);
    visitor.Field("hudObject", hudObject);
    visitor.Field("parentObject", parentObject);
    visitor.Field("hudOffset", hudOffset);
    visitor.Field("isPermanentObject", isPermanentObject);
  }

  Engine::Fsm::StringParam iconName;
  Engine::Fsm::ObjectParam resultObject{Engine::Fsm::kOutput};
  Engine::Fsm::ObjectParam hudObject{Engine::Fsm::kOutput};
  Engine::Fsm::ObjectParam parentObject;
  Engine::Fsm::Vector3Param hudOffset;
  Engine::Fsm::BoolParam isPermanentObject{false};

  bool IsLoading() const { return pending.has_value(); }

 protected:
  void OnEnterImpl() override;
  void OnExit() override;
  void OnDispose() override;

 private:
  void Cancel();
  void OnLoaded(Engine::SceneObject* instance);
  void Fail(const std::string& why);

  std::optional<WeakDelegate<Engine::SceneObject*>> pending;
};

}  // namespace CoreGame
