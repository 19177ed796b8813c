/*
 * Queues the type id of each newly placed object that has a production section and shows the ids
 * one by one, oldest first. The frame appends to a vector it shares with the content, the content
 * copies the front id for its card, and the frame erases that id once a finished content unloads.
 */
#include "view/ui/widgets/UI_NewEnvProdWidget.h"

#include "config_game/config_env_objects.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "model/state/environment/BM_EnvObject.h"
#include "shell/config/GameConfigsAccessor.h"

namespace CoreGame {

void UI_NewEnvProdWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NewItemPopup::Describe(visitor);
  visitor.Field("newProductWindow", newProductWindow);
  visitor.Field("skipButton", skipButton);
}

void UI_NewEnvProdWidget::OnStartShowing(bool isInstant) {
  UI_NewItemPopup::OnStartShowing(isInstant);
  if (installedEnvObjects == nullptr || installedEnvObjects->empty()) {
    // Nothing pending: close as finished so the group moves on.
    OnClickNext();
    return;
  }
  envObjTypeId = installedEnvObjects->front();
  if (UI_Congratulations_NewAvailable_Product* card = newProductWindow.Get())
    card->MountData(envObjTypeId);
  ShowCard();
}

void UI_NewEnvProdWidget::Clear() {
  UI_NewItemPopup::Clear();
  if (IsCorrectedShown())
    envObjTypeId.clear();
}

void UI_NewEnvProdWidget_Frame::FollowModel(GameModels::BM_Root& model) {
  FollowPlacedObjects(model, modelCallbacks,
                      {this, [this](GameModels::BM_EnvObject& object) { OnObjectPlaced(object); }});
}

// A type without a config entry is skipped like one without production. Ids are not merged:
// placing two stations of one type gives two entries and two popups.
void UI_NewEnvProdWidget_Frame::OnObjectPlaced(GameModels::BM_EnvObject& object) {
  const std::string typeId = object.EnvObjTypeId().Value();
  const auto* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  const config_game::EnvObjType* config =
      configs != nullptr ? configs->EnvObjects().TryFind(typeId) : nullptr;
  if (config == nullptr || !config->has_prod())
    return;
  // Pushed before the show request, since a content that finds the queue empty finishes at once.
  installedEnvObjects->push_back(typeId);
  AddToGroupShowQueue();
}

void UI_NewEnvProdWidget_Frame::OnBaseContentUnloaded() {
  UI_NewItemPopup_Frame<UI_NewEnvProdWidget>::OnBaseContentUnloaded();
  // The emptiness check covers a content that was shown with nothing pending and closed as
  // finished.
  if (IsContentCorrectedShown() && !installedEnvObjects->empty())
    installedEnvObjects->erase(installedEnvObjects->begin());
}

}  // namespace CoreGame
