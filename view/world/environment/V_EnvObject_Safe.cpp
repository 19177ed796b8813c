/*
 * Ties the object's taps to the UI manager, looked up on each call; without one it is not ready
 * and opens no screen.
 */
#include "view/world/environment/V_EnvObject_Safe.h"

#include "view/world/environment/V_EnvGrid.h"
#include "view/world/ui/IUI_Manager.h"

bool V_EnvObject_Safe::IsReadyToTap() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui != nullptr && ui->IsHandOpen();
}

void V_EnvObject_Safe::OnTap() {
  V_EnvObject::OnTap();
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    ui->ShowScreen(CoreGame::eScreenType::Storage);
}
