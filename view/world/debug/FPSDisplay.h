#pragma once
// FPSDisplay: a stand-alone component that prints the smoothed frame time,
// the frame rate and the display resolution in the top-right corner, in
// the GUI pass, while active and enabled.
#include <string>

#include "engine/gui/Gui.h"
#include "engine/scene/Component.h"

class FPSDisplay final : public Engine::Component, public Engine::IGuiHandler {
 public:
  FPSDisplay();
  ~FPSDisplay() override;

  void OnGUI() override;
  // The text the pass draws now.
  std::string Text() const;
  float DeltaTime() const { return deltaTime; }

 protected:
  void OnFrameUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float deltaTime = 0.0f;
  Engine::Gui* registeredWith = nullptr;
};
