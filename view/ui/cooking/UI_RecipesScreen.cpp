/*
 * Builds the recipe book's tabs and tiles and decides which tiles are visible. InitialPrepare
 * takes the model from the base root, subscribes to the tab strip and then mounts it; the first
 * active tab leads to CreateLots, whose tiles load through callbacks and join lots as they arrive.
 * A tab change filters the tiles present, while a tile that arrives later checks the active tab
 * itself. A tap on a tile goes to ShowDetails, which picks one of two windows. ClearBeforeDespawn
 * cancels the callbacks, destroys the tiles and drops the model, so the next preparation starts
 * anew.
 */
#include "view/ui/cooking/UI_RecipesScreen.h"

#include <string>

#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_recipes_screen.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_RecipesScreen.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "schemas/view_rules/RecipesScreenTabs.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

// The active tab's group, null without one.
const GameModels::IBM_UiGroup* GroupOf(UI_Tab* tab) {
  return tab != nullptr ? tab->GroupModel() : nullptr;
}

}  // namespace

void UI_RecipesScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("title", title);
  visitor.Field("content", content);
  visitor.Field("closeButton", closeButton);
  visitor.Field("scrollRect", scrollRect);
  visitor.Field("container", container);
  visitor.Field("tabs", tabs);
  visitor.Field("unkownRecipeWindow", unkownRecipeWindow);
  visitor.Field("recipeDetails", recipeDetails);
}

void UI_RecipesScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  if (Engine::TextLabel* label = title.Get())
    label->SetText(Kelvra::Game::LocalizationManager::GetText("widget_recipes_header"));
  if (Engine::Button* button = closeButton.Get(); button != nullptr && !clickWired) {
    clickWired = true;
    // One listener for the screen's life (the toolkit's event has no
    // single removal), inert once the screen is gone.
    button->OnClick().AddListener([self = WeakRef<UI_RecipesScreen>(this)] {
      IUI_Manager* ui = IUI_Manager::Instance();
      if (self.Target() != nullptr && ui != nullptr)
        ui->ShowPreviousScreen();
    });
  }
  // Fetched on each preparation, because ClearBeforeDespawn resets it. It must be set before the
  // strip is mounted, since CreateLots returns without a model.
  model = &GameModels::GameModelsRoot::BaseRoot().RecipesScreen();
  if (UI_Tabs* strip = tabs.Get()) {
    const client_view_data::ViewDataRecipesScreenCollection* view = model->ViewData();
    const std::string defaultTab =
        view != nullptr ? ViewRules::RequireRecipeTabs(*view).defaulttab() : std::string();
    // Mirrors the nesting of the model's rows with borrowed pointers: groups A and B in one row
    // and C in the next become a row of two and a row of one. The model keeps ownership.
    UI_Tabs::Rows rows;
    for (const auto& row : model->GroupsByRow()) {
      rows.emplace_back();
      for (const auto& group : row)
        rows.back().push_back(group.get());
    }
    // Subscribed before the strip's MountData, so that a tab made active during the mount already
    // reaches OnActiveTabChanged and starts the creation of the tiles.
    strip->ActiveTab().InstantChangeEvent().AddListener(
        WeakCallbacks(), {this, [this](IEventedProperty<Engine::Object, UI_Tab*>* tab) {
                            OnActiveTabChanged(tab->PrevValue(), tab->Value());
                          }});
    strip->MountData(
        CookingUi::CheckedTemplatePath("prefab_ui_tab", CookingUi::GlobalPrefabs().prefab_ui_tab()),
        defaultTab, rows);
    if (Engine::RectTransform* area = content.Get()) {
      // The content's upper edge is placed at the strip's upper offset plus its Size, read after
      // the mount so that it reflects the tabs just given. A strip without a rect counts as offset
      // 0.
      const Engine::RectTransform* strip_rect = strip->GetSceneObject().GetRectTransform();
      const float top = strip_rect != nullptr ? strip_rect->OffsetMax().y : 0.0f;
      area->SetOffsetMax({0.0f, top + strip->Size()});
    }
  }
  if (UI_UnknownRecipeDetailsWidget* window = unkownRecipeWindow.Get())
    window->EnableWidget();
  if (UI_RecipeDetailsWidget* window = recipeDetails.Get())
    window->EnableWidget();
}

void UI_RecipesScreen::OnActiveTabChanged(UI_Tab* previous, UI_Tab* current) {
  // A null previous tab marks the first choice after the strip had none. The check on lots alone
  // would not do: while the tiles are still loading lots is empty, and a switch from one tab to
  // another would request them all again.
  if (previous == nullptr && current != nullptr && lots.empty())
    CreateLots();
  // Ends any scrolling left over from the former tab, so that it does not carry on over the new
  // set of tiles.
  if (Engine::ScrollRect* scroll = scrollRect.Get())
    scroll->StopMovement();
  UpdateRecipes();
}

