/*
 * Registers named actions in the engine's debug console with this component as their owner, and
 * drops them through that same owner. Resync and TurnOffTutor are static and look the lobby up
 * when they run, so the registered lambdas capture nothing.
 */
#include "view/world/input/V_DebugConsoleManager.h"

#include "core/app/DevelopmentBuild.h"
#include "engine/platform/Application.h"
#include "engine/platform/DebugConsole.h"
#include "requests/transports/offline/OfflineNetTransport.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"
#include "view/world/services/IAppState_Lobby.h"
#include "view/world/services/LocalNotificationsManager.h"

namespace {

using Offline = CoreGame::NetTransports::Impl::Offline::OfflineNetTransport;

}  // namespace

V_DebugConsoleManager::V_DebugConsoleManager() = default;

V_DebugConsoleManager::~V_DebugConsoleManager() {
  Engine::DebugConsole::Unregister(this);
}

void V_DebugConsoleManager::Resync() {
  if (CoreGame::IAppState_Lobby* lobby = CoreGame::IAppState_Lobby::Instance())
    lobby->EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
}

void V_DebugConsoleManager::TurnOffTutor() {
  CoreGame::IAppState_Lobby* lobby = CoreGame::IAppState_Lobby::Instance();
  // The cast gives null for a null transport as well as for one of another type, so the single
  // check below covers a missing lobby too.
  auto* offline = lobby != nullptr ? dynamic_cast<Offline*>(lobby->CurrentTransport()) : nullptr;
  if (offline == nullptr)
    return;
  // Quit stands last so that the data reset and the stored flag are requested before the
  // application is told to end.
  offline->ResetLocalData();
  lobby->EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
  CoreGame::AppStorage::Add(Client::View::Storages::V_PrefsStorage::DisableCutsceneKey, true);
  Engine::Application::Quit();
}

void V_DebugConsoleManager::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  // Dropping the old actions first lets a repeated preparation replace them instead of registering
  // a second set.
  Engine::DebugConsole::Unregister(this);
  if constexpr (!CoreGame::cIsDevelopmentBuild)
    return;
  Engine::DebugConsole::RegisterAction(this, "Resync", [] { Resync(); });
  Engine::DebugConsole::RegisterAction(this, "TurnOffTutor", [] { TurnOffTutor(); });
  Engine::DebugConsole::RegisterAction(this, "Init LNotifications", [] {
    KelvraLib::Impl::LocalNotificationsManager::Initialize();
  });
  Engine::DebugConsole::RegisterAction(this, "Set LNotification in 15sec", [] {
    KelvraLib::Impl::LocalNotificationsManager::ScheduleNotification(
        std::chrono::seconds(15), 1, "LocalNotification in 15 sec", "hey body", "");
  });
}

void V_DebugConsoleManager::ClearBeforeDestroy() {
  Engine::DebugConsole::Unregister(this);
  GameBehaviour::ClearBeforeDestroy();
}
