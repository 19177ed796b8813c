/*
 * Fills the window of an opened recipe from a BM_Recipe. The window's MountData sets the name and
 * profit texts, hands one ingredient id to each row, and only then lays the window out, because
 * its size depends on those texts and on which rows are active. A row picks its frame sprite and
 * its style from the special flag, and SetStyle turns the style into colours. The close click is
 * wired once in InitialPrepare, and the rect used by the layout step is cached in OnConstructed.
 */
#include "view/ui/cooking/UI_RecipeDetailsWidget.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/state/BM_Recipe.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

// The function-local static fetches the logger on the first call and keeps it for the later ones.
ILog& RecipeDetailsWidgetLog() {
  static const auto log = LogManager::GetLogger("UI_RecipeDetailsWidget");
  return *log;
}

}  // namespace

void UI_RecipeIngredient::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("background", background);
  visitor.Field("icon", icon);
  visitor.Field("ingredientName", ingredientName);
}

void UI_RecipeIngredient::MountData(const std::string& tokenTypeId, bool isSpecial) {
  if (tokenTypeId.empty())
    return;
  if (Engine::Image* frame = background.Get())
    frame->SetSpriteName((isSpecial ? UI_CommonIconsStorage::GetIngridientFrame_Special()
                                    : UI_CommonIconsStorage::GetIngridientFrame_Common())
                             .Path());
  // The sprites and the text are set in this method, while the colours and the icon's material
  // come through SetStyle. The cast is there because the storage hands out a const style and
  // SetStyle takes a mutable pointer; the override below only reads from it.
  SetStyle(const_cast<UI_Style*>(isSpecial
                                     ? UI_StylesStorage::GetPreparedTokenItemStyle_Real_Special()
                                     : UI_StylesStorage::GetPreparedTokenItemStyle_Real_Common()));
  const client_view_data::ViewData_Token& view =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(tokenTypeId);
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  if (Engine::TextLabel* name = ingredientName.Get())
    name->SetText(LocalizationManager::GetText(view.textname()));
}

// The base class gets the style even when it is null. A null style leaves the colours and the
// material as they are; the material goes to the icon alone, not to the frame or the name.
void UI_RecipeIngredient::SetStyle(UI_Style* style) {
  UI_Behaviour::SetStyle(style);
  if (style == nullptr)
    return;
  if (Engine::Image* frame = background.Get())
    frame->SetColor(style->BackgroundColor());
  if (Engine::Image* image = icon.Get()) {
    image->SetColor(style->ContentColor());
    image->SetMaterial(style->MainMaterial());
  }
  if (Engine::TextLabel* name = ingredientName.Get())
    name->SetColor(style->TextColor());
}

void UI_RecipeDetailsWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("windowFitter", windowFitter);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("recipeName", recipeName);
  visitor.Field("profitLabel", profitLabel);
  visitor.Field("ingredients", ingredients);
}

void UI_RecipeDetailsWidget::OnConstructed() {
  UI_Widget::OnConstructed();
  // While this pointer is null, MountData skips the immediate layout rebuild.
  rectTransform = GetSceneObject().GetRectTransform();
}

void UI_RecipeDetailsWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  Engine::Button* button = closeBtn.Get();
  // The flag keeps a repeated InitialPrepare from adding a second listener. It is set only once a
  // button is found, so a call without one leaves the wiring open for a later call.
  if (button == nullptr || clickWired)
    return;
  clickWired = true;
  // The listener holds the window weakly, so a click that comes after the window is gone does
  // nothing.
  button->OnClick().AddListener([self = WeakRef<UI_RecipeDetailsWidget>(this)] {
    if (UI_RecipeDetailsWidget* window = self.Target())
      window->ShowWidget(false);
  });
}

void UI_RecipeDetailsWidget::MountData(const GameModels::BM_Recipe& model) {
  if (Engine::TextLabel* name = recipeName.Get())
    name->SetText(LocalizationManager::GetText(model.ResultTokenViewData().textname()));
  if (Engine::TextLabel* profit = profitLabel.Get())
    profit->SetText(GetProfitString(model));
  const std::vector<std::string>& sorted = model.SortedIngridients();
  // The loop runs over the rows, not the ingredients, so sorted is read only below its size. With
  // 5 rows and 3 ingredients, rows 0 to 2 are filled and shown and rows 3 and 4 are hidden.
  for (size_t i = 0; i < ingredients.items.size(); ++i) {
    UI_RecipeIngredient* row = ingredients[i];
    if (row == nullptr)
      continue;
    if (i < sorted.size()) {
      row->MountData(sorted[i], GameModels::BM_Recipe::IsSpecialIngridient(sorted[i]));
      row->GetSceneObject().SetActive(true);
    } else {
      row->GetSceneObject().SetActive(false);
    }
  }
  // The layout is rebuilt at once, not marked for later, so that the fitter that follows works
  // with the sizes of the texts and rows just set.
  if (rectTransform != nullptr)
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform);
  if (UI_CustomContentFitter* fitter = windowFitter.Get())
    fitter->UpdateSize();
}

// Joins the rewards into one line: two tokens with counts 10 and 5 give symbol, space, 10, space,
// symbol, space, 5. The separator is added only when text already holds something, so a skipped
// first token leaves no leading space. With no usable token the result is an empty string.
std::string UI_RecipeDetailsWidget::GetProfitString(const GameModels::BM_Recipe& model) {
  std::string text;
  for (const auto& token : model.RewardList().RewardsTokens()) {
    if (token == nullptr)
      continue;
    const std::string& symbol = token->TokenData().textsymbol();
    if (symbol.empty()) {
      RecipeDetailsWidgetLog().Warn("Token '" + token->ItemTypeId() + "' symbol is null!");
      continue;
    }
    if (!text.empty())
      text += " ";
    text += LocalizationManager::GetSmile(symbol, false) + " " + token->GetUiCount();
  }
  return text;
}

}  // namespace CoreGame
