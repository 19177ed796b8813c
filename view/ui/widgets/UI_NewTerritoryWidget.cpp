/*
 * Turns each newly opened area into one count and one queue entry: the frame listens to the
 * model's added area ids, and its count reaches the content either straight from OnAreaOpened or
 * through MountPending.
 */
#include "view/ui/widgets/UI_NewTerritoryWidget.h"

#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Root.h"
#include "model/state/environment/BM_Environments.h"

namespace CoreGame {

void UI_NewTerritoryWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NewItemPopup::Describe(visitor);
  visitor.Field("skipButton", skipButton);
  visitor.Field("territoryWindow", territoryWindow);
}

void UI_NewTerritoryWidget::OnStartShowing(bool isInstant) {
  UI_NewItemPopup::OnStartShowing(isInstant);
  ShowCard();
}

void UI_NewTerritoryWidget_Frame::FollowModel(GameModels::BM_Root& model) {
  model.EnvironmentsModel().OpenedAreaTypeIds().AddedEvent().AddListener(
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
  // With no content loaded this is null, and the count waits in the frame.
  if (UI_NewTerritoryWidget* shown = Content().Value())
    shown->MountData(openedAreasCount);
  AddToGroupShowQueue();
}

void UI_NewTerritoryWidget_Frame::OnBaseContentUnloaded() {
  UI_NewItemPopup_Frame<UI_NewTerritoryWidget>::OnBaseContentUnloaded();
  // The test against zero keeps the count from going negative; with 2 counted, one finished popup
  // leaves 1.
  if (IsContentCorrectedShown() && openedAreasCount > 0)
    --openedAreasCount;
}

}  // namespace CoreGame
