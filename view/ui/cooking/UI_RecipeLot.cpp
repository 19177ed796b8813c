/*
 * Presents one recipe entry as a tile and repaints it when the recipe opens. MountData stores the
 * entry, subscribes to IsOpened if the recipe is still closed, and calls UpdateView, which reads
 * everything afresh from the entry. The entry is a plain pointer into the model, so it must stay
 * valid until the next mount or until ClearBeforeDespawn drops it.
 */
#include "view/ui/cooking/UI_RecipeLot.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_RecipesScreen.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_PopupInfo.h"

namespace CoreGame {

void UI_RecipeLot::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("recipeName", recipeName);
  visitor.Field("dishIcon", dishIcon);
  visitor.Field("unknownlView", unknownlView);
  visitor.Field("specialView", specialView);
  visitor.Field("actionBtn", actionBtn);
}

void UI_RecipeLot::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  Engine::Button* button = actionBtn.Get();
  // A tile that is prepared again keeps its one listener; a second one would raise LotClickEvent
  // twice for a tap.
  if (button == nullptr || clickWired)
    return;
  clickWired = true;
  // The toolkit's event has no single removal: one listener for the tile's
  // life, inert once the tile is gone.
  button->OnClick().AddListener([self = WeakRef<UI_RecipeLot>(this)] {
    if (UI_RecipeLot* lot = self.Target())
      lot->lotClickEvent.Invoke(lot);
  });
}

void UI_RecipeLot::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // A tile in its pool shows no entry: the next MountData gives it one.
  modelCallbacks.Clear();
  entry = nullptr;
}

void UI_RecipeLot::MountData(const GameModels::BM_RecipesScreen_Entry& model) {
  // Clearing first keeps a tile that is mounted again from still following its former recipe.
  modelCallbacks.Clear();
  entry = &model;
  GameModels::BM_Recipe& recipe = model.RecipeModel();
  // Only a closed recipe has a mark to drop, so an open one needs no subscription. The first
  // painting is done by the direct UpdateView call below.
  if (!recipe.IsOpenedNow())
    recipe.IsOpened().ChangeEvent().AddListener(
        modelCallbacks,
        {this, [this](CoreGame::IEventedProperty<GameModels::BM_Recipe, bool>*) { UpdateView(); }},
        false);
  UpdateView();
  Client::View::UI::Widgets::UI_PopupInfoHelper::SetPopup(*this, recipe.ResultTokenViewData());
}

void UI_RecipeLot::UpdateView() {
  // No entry is held before the first mount or after a despawn, and the call then changes nothing.
  if (entry == nullptr)
    return;
  const GameModels::BM_Recipe& recipe = entry->RecipeModel();
  if (Engine::SceneObject* unknown = unknownlView.Get())
    unknown->SetActive(!recipe.IsOpenedNow());
  if (Engine::SceneObject* special = specialView.Get())
    special->SetActive(recipe.IsSpecial());
  const client_view_data::ViewData_Token& view = recipe.ResultTokenViewData();
  if (Engine::Image* icon = dishIcon.Get())
    icon->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  if (Engine::TextLabel* name = recipeName.Get())
    name->SetText(Kelvra::Game::LocalizationManager::GetText(view.textname()));
}

}  // namespace CoreGame
