#pragma once
// CS_CameraLookAt: turns the camera rig onto `targetObject`.
// - Instant (`isInstant`, or `isInstantIfLoading` while the app state is
//   not loaded): teleports there, even with `isFollow`, and finishes.
// - Else `isFollow`: follows the target and finishes.
// - Else `isWaitForFocusOnObject`: a smooth look-at; the state holds until
//   the camera stops, then sends `completeFocusingEvent` when set, else
//   finishes.
// - Else a smooth look-at, finishing at once.
// Without a target it only finishes. The configuration check:
// "'targetObject' is null or empty.".
#include <optional>
#include <string>

#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_CameraLookAt final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetObject", targetObject);
    visitor.Field("isFollow", isFollow);
    visitor.Field("isWaitForFocusOnObject", isWaitForFocusOnObject);
    visitor.Field("isInstant", isInstant);
    visitor.Field("isInstantIfLoading", isInstantIfLoading);
    visitor.Field("completeFocusingEvent", completeFocusingEvent);
  }
  std::optional<std::string> Validate() const override {
    if (targetObject.IsNone())
      return std::string("'targetObject' is null or empty.");
    return std::nullopt;
  }

  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::BoolParam isFollow{false};
  Engine::Fsm::BoolParam isWaitForFocusOnObject{false};
  Engine::Fsm::BoolParam isInstant{false};
  Engine::Fsm::BoolParam isInstantIfLoading{false};
  std::string completeFocusingEvent;

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
