#pragma once
// UI_SceneHudEnableRule: whether an object HUD in the world may be used now:
// only on the main screen (Ovenry) and only while the cook's hand allows it.
// The hand allows by default while it is closed; an owner may pass its own
// test of the open hand (the phone allows a hand holding a special recipe).
//
// - Attach(onChange): subscribes to the hand and to the UI manager's current
//   screen, computes the value and calls onChange with it; later calls come
//   only when the value changes.
// - Enabled: the value last computed (false before Attach).
// Main thread only.
#include <functional>
#include <optional>

#include "core/events/WeakCallbacksStorage.h"
#include "view/ui/hud/UI_HandStateWatch.h"

class IUI_HandWidget;

namespace CoreGame {

class UI_SceneHudEnableRule {
 public:
  using OpenHandAllows = std::function<bool(IUI_HandWidget&)>;

  void Attach(std::function<void(bool)> onChange, OpenHandAllows openHandAllows = {});
  void Detach();
  bool Enabled() const { return enabled.value_or(false); }
  void Recompute();

 private:
  std::function<void(bool)> changed;
  OpenHandAllows handAllows;
  std::optional<bool> enabled;
  UI_HandStateWatch hand;
  WeakCallbacksStorage callbacks;
};

}  // namespace CoreGame
