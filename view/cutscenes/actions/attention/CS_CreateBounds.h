#pragma once
// The bounds actions, each finishing on entry:
// - CS_CreateBounds: a new object "BoundsObj_<n>" (n counts up over the
//   run) under the cutscene manager, with a V_Bounds over the targets, into
//   `resultBounds` and among the owner machine's resources. An object
//   `resultBounds` held before is destroyed first unless another object
//   variable of the machine holds it; disposal destroys the last one made.
// - CS_AttachToBounds: detaches `targetObject` from the bounds of
//   `currentBounds` (when set) and attaches it to the bounds of
//   `targetBounds` at `attachPivot` (asserted objects and bounds).
// - CS_GetBoundsScreenRegion: the screen quarter of the bounds of
//   `targetBounds` into `resultRegion`.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/WeakRef.h"
#include "engine/scene/RecordList.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/cutscenes/actions/base/CS_Utils.h"

namespace CoreGame {

class CS_CreateBounds final : public CS_Action {
 public:
  CS_CreateBounds() = default;
  CS_CreateBounds(const CS_CreateBounds& other)
      : CS_Action(other),
        targetSpecificObjects(other.targetSpecificObjects),
        targetArrayObjects(other.targetArrayObjects),
        resultBounds(other.resultBounds) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetSpecificObjects", targetSpecificObjects);
    visitor.Field("targetArrayObjects", targetArrayObjects);
    visitor.Field("resultBounds", resultBounds);
  }
  std::optional<std::string> Validate() const override;

  Engine::RecordList<Engine::Fsm::ObjectParam> targetSpecificObjects;
  Engine::Fsm::ArrayParam targetArrayObjects{Engine::Fsm::VariableKind::Object};
  Engine::Fsm::ObjectParam resultBounds{Engine::Fsm::kOutput};

  // The number the next bounds object gets.
  static uint32_t NextIndex() { return counter; }

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  static inline uint32_t counter = 0;
  WeakRef<Engine::SceneObject> lastCreated;
};

class CS_AttachToBounds final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetObject", targetObject);
    visitor.Field("targetBounds", targetBounds);
    visitor.Field("currentBounds", currentBounds);
    visitor.Field("attachPivot", attachPivot);
  }
  std::optional<std::string> Validate() const override {
    if (targetObject.IsNone())
      return std::string("'targetObject' is null.");
    if (targetBounds.IsNone())
      return std::string("'targetBounds' is null.");
    return std::nullopt;
  }
  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::ObjectParam targetBounds;
  Engine::Fsm::ObjectParam currentBounds;
  Engine::Fsm::Vector3Param attachPivot{glm::vec3(0.5f)};

 protected:
  void OnEnterImpl() override;
};

class CS_GetBoundsScreenRegion final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetBounds", targetBounds);
    visitor.Field("resultRegion", resultRegion);
  }
  std::optional<std::string> Validate() const override {
    if (targetBounds.IsNone())
      return std::string("'targetBounds' is null.");
    if (resultRegion.IsNone())
      return std::string("'resultRegion' is none.");
    return std::nullopt;
  }
  Engine::Fsm::ObjectParam targetBounds;
  Engine::Fsm::EnumParam resultRegion{Engine::Fsm::kOutput, "eFourRegions"};

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
