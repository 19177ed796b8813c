#pragma once
// UI_GlobalPointerEvents: every pointer of the screen, wherever it lands,
// handed to three callbacks (pressed, moved, released) in screen pixels. A
// gesture that never recognises anything: it only listens while it is
// enabled and registered with the current gesture manager, so disabling
// it ends the listening (with no gesture manager there is nothing to end).
// Main thread only.
#include <functional>

#include "engine/input/Gesture.h"

namespace CoreGame {

class UI_GlobalPointerEvents final : public Engine::Gesture {
 public:
  using Handler = std::function<void(const Engine::PointerState&)>;

  ~UI_GlobalPointerEvents() override;

  Handler onPressed;
  Handler onMoved;
  Handler onReleased;

  // Wherever it lands: over the UI too (a pager's page is a UI graphic).
  bool SeesEveryPointer() const override { return true; }

 protected:
  void OnPressed(const Engine::PointerState& p, double now) override;
  void OnMoved(const Engine::PointerState& p, double now) override;
  void OnReleased(const Engine::PointerState& p, double now) override;
};

}  // namespace CoreGame
