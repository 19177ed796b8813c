#include "view/ui/widgets/UI_NewEnvProdWidget.h"

#include "config_game/config_env_objects.pb.h"

#include "core/app/AppState.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/GameConfigsAccessor.h"
#include "view/ui/widgets/HudModel.h"

namespace CoreGame {

void UI_NewEnvProdWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("newProductWindow", newProductWindow);
  visitor.Field("skipButton", skipButton);
}

void UI_NewEnvProdWidget::InitialPrepare() {
  UI_ScreenWidget_GroupContent::InitialPrepare();
  if (UI_Button* skip = skipButton.Get()) {
    skip->RegisterDynamicGameTag({cSkipBtnTag});
    static_cast<IUI_TapHandler&>(*skip).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnClickNext(); }});
  }
  Clear();
}

void UI_NewEnvProdWidget::OnStartShowing(bool isInstant) {
  UI_ScreenWidget_GroupContent::OnStartShowing(isInstant);
  if (installedEnvObjects == nullptr || installedEnvObjects->empty()) {
    // Nothing pending: close as finished so the group moves on.
    OnClickNext();
    return;
  }
  envObjTypeId = installedEnvObjects->front();
  if (UI_Congratulations_NewAvailable_Product* card = newProductWindow.Get()) {
    card->MountData(envObjTypeId);
    card->ShowWidget(true);
  }
}

void UI_NewEnvProdWidget::OnCompleteHiding() {
  Clear();
  UI_ScreenWidget_GroupContent::OnCompleteHiding();
}

void UI_NewEnvProdWidget::Clear() {
  if (UI_Widget* card = newProductWindow.Get())
    card->ShowWidget(false);
  if (IsCorrectedShown())
    envObjTypeId.clear();
}

void UI_NewEnvProdWidget_Frame::InitialPrepare() {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_NewEnvProdWidget>::InitialPrepare();
  AppState::StateCompleteLoadingEvent().AddListener(WeakCallbacks(),
                                                    [this](AppState*) { FollowModel(); });
}

void UI_NewEnvProdWidget_Frame::FollowModel() {
  modelCallbacks.Clear();
  GameModels::BM_Root* model = HudModel();
  if (model == nullptr)
    return;
  model->EnvironmentsModel().ObjectsAll().AddedEvent().AddListener(
      modelCallbacks,
      {this,
       [this](const auto& added) {
         for (const auto& entry : added)
           if (entry.second != nullptr)
             OnObjectPlaced(*entry.second);
       }},
      false);
}

void UI_NewEnvProdWidget_Frame::OnObjectPlaced(GameModels::BM_EnvObject& object) {
  const std::string typeId = object.EnvObjTypeId().Value();
  const auto* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  const config_game::EnvObjType* config =
      configs != nullptr ? configs->EnvObjects().TryFind(typeId) : nullptr;
  if (config == nullptr || !config->has_prod())
    return;
  installedEnvObjects->push_back(typeId);
  AddToGroupShowQueue();
}

void UI_NewEnvProdWidget_Frame::OnSpecificContentLoaded(UI_NewEnvProdWidget* loaded) {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_NewEnvProdWidget>::OnSpecificContentLoaded(loaded);
  if (loaded != nullptr)
    loaded->MountData(installedEnvObjects);
}

void UI_NewEnvProdWidget_Frame::OnBaseContentUnloaded() {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_NewEnvProdWidget>::OnBaseContentUnloaded();
  if (IsContentCorrectedShown() && !installedEnvObjects->empty())
    installedEnvObjects->erase(installedEnvObjects->begin());
}

}  // namespace CoreGame
