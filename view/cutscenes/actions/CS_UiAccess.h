#pragma once
// The UI manager as cutscene actions reach it, shared by their sources through
// a using-declaration in their anonymous namespace.
#include "core/Exceptions.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame::CutsceneUi {

// Throws when the UI is gone: an action that needs it cannot go on.
inline UI_Manager& Ui() {
  if (!UI_Manager::IsAlive())
    throw NullReferenceException("UI_Manager");
  return UI_Manager::Instance();
}

}  // namespace CoreGame::CutsceneUi
