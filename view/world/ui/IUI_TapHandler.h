#pragma once
// IUI_TapHandler: a target of taps (placed objects, characters, level
// interactions, HUD buttons). The gesture router calls OnTap only when
// IsReadyToTap is true, or when outside listeners are subscribed to
// ExternSubscribeOnClickEvent (it raises that event after a tap, through
// RaiseExternSubscribeOnClickEvent; the target never raises it itself).
// Implementers derive from UI_TapHandlerBase, which owns both events.
// TapComponent: the component that is this target, for whoever switches it
// on and off (null for a target that is no component).
#include "core/events/IWeakEvent.h"

namespace Engine {
class Component;
}

class IUI_TapHandler {
 public:
  virtual ~IUI_TapHandler() = default;
  virtual CoreGame::IWeakEventArgs1<IUI_TapHandler*>& ClickEvent() = 0;
  virtual CoreGame::IWeakEventArgs1<IUI_TapHandler*>& ExternSubscribeOnClickEvent() = 0;
  virtual bool IsReadyToTap() = 0;
  virtual void OnTap() = 0;
  virtual void PlayTapEffects() = 0;
  virtual void RaiseExternSubscribeOnClickEvent() = 0;
  virtual Engine::Component* TapComponent() { return nullptr; }
};
