/*
 * Ties one tap gesture to the virtual OnTap and the event. OnConstructed stores the gesture weakly
 * together with its listener handle, OnTapGesture passes taps on, and Unsubscribe undoes the link.
 * A non-zero handle with a live gesture means subscribed.
 */
#include "view/world/input/TapGameBehaviour.h"

#include "engine/input/TapGesture.h"
#include "engine/scene/SceneObject.h"

TapGameBehaviour::TapGameBehaviour() = default;

TapGameBehaviour::~TapGameBehaviour() {
  Unsubscribe();
}

void TapGameBehaviour::OnConstructed() {
  GameBehaviour::OnConstructed();
  // If the earlier gesture has died, the search below runs again and may attach to another one.
  if (tappedHandle != 0 && tapGesture.IsAlive())
    return;
  Engine::TapGesture* gesture = GetSceneObject().GetComponentInChildren<Engine::TapGesture>();
  if (gesture == nullptr)
    return;
  tapGesture = CoreGame::WeakRef<Engine::TapGesture>(gesture);
  tappedHandle =
      gesture->Tapped().AddListener([this](Engine::TapGesture& sender) { OnTapGesture(sender); });
}

void TapGameBehaviour::Unsubscribe() {
  if (Engine::TapGesture* gesture = tapGesture.Target(); gesture != nullptr && tappedHandle != 0)
    gesture->Tapped().RemoveListener(tappedHandle);
  tappedHandle = 0;
  tapGesture.Reset();
}

void TapGameBehaviour::OnTapGesture(Engine::TapGesture& sender) {
  (void)sender;
  if (!IsReadyToTap())
    return;
  OnTap();
  onTapEvent.Invoke(this);
}
