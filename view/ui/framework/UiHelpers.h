#pragma once
// Null-safe one-liners that many UI sources share: a label's text, a part
// shown or hidden, a screen switch. A source takes the ones it calls with a
// using-declaration in its anonymous namespace.
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::UiHelpers {

// Leaves a missing label, or one that already reads the text, untouched
// (no copy of the text, no relayout).
inline void SetText(Engine::TextLabel* label, const std::string& text) {
  if (label != nullptr && label->Text() != text)
    label->SetText(text);
}

inline void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
  SetText(label.Get(), text);
}

inline void SetActive(Engine::Component* part, bool on) {
  if (part != nullptr)
    part->GetSceneObject().SetActive(on);
}

inline void SetShown(Engine::SceneObject* part, bool on) {
  if (part != nullptr)
    part->SetActive(on);
}

inline void ShowScreen(eScreenType type) {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(type);
}

inline void ShowMainScreen() {
  ShowScreen(eScreenType::Ovenry);
}

// The "waiting for processing" veil over the screens.
inline void ShowProcessing(bool show) {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    if (IUI_ScreenWidget* waiting = ui->GetWidgetFrame(eWidgetType::WaitingForProcessing))
      waiting->ShowWidget(show);
}

inline std::optional<eScreenType> CurrentScreen() {
  IUI_Manager* ui = IUI_Manager::Instance();
  auto* current = ui != nullptr ? ui->CurrentScreen() : nullptr;
  return current != nullptr ? current->Value() : std::nullopt;
}

}  // namespace CoreGame::UiHelpers
