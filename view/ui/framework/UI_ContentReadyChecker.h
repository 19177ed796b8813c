#pragma once
// UI_ContentReadyChecker: a readiness flag a template's bindings set (false
// until told). Main thread only.
#include "core/components/GameBehaviour.h"
#include "core/properties/EventedProperty.h"

namespace CoreGame {

class UI_ContentReadyChecker : public GameBehaviour {
 public:
  ~UI_ContentReadyChecker() override { MarkDestroyed(); }
  IEventedProperty<Engine::Object, bool>& IsReady() { return isReady; }
  void SetIsReady(bool value) { isReady.SetValue(value); }

 private:
  EventedProperty<Engine::Object, bool> isReady{false, this};
};

}  // namespace CoreGame
