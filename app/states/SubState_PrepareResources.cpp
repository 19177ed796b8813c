/*
 * Tests whether a known resource can be read, once at the start and then on each update until it
 * succeeds. A failed first test raises a system error widget, and the update that first succeeds
 * both marks the step loaded and takes the widget down.
 */
#include "app/states/SubState_PrepareResources.h"

#include <string>

#include "app/states/AppState.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/settings/AppSettings.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::App {

using Kelvra::Game::LocalizationManager;

SubState_PrepareResources::SubState_PrepareResources(AppState& state) : appState(&state) {}

bool SubState_PrepareResources::IsResourcesExisted() {
  const Engine::Resources* resources = Engine::Resources::Current();
  // Presence is judged by really reading the bytes; having no current Resources object counts as
  // not present.
  return resources != nullptr && resources->LoadBytes(cTestResourcePath).has_value();
}

void SubState_PrepareResources::OnLoadStart() {
  if (IsResourcesExisted()) {
    SetLoaded(true);
    return;
  }
  ShowErrorMessage();
}

void SubState_PrepareResources::ShowErrorMessage() {
  AppState* state = appState.Target();
  // Without a UI only the alert is skipped; Update still repeats the test.
  if (state == nullptr || state->Services().ui == nullptr)
    return;
  state->Services().ui->ShowSystemErrorWidget(
      LocalizationManager::GetText("ui_loading_cant_download_obb_header"),
      LocalizationManager::GetText("ui_loading_cant_download_obb_message"),
      LocalizationManager::GetText("ui_loading_cant_download_obb_btn"), false,
      WeakCallbacks().CreateDelegate<>(
          [] { Engine::Application::OpenURL(std::string(AppSettings::TechSupportURL)); }));
}

void SubState_PrepareResources::Update() {
  // Once loaded, the resource is not read again, and a start that succeeded directly never reaches
  // the hide call below.
  if (IsLoadedNow())
    return;
  SetLoaded(IsResourcesExisted());
  if (!IsLoadedNow())
    return;
  AppState* state = appState.Target();
  if (state != nullptr && state->Services().ui != nullptr)
    state->Services().ui->HideSystemErrorWidget();
}

}  // namespace CoreGame::App
