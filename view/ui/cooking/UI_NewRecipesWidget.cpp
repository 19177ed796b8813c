/*
 * Runs a tap-driven sequence of pages over a queue shared between frame and content. The frame
 * appends ids and hands its queue to the content once that is loaded. The content reads the front
 * id when it starts showing, gathers the matching recipes and steps through them in OnClickNext,
 * with recipeIndexForShow and isCompleted as its position. Clear resets the index on hiding, and
 * OnStartShowing resets the completed flag. The frame drops the front id after the content is
 * unloaded, so the content itself only reads the queue.
 */
#include "view/ui/cooking/UI_NewRecipesWidget.h"

#include <algorithm>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/framework/UiViewDataHelpers.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

using UiHelpers::SetText;

void SetSmallIcon(const Engine::Ref<Engine::Image>& image, const std::string& name) {
  if (Engine::Image* i = image.Get())
    i->SetSpriteName(UI_CommonIconsStorage::GetSprite(name).Path());
}

using UiHelpers::EnvObjectView;

void ShowPage(UI_Widget* page, bool show) {
  if (page != nullptr)
    page->ShowWidget(show);
}

}  // namespace

// ---- pages ----

void UI_NewRecipes_Page::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("animator", animator);
  visitor.Field("animations", animations);
}

void UI_NewRecipes_Page::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  // Enabled before Play, because OnStartHiding leaves the animator disabled.
  if (Engine::Animator* a = animator.Get()) {
    a->SetEnabled(true);
    a->Play("Show");
  }
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Play();
}

// Stops the page's own animations and animator first and leaves the base class hiding for last,
// the reverse of OnStartShowing.
void UI_NewRecipes_Page::OnStartHiding(bool isInstant) {
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Stop();
  if (Engine::Animator* a = animator.Get())
    a->SetEnabled(false);
  UI_Widget::OnStartHiding(isInstant);
}

void UI_NewRecipes_CongratulationsWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NewRecipes_Page::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("nameLabel", nameLabel);
}

void UI_NewRecipes_CongratulationsWidget::MountData(const std::string& envObjTypeId) {
  const auto& view = EnvObjectView(envObjTypeId);
  SetSmallIcon(icon, view.iconsdata().small_icon());
  SetText(nameLabel, LocalizationManager::GetText(view.textname()));
}

void UI_NewRecipes_RecipeWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NewRecipes_Page::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("nameLabel", nameLabel);
  visitor.Field("descriptionLabel", descriptionLabel);
  visitor.Field("specialView", specialView);
}

void UI_NewRecipes_RecipeWidget::MountData(const GameModels::BM_Recipe& recipe) {
  if (Engine::SceneObject* special = specialView.Get())
    special->SetActive(recipe.IsSpecial());
  const client_view_data::ViewData_Token& view = recipe.ResultTokenViewData();
  SetSmallIcon(icon, view.iconsdata().small_icon());
  SetText(nameLabel, LocalizationManager::GetText(view.textname()));
  SetText(descriptionLabel, LocalizationManager::GetText(view.textdescription()));
}

void UI_NewRecipes_TotalWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NewRecipes_Page::Describe(visitor);
  visitor.Field("recipesContainer", recipesContainer);
  visitor.Field("prodIcon", prodIcon);
  visitor.Field("prodNameLabel", prodNameLabel);
  visitor.Field("prefferedSpacing", prefferedSpacing);
  visitor.Field("recipesView", recipesView);
}

// Fits the recipes to the fixed set of views. Five recipes and three views give n = 3, and the
// last two recipes are left out; two recipes and three views give n = 2, and the third view is
// hidden.
void UI_NewRecipes_TotalWidget::MountData(const std::string& envObjTypeId,
                                          const std::vector<GameModels::BM_Recipe*>& recipes) {
  const auto& view = EnvObjectView(envObjTypeId);
  SetSmallIcon(prodIcon, view.iconsdata().small_icon());
  SetText(prodNameLabel, LocalizationManager::GetText(view.textname()));
  const size_t n = std::min(recipes.size(), recipesView.items.size());
  const Engine::RectTransform* container = recipesContainer.Get();
  // The layout takes its element width from the first view alone, so the views are expected to be
  // equally wide. An unset container or first view counts as width 0.
  UI_RecipeElement* first = recipesView.items.empty() ? nullptr : recipesView.items[0].Get();
  const Engine::RectTransform* firstRect = first != nullptr ? first->RectTransform() : nullptr;
  const std::vector<float> positions = UI_Manager::CalculateStackElementsPositions(
      static_cast<int>(n), container != nullptr ? container->GetRect().width : 0.0f,
      firstRect != nullptr ? firstRect->GetRect().width : 0.0f,
      static_cast<float>(prefferedSpacing));
  for (size_t i = 0; i < recipesView.items.size(); ++i) {
    UI_RecipeElement* element = recipesView.items[i].Get();
    // An unset view still uses up its index: the recipe at that index is passed over, not moved to
    // the next view.
    if (element == nullptr)
      continue;
    if (i >= n) {
      element->StopAnimsAndHide();
      continue;
    }
    element->MountData(*recipes[i]);
    // Read for indexes below n, so the position helper has to return at least n values.
    if (Engine::RectTransform* rect = element->RectTransform())
      rect->SetAnchoredPosition({positions[i], 0.0f});
    element->PlayAnimsAndShow();
  }
}

void UI_NewRecipes_TotalWidget::OnStartHiding(bool isInstant) {
  for (const auto& view : recipesView.items)
    if (UI_RecipeElement* element = view.Get())
      element->GetSceneObject().SetActive(false);
  UI_NewRecipes_Page::OnStartHiding(isInstant);
}

// ---- the popup ----

