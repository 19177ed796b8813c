#pragma once
// The UI actions of tutorials, each finishing on entry:
// - CS_UiChangeParent: moves `targetObject` under `parentObject`, keeping
//   its place on screen. With `isChangeParentBack` it goes back (its old
//   parent, screen place and sibling index) on the next entry, on disposal,
//   and when the new parent is destroyed first.
// - CS_UiSetInteractable: sets the interactable flag of the first selectable
//   on `targetObject` or below it; with `isChangeParentBack` the flag from
//   before is restored on the next entry and on disposal. No selectable is
//   an error.
// - CS_UiWaitForContentReady: sends `whenReadyEvent` once the UI widget on
//   `targetObject` is ready (during the entry when it already is). No widget
//   is an error.
// The configuration checks: "'targetObject' is null or empty." and
// "'parentObject' is null or empty.".
#include <cstddef>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_UiChangeParent final : public CS_Action {
 public:
  CS_UiChangeParent() = default;
  CS_UiChangeParent(const CS_UiChangeParent& other)
      : CS_Action(other),
        targetObject(other.targetObject),
        parentObject(other.parentObject),
        isChangeParentBack(other.isChangeParentBack) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetObject", targetObject);
    visitor.Field("parentObject", parentObject);
    visitor.Field("isChangeParentBack", isChangeParentBack);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::ObjectParam parentObject;
  Engine::Fsm::BoolParam isChangeParentBack{true};

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void ClearPrev();

  size_t prevSiblingIndex = 0;
  WeakRef<Engine::SceneObject> prevParent;
  WeakRef<Engine::SceneObject> movedTarget;
  glm::vec2 prevScreenPos{0.0f};
};

class CS_UiSetInteractable final : public CS_Action {
 public:
  CS_UiSetInteractable() = default;
  CS_UiSetInteractable(const CS_UiSetInteractable& other)
      : CS_Action(other),
        targetObject(other.targetObject),
        isInteractable(other.isInteractable),
        isChangeParentBack(other.isChangeParentBack) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetObject", targetObject);
    visitor.Field("isInteractable", isInteractable);
    visitor.Field("isChangeParentBack", isChangeParentBack);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::BoolParam isInteractable{true};
  Engine::Fsm::BoolParam isChangeParentBack{true};

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void ClearPrev();

  bool prevValue = true;
  WeakRef<Engine::Selectable> prevTarget;
};

class CS_UiWaitForContentReady final : public CS_Action {
 public:
  CS_UiWaitForContentReady() = default;
  CS_UiWaitForContentReady(const CS_UiWaitForContentReady& other)
      : CS_Action(other), targetObject(other.targetObject), whenReadyEvent(other.whenReadyEvent) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetObject", targetObject);
    visitor.Field("whenReadyEvent", whenReadyEvent);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam targetObject;
  std::string whenReadyEvent;

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
