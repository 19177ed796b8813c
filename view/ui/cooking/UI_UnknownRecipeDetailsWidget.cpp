/*
 * Shows a closed recipe by its name and number of ingredients and offers to go and discover it.
 * MountData keeps the recipe weakly, the discover click passes it to the hand widget and opens the
 * Ovenry screen, and OnStartHiding forgets it, so MountData has to run before each showing.
 */
#include "view/ui/cooking/UI_UnknownRecipeDetailsWidget.h"

#include <string>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Recipe.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_UnknownRecipeDetailsWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("discoverBtn", discoverBtn);
  visitor.Field("recipeName", recipeName);
  visitor.Field("ingredientsCount", ingredientsCount);
}

void UI_UnknownRecipeDetailsWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // One flag covers both buttons, so a repeated preparation adds no second listener to either.
  if (clicksWired)
    return;
  clicksWired = true;
  // The toolkit's events have no single removal: one listener each for the
  // window's life, inert once it is gone.
  if (Engine::Button* button = closeBtn.Get())
    button->OnClick().AddListener([self = WeakRef<UI_UnknownRecipeDetailsWidget>(this)] {
      if (UI_UnknownRecipeDetailsWidget* window = self.Target())
        window->ShowWidget(false);
    });
  if (Engine::Button* button = discoverBtn.Get())
    button->OnClick().AddListener([self = WeakRef<UI_UnknownRecipeDetailsWidget>(this)] {
      if (UI_UnknownRecipeDetailsWidget* window = self.Target())
        window->TryDiscoverRecipe();
    });
}

void UI_UnknownRecipeDetailsWidget::MountData(GameModels::BM_Recipe& value) {
  using Kelvra::Game::LocalizationManager;
  model = WeakRef<GameModels::BM_Recipe>(&value);
  if (Engine::TextLabel* name = recipeName.Get())
    name->SetText(LocalizationManager::GetText(value.ResultTokenViewData().textname()));
  // Only the number is given away, not the ingredients: a recipe with 4 puts 4 into the
  // label_count text as its first argument.
  if (Engine::TextLabel* count = ingredientsCount.Get())
    count->SetText(CompositeFormatter::Format(LocalizationManager::GetText("label_count"),
                                              {std::to_string(value.SortedIngridients().size())}));
}

void UI_UnknownRecipeDetailsWidget::TryDiscoverRecipe() {
  GameModels::BM_Recipe* recipe = model.Target();
  IUI_Manager* ui = IUI_Manager::Instance();
  if (recipe != nullptr && ui != nullptr) {
    // The recipe is handed over before the screen is shown. If the Hand frame is missing or of
    // another type the cast gives null, and the screen still opens without the recipe being set.
    if (auto* hand = dynamic_cast<UI_HandWidget*>(ui->GetWidgetFrame(eWidgetType::Hand)))
      hand->SetRecipeToHand(*recipe);
    ui->ShowScreen(eScreenType::Ovenry);
  }
  // Runs on both paths, so the window closes even when the recipe is gone or there is no UI
  // manager.
  ShowWidget(false);
}

void UI_UnknownRecipeDetailsWidget::OnStartHiding(bool isInstant) {
  UI_Widget::OnStartHiding(isInstant);
  model = nullptr;
}

}  // namespace CoreGame