UI_NewRecipesWidget::~UI_NewRecipesWidget() {
  MarkDestroyed();
}

void UI_NewRecipesWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("congratulationsWidget", congratulationsWidget);
  visitor.Field("recipeWidget", recipeWidget);
  visitor.Field("totalWidget", totalWidget);
  visitor.Field("skipButton", skipButton);
}

void UI_NewRecipesWidget::InitialPrepare() {
  UI_ScreenWidget_GroupContent::InitialPrepare();
  if (UI_Button* skip = skipButton.Get())
    static_cast<IUI_TapHandler&>(*skip).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnClickNext(); }});
}

void UI_NewRecipesWidget::OnStartShowing(bool isInstant) {
  UI_ScreenWidget_GroupContent::OnStartShowing(isInstant);
  SetCorrectedShown(false);
  isCompleted = false;
  // With nothing queued no page is mounted, though the two flags above are already reset.
  if (nextEnvObjs == nullptr || nextEnvObjs->empty())
    return;
  // Kept as a copy, so it outlives the queue entry that the frame may erase later.
  envObjTypeId = nextEnvObjs->front();
  FillRecipes();
  if (UI_NewRecipes_CongratulationsWidget* page = congratulationsWidget.Get()) {
    page->MountData(envObjTypeId);
    page->ShowWidget(true);
  }
}

void UI_NewRecipesWidget::UpdateData(const std::string& typeId) {
  envObjTypeId = typeId;
  FillRecipes();
}

// Rebuilds the list from the current model state. The pointers are borrowed from the model's
// recipe collection and hold only while it keeps those elements; Clear drops them on hiding.
void UI_NewRecipesWidget::FillRecipes() {
  recipes.clear();
  if (envObjTypeId.empty())
    return;
  const std::string& stored = CoreGameImpl::GameConfigsAccessor::Instance()
                                  ->EnvObjects()
                                  .Find(envObjTypeId)
                                  .prod()
                                  .storedtokentypeid();
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const auto& environments = root.Environments().Value();
  // Without an environment nothing is supplied, so the list stays empty and the first tap leads to
  // the summary.
  if (environments == nullptr)
    return;
  const std::vector<std::string>& supplied = environments->AvailableProdResults();
  for (const auto& [id, recipe] : root.Productions().Recipes().Elements()) {
    (void)id;
    // With flour and milk supplied and milk as the stored token, a recipe of flour and milk is
    // taken, flour alone fails usesThisOne, and milk with egg stops at the egg. A recipe without
    // ingredients is not taken either, since usesThisOne stays false.
    bool usesThisOne = false;
    bool allSupplied = true;
    for (const std::string& ingredient : recipe->SortedIngridients()) {
      if (std::find(supplied.begin(), supplied.end(), ingredient) == supplied.end()) {
        allSupplied = false;
        break;
      }
      usesThisOne = usesThisOne || ingredient == stored;
    }
    if (allSupplied && usesThisOne)
      recipes.push_back(recipe.get());
  }
}

// With two recipes, the first tap shows recipe 0, the second recipe 1, the third the summary, and
// the fourth goes to the base class.
void UI_NewRecipesWidget::OnClickNext() {
  if (isCompleted) {
    UI_ScreenWidget_GroupContent::OnClickNext();
    return;
  }
  ShowPage(congratulationsWidget.Get(), false);
  ShowPage(recipeWidget.Get(), false);
  if (recipeIndexForShow < recipes.size()) {
    if (UI_NewRecipes_RecipeWidget* page = recipeWidget.Get()) {
      page->MountData(*recipes[recipeIndexForShow]);
      page->ShowWidget(true);
    }
    // Advanced even when recipeWidget is unset, so the sequence still reaches the summary.
    ++recipeIndexForShow;
    return;
  }
  if (UI_NewRecipes_TotalWidget* page = totalWidget.Get()) {
    page->MountData(envObjTypeId, recipes);
    page->ShowWidget(true);
  }
  isCompleted = true;
}

void UI_NewRecipesWidget::Clear() {
  ShowPage(congratulationsWidget.Get(), false);
  ShowPage(recipeWidget.Get(), false);
  ShowPage(totalWidget.Get(), false);
  recipes.clear();
  // OnStartShowing does not reset the index, so without this the next showing would begin past its
  // first recipes.
  recipeIndexForShow = 0;
  // The id is forgotten only after a confirmed showing; otherwise it stays until the next showing
  // reads the queue.
  if (IsCorrectedShown())
    envObjTypeId.clear();
}

void UI_NewRecipesWidget::OnCompleteHiding() {
  Clear();
  UI_ScreenWidget_GroupContent::OnCompleteHiding();
}

void UI_NewRecipesWidget_Frame::MountData(const std::string& envObjTypeId) {
  // Appended without a duplicate check, so an id mounted twice is queued twice. It goes in before
  // the turn is requested, so the queue already holds it by then.
  nextEnvObjs->push_back(envObjTypeId);
  AddToGroupShowQueue();
}

// The content gets the same shared queue, not a copy, so ids appended while it is loaded are
// visible to it.
void UI_NewRecipesWidget_Frame::OnSpecificContentLoaded(UI_NewRecipesWidget* loaded) {
  UI_SpecificShell::OnSpecificContentLoaded(loaded);
  if (loaded != nullptr)
    loaded->MountData(nextEnvObjs);
}

void UI_NewRecipesWidget_Frame::OnBaseContentUnloaded() {
  UI_SpecificShell::OnBaseContentUnloaded();
  // New ids go to the back, so the front is still the one this showing read.
  if (IsContentCorrectedShown() && !nextEnvObjs->empty())
    nextEnvObjs->erase(nextEnvObjs->begin());
}

}  // namespace CoreGame
