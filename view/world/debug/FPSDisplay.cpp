/*
 * Smooths the frame time on each frame update and prints it during the GUI pass. OnEnable
 * registers the component with the GUI current at that moment, and OnDisable takes it out again.
 */
#include "view/world/debug/FPSDisplay.h"

#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"

FPSDisplay::FPSDisplay() {
  SetReceivesFrameUpdate(true);
}

FPSDisplay::~FPSDisplay() {
  // OnEnable gave the GUI this token's state along with the handler, so killing it marks the
  // handler as gone.
  KillLifeToken();
}

void FPSDisplay::OnFrameUpdate() {
  deltaTime += (Engine::Time::Clock().UnscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string FPSDisplay::Text() const {
  std::string text = CoreGame::CompositeFormatter::Format("{0:0.0} ms ({1:0.} fps)",
                                                          {deltaTime * 1000.0f, 1.0f / deltaTime});
  text += "\nDisplay Resolution";
  text += std::to_string(Engine::Screen::Height());
  text += " x ";
  text += std::to_string(Engine::Screen::Width());
  return text;
}

void FPSDisplay::OnGUI() {
  Engine::Gui* gui = Engine::Gui::Current();
  if (gui == nullptr)
    return;
  // Two percent of the height in whole pixels; multiplying first keeps precision: 1080 gives 21,
  // where dividing first would give 20.
  const int h = Engine::Screen::Height() * 2 / 100;
  Engine::GuiStyle style;
  style.name = "fps";
  style.fontSize = static_cast<float>(h);
  style.alignment = Engine::TextAlignment::TopRight;
  style.textColor = glm::vec4(1.0f);
  style.padding = 0.0f;
  gui->Label({0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(h)}, Text(),
             style);
}

void FPSDisplay::OnEnable() {
  registeredWith = Engine::Gui::Current();
  if (registeredWith != nullptr)
    registeredWith->AddHandler(*this, GetLifeToken().State());
}

void FPSDisplay::OnDisable() {
  // The stored pointer is used only if it is still the current GUI; otherwise it is just dropped.
  if (registeredWith != nullptr && registeredWith == Engine::Gui::Current())
    registeredWith->RemoveHandler(*this);
  registeredWith = nullptr;
}
