/*
 * Switches one mesh renderer on or off from the editor screen's ready flag and the group of the
 * object type that screen targets. The constructor subscribes and takes the first state,
 * OnReadyChanged works the state out afresh at every report, and Dispose drops the subscription.
 */
#include "view/world/environment/V_EnvGridMeshHidable.h"

#include "engine/render/MeshRenderer.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"

V_EnvGridMeshHidable::V_EnvGridMeshHidable(config_game::EnvGridGroupType groupType,
                                           Engine::MeshRenderer& renderer)
    : envGridGroupType(groupType), meshRenderer(&renderer) {
  CoreGame::IUI_EnvironmentEditorScreen* screen = CoreGame::IUI_EnvironmentEditorScreen::Instance();
  if (screen == nullptr) {
    OnReadyChanged(false);
    return;
  }
  using Arg = CoreGame::IUI_EnvironmentEditorScreen::ReadyProperty::EventArg;
  screen->IsReady().ChangeEvent().AddListener(
      callbacks, CoreGame::Callback<Arg>([this](Arg ready) { OnReadyChanged(ready->Value()); }),
      true);
}

V_EnvGridMeshHidable::~V_EnvGridMeshHidable() {
  Dispose();
}

void V_EnvGridMeshHidable::Dispose() {
  callbacks.Clear();
}

void V_EnvGridMeshHidable::OnReadyChanged(bool ready) {
  // The renderer is held weakly: a report that arrives after it was destroyed finds null and ends
  // here.
  Engine::MeshRenderer* renderer = meshRenderer.Target();
  if (renderer == nullptr)
    return;
  bool show = false;
  if (ready) {
    CoreGame::IUI_EnvironmentEditorScreen* screen =
        CoreGame::IUI_EnvironmentEditorScreen::Instance();
    const CoreGameImpl::SD_EnvObject* data =
        screen != nullptr ? screen->TargetStaticData() : nullptr;
    show = data != nullptr && data->ConfigData().grouptype() == envGridGroupType;
  }
  renderer->SetEnabled(show);
}
