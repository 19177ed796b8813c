#include "view/cutscenes/actions/attention/CS_CameraLookAt.h"

#include "core/app/AppState.h"
#include "core/events/WeakDelegate.h"
#include "core/view/CameraManager.h"

namespace CoreGame {

void CS_CameraLookAt::OnEnterImpl() {
  const bool instant = isInstant.Get() || (isInstantIfLoading.Get() && !AppState::IsStateLoaded());
  Engine::SceneObject* target = targetObject.Get();
  if (target == nullptr) {
    Finish();
    return;
  }
  IGetMovableSteering& steering = CameraManager::Instance().MovableSteering();
  Engine::Transform& transform = target->GetTransform();
  if (instant) {
    steering.TeleportTo(transform);
    Finish();
  } else if (isFollow.Get()) {
    steering.Follow(&transform);
    Finish();
  } else if (isWaitForFocusOnObject.Get()) {
    // The steering keeps a plain function: it reaches the action through a
    // delegate of its storage, so a stop after the machine's end calls
    // nothing.
    WeakDelegateArgs0 stopped(WeakCallbacks(), [this] {
      if (!completeFocusingEvent.empty())
        SendEvent(completeFocusingEvent);
      else if (IsEntered() && !IsFinished())
        Finish();
    });
    steering.SmoothLookAt(transform, [stopped] { stopped.TryInvoke(); });
  } else {
    steering.SmoothLookAt(transform, IGetMovableSteering::Action());
    Finish();
  }
}

}  // namespace CoreGame
