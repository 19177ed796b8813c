#include "view/ui/widgets/UI_NewTerritoryWidget.h"

#include <string>
#include <vector>

#include "core/app/AppState.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/environment/BM_Environments.h"
#include "view/ui/widgets/HudModel.h"

namespace CoreGame {

void UI_NewTerritoryWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("skipButton", skipButton);
  visitor.Field("territoryWindow", territoryWindow);
}

void UI_NewTerritoryWidget::InitialPrepare() {
  UI_ScreenWidget_GroupContent::InitialPrepare();
  if (UI_Button* skip = skipButton.Get()) {
    skip->RegisterDynamicGameTag({cSkipBtnTag});
    static_cast<IUI_TapHandler&>(*skip).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnClickNext(); }});
  }
  Clear();
}

void UI_NewTerritoryWidget::OnStartShowing(bool isInstant) {
  UI_ScreenWidget_GroupContent::OnStartShowing(isInstant);
  if (UI_Widget* card = territoryWindow.Get())
    card->ShowWidget(true);
}

void UI_NewTerritoryWidget::OnCompleteHiding() {
  Clear();
  UI_ScreenWidget_GroupContent::OnCompleteHiding();
}

void UI_NewTerritoryWidget::Clear() {
  if (UI_Widget* card = territoryWindow.Get())
    card->ShowWidget(false);
}

void UI_NewTerritoryWidget_Frame::InitialPrepare() {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_NewTerritoryWidget>::InitialPrepare();
  AppState::StateCompleteLoadingEvent().AddListener(WeakCallbacks(),
                                                    [this](AppState*) { FollowModel(); });
}

void UI_NewTerritoryWidget_Frame::FollowModel() {
  modelCallbacks.Clear();
  GameModels::BM_Root* model = HudModel();
  if (model == nullptr)
    return;
  model->EnvironmentsModel().OpenedAreaTypeIds().AddedEvent().AddListener(
      modelCallbacks,
      {this,
       [this](const std::vector<std::string>& added) {
         for (size_t i = 0; i < added.size(); ++i)
           OnAreaOpened();
       }},
      false);
}

void UI_NewTerritoryWidget_Frame::OnAreaOpened() {
  ++openedAreasCount;
  if (UI_NewTerritoryWidget* shown = Content().Value())
    shown->MountData(openedAreasCount);
  AddToGroupShowQueue();
}

void UI_NewTerritoryWidget_Frame::OnSpecificContentLoaded(UI_NewTerritoryWidget* loaded) {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_NewTerritoryWidget>::OnSpecificContentLoaded(loaded);
  if (loaded != nullptr)
    loaded->MountData(openedAreasCount);
}

void UI_NewTerritoryWidget_Frame::OnBaseContentUnloaded() {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_NewTerritoryWidget>::OnBaseContentUnloaded();
  if (IsContentCorrectedShown() && openedAreasCount > 0)
    --openedAreasCount;
}

}  // namespace CoreGame
