#pragma once
// CS_LoadTemplate: loads the object template `templateName` into the scene.
// - Entry starts a load unless one of the same name is pending (a pending
//   load of another name is cancelled). The parent: `defaultParent` when not
//   None, else `parentObject` when set, else none.
// - With `objectLoadedEvent` set the action finishes at once and the load
//   goes on after its state is left; without it, leaving the state cancels
//   a pending load.
// - On arrival, in order: `resultObject`, the last loaded object, the event
//   (else finish), `attachToBounds`'s V_Bounds attaches it at `attachPivot`,
//   the owner machine's resources unless `isPermanentObject`, and last it is
//   made active by `isActiveObject`. A state entered by the event sees it
//   before it is attached and activated.
// - A path that is not safe, or a load that fails, is logged with the state
//   and the path; the action finishes so the cutscene goes on.
// - Disposal, unless `isPermanentObject`: cancels a pending load and
//   destroys the last loaded object.
// The configuration checks: "'templateName' is null or empty.",
// "'resultObject' is none." and "'defaultParent' and 'parentObject' together
// have actual values.".
#include <optional>
#include <string>

#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/cutscenes/actions/base/CS_Utils.h"

namespace CoreGame {

class CS_LoadTemplate final : public CS_Action {
 public:
  CS_LoadTemplate() = default;
  CS_LoadTemplate(const CS_LoadTemplate& other)
      : CS_Action(other),
        templateName(other.templateName),
        defaultParent(other.defaultParent),
        parentObject(other.parentObject),
        resultObject(other.resultObject),
        objectLoadedEvent(other.objectLoadedEvent),
        attachToBounds(other.attachToBounds),
        attachPivot(other.attachPivot),
        isActiveObject(other.isActiveObject),
        isPermanentObject(other.isPermanentObject) {}

  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam templateName;
  Engine::Fsm::EnumParam defaultParent{"eDefaultParent", "None"};
  Engine::Fsm::ObjectParam parentObject;
  Engine::Fsm::ObjectParam resultObject{Engine::Fsm::kOutput};
  std::string objectLoadedEvent;
  Engine::Fsm::ObjectParam attachToBounds;
  Engine::Fsm::Vector3Param attachPivot{glm::vec3(0.5f)};
  Engine::Fsm::BoolParam isActiveObject{true};
  Engine::Fsm::BoolParam isPermanentObject{false};

  bool IsLoading() const { return pending.has_value(); }
  Engine::SceneObject* LastLoaded() const { return lastLoaded.Target(); }

 protected:
  void OnEnterImpl() override;
  void OnExit() override;
  void OnDispose() override;

 private:
  void Cancel();
  void OnLoaded(Engine::SceneObject* instance);
  void Fail(const std::string& why);

  std::string loadingName;
  std::optional<WeakDelegate<Engine::SceneObject*>> pending;
  WeakRef<Engine::SceneObject> lastLoaded;
};

}  // namespace CoreGame
