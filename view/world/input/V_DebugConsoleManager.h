#pragma once
// V_DebugConsoleManager: the developer actions of the in-game debug console
// (Engine::DebugConsole). They exist only in development builds
// (CoreGame::cIsDevelopmentBuild): elsewhere the component registers
// nothing, so no build for players can delete the offline data or force a
// reload from the console.
//
// At initialisation it drops its own actions, then registers, in order:
// "Resync" (the lobby enters desync with reason Testing), "TurnOffTutor"
// (only with the offline transport: its local data is reset, the lobby
// enters desync with reason Testing, "disable_cutscene" is stored true and
// the application quits; nothing with any other transport), "Init
// LNotifications" and "Set LNotification in 15sec" (id 1, title
// "LocalNotification in 15 sec", body "hey body", no profile). Its
// destruction drops them again. The lobby is reached through
// IAppState_Lobby. Main thread only.
#include "core/components/GameBehaviour.h"

class V_DebugConsoleManager : public CoreGame::GameBehaviour {
 public:
  V_DebugConsoleManager();
  ~V_DebugConsoleManager() override;

  static void Resync();
  static void TurnOffTutor();

 protected:
  void InitialPrepare() override;
  void ClearBeforeDestroy() override;
};