void UI_RecipesScreen::CreateLots() {
  if (model == nullptr)
    return;
  const std::string& path = CookingUi::CheckedTemplatePath(
      "prefab_recipes_lot", CookingUi::GlobalPrefabs().prefab_recipes_lot());
  Engine::SceneObject* parent =
      container.Get() != nullptr ? &container.Get()->GetSceneObject() : &GetSceneObject();
  for (const auto& group : model->RecipesGroups()) {
    for (const auto& [recipeId, entry] : group->LotEntries()) {
      (void)recipeId;
      // Pointers into the model are captured by value, because a load may finish after the loop
      // has moved on. They are used only while lotCallbacks holds the callback, and that storage
      // is cleared before the model is dropped.
      const GameModels::BM_RecipesScreen_Entry* shown = &entry;
      const GameModels::BM_RecipesScreen_Group* owner = group.get();
      CoreGameImpl::ResourceManager::Load<UI_RecipeLot>(
          path, lotCallbacks,
          {this,
           [this, shown, owner](UI_RecipeLot* lot) {
             if (lot == nullptr)
               return;
             lot->MountData(*shown);
             // The click subscription shares lotCallbacks with the loads, so one Clear ends both.
             // The recipe is read from the tile at the click, not captured here.
             lot->LotClickEvent().AddListener(lotCallbacks,
                                              {this, [this](UI_RecipeLot* clicked) {
                                                 if (const auto* e = clicked->EntryRecipeModel())
                                                   ShowDetails(e->RecipeModel());
                                               }});
             // The active tab is read when the tile arrives, since it may have changed after the
             // load began. The tile shows if its own group has the same game tag as the active
             // one; with no active tab it stays hidden until UpdateRecipes runs with one.
             const GameModels::IBM_UiGroup* active =
                 tabs.Get() != nullptr ? GroupOf(tabs.Get()->ActiveTab().Value()) : nullptr;
             lot->GetSceneObject().SetActive(active != nullptr && owner->ViewData().gametag() ==
                                                                      active->ViewData().gametag());
             lots.push_back(lot);
             RelayoutLots();
           }},
          parent);
    }
  }
}

// Filters by recipe id, not by position, because lots is in arrival order. Tiles still loading are
// not in the list and set their own visibility on arrival.
void UI_RecipesScreen::UpdateRecipes() {
  const GameModels::IBM_UiGroup* active =
      tabs.Get() != nullptr ? GroupOf(tabs.Get()->ActiveTab().Value()) : nullptr;
  for (UI_RecipeLot* lot : lots) {
    const auto* entry = lot->EntryRecipeModel();
    lot->GetSceneObject().SetActive(active != nullptr && entry != nullptr &&
                                    active->ContainsEntry(entry->RecipeModel().RecipeTypeId()));
  }
  RelayoutLots();
}

void UI_RecipesScreen::RelayoutLots() {
  // The grid places the cards its tab shows; a card loaded or shown after
  // its last layout would keep the place a new object starts at.
  if (Engine::RectTransform* grid = container.Get())
    Engine::LayoutRebuilder::MarkLayoutForRebuild(*grid);
}

// The window is chosen by the recipe's state at the time of the call, and it is mounted before it
// is shown so that it does not appear with the former recipe. If the window for that state is not
// set, nothing opens; the other one is not used in its place.
void UI_RecipesScreen::ShowDetails(GameModels::BM_Recipe& recipe) {
  if (recipe.IsOpenedNow()) {
    if (UI_RecipeDetailsWidget* window = recipeDetails.Get()) {
      window->MountData(recipe);
      window->ShowWidget(true);
    }
  } else if (UI_UnknownRecipeDetailsWidget* window = unkownRecipeWindow.Get()) {
    window->MountData(recipe);
    window->ShowWidget(true);
  }
}

// Both windows are hidden whichever was open, so the next showing does not start with old details.
void UI_RecipesScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  if (UI_UnknownRecipeDetailsWidget* window = unkownRecipeWindow.Get())
    window->ShowWidget(false);
  if (UI_RecipeDetailsWidget* window = recipeDetails.Get())
    window->ShowWidget(false);
}

void UI_RecipesScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  // The tiles show this preparation's model: a tile still loading lands
  // nowhere, the made ones go (a pooled one back to its pool).
  lotCallbacks.Clear();
  // The callbacks are cleared before this loop, so no late tile can join lots while it is being
  // emptied. An empty lots also lets the next first tab create tiles again.
  for (UI_RecipeLot* lot : lots)
    BaseUtils::Destroy(&lot->GetSceneObject());
  lots.clear();
  model = nullptr;
}

}  // namespace CoreGame
