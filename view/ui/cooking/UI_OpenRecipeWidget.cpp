/*
 * Shows the front recipe of a queue that the frame fills and the content only reads. Each
 * MountData on the frame appends an id and requests a turn; loading passes the shared queue to the
 * content, which picks its recipe in OnStartShowing and draws it in UpdateData. When the content
 * is unloaded, the frame erases the front entry if the showing was confirmed, and otherwise leaves
 * it for another turn.
 */
#include "view/ui/cooking/UI_OpenRecipeWidget.h"

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_recipe_types.pb.h"

#include "core/helpers/StandardContainersExtension.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

UI_OpenRecipeWidget::~UI_OpenRecipeWidget() {
  MarkDestroyed();
}

void UI_OpenRecipeWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("animations", animations);
  visitor.Field("okButton", okButton);
  visitor.Field("nameBackgroundExtraSize", nameBackgroundExtraSize);
  visitor.Field("nameBackground", nameBackground);
  visitor.Field("nameLabel", nameLabel);
  visitor.Field("resultProdIcon", resultProdIcon);
  visitor.Field("specialRibbon", specialRibbon);
  visitor.Field("animator", animator);
}

void UI_OpenRecipeWidget::InitialPrepare() {
  UI_ScreenWidget_GroupContent::InitialPrepare();
  if (UI_Button* ok = okButton.Get())
    static_cast<IUI_TapHandler&>(*ok).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnClickNext(); }});
}

void UI_OpenRecipeWidget::OnStartShowing(bool isInstant) {
  UI_ScreenWidget_GroupContent::OnStartShowing(isInstant);
  // Shown with an empty queue it presents nothing.
  recipe = recipesQueue != nullptr && !recipesQueue->empty() ? recipesQueue->front() : 0u;
  // Zero stands for no recipe, so the content is left undrawn, but the animations below still run.
  if (recipe != 0u)
    UpdateData(recipe);
  SetCorrectedShown(false);
  if (Engine::Animator* a = animator.Get())
    a->Play("Show");
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Play();
}

// Draws the given id without storing it in recipe. The model lookup must succeed, while a token
// without view data is tolerated and gives an empty icon name and an empty text key.
void UI_OpenRecipeWidget::UpdateData(uint32_t recipeTypeId) {
  auto& recipes = GameModels::GameModelsRoot::BaseRoot().Productions().Recipes().Elements();
  const std::shared_ptr<GameModels::BM_Recipe>& shown =
      StandardContainersExtension::Find(recipes, recipeTypeId);
  const auto* view = CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().TryFind(
      shown->StaticData().resulttokentypeid());
  if (Engine::Image* icon = resultProdIcon.Get())
    icon->SetSpriteName(
        UI_CommonIconsStorage::GetSprite(view != nullptr ? view->iconsdata().small_icon() : "")
            .Path());
  // Set both ways, so a ribbon left on by an earlier special recipe goes off for a plain one.
  if (Engine::SceneObject* ribbon = specialRibbon.Get())
    ribbon->SetActive(shown->IsSpecial());
  Engine::TextLabel* label = nameLabel.Get();
  if (label == nullptr)
    return;
  label->SetText(
      Kelvra::Game::LocalizationManager::GetText(view != nullptr ? view->textname() : ""));
  // The mesh is rebuilt now because the background below is sized from TextBounds, which must
  // measure the new name and not the previous one.
  label->ForceMeshUpdate();
  Engine::Image* background = nameBackground.Get();
  Engine::RectTransform* rect =
      background != nullptr ? background->GetSceneObject().GetRectTransform() : nullptr;
  if (rect == nullptr)
    return;
  // Text bounds of 200 by 40 with an extra size of 60 by 20 give a background of 260 by 60.
  const auto bounds = label->TextBounds();
  rect->SetSizeDelta(
      {bounds.width + nameBackgroundExtraSize.x, bounds.height + nameBackgroundExtraSize.y});
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UI_OpenRecipeWidget::OnStartHiding(bool isInstant) {
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Stop();
  UI_ScreenWidget_GroupContent::OnStartHiding(isInstant);
}

void UI_OpenRecipeWidget::OnCompleteHiding() {
  UI_ScreenWidget_GroupContent::OnCompleteHiding();
  // After an unconfirmed showing the id stays readable through Recipe() until the next showing
  // picks again.
  if (IsCorrectedShown())
    recipe = 0u;
}

void UI_OpenRecipeWidget_Frame::MountData(uint32_t recipeTypeId) {
  // The same id may be queued more than once; each entry is a separate announcement.
  recipesQueue->push_back(recipeTypeId);
  AddToGroupShowQueue();
}

void UI_OpenRecipeWidget_Frame::OnSpecificContentLoaded(UI_OpenRecipeWidget* loaded) {
  UI_SpecificShell::OnSpecificContentLoaded(loaded);
  if (loaded != nullptr)
    loaded->MountData(recipesQueue);
}

// The front is still the recipe that was shown, because MountData only adds at the back.
void UI_OpenRecipeWidget_Frame::OnBaseContentUnloaded() {
  UI_SpecificShell::OnBaseContentUnloaded();
  // Only a confirmed showing is done with its recipe.
  if (IsContentCorrectedShown() && !recipesQueue->empty())
    recipesQueue->erase(recipesQueue->begin());
}

}  // namespace CoreGame
