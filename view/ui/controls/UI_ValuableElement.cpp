/*
 * Shows the icon and amount of one mounted inventory element and restyles itself when that amount
 * changes. MountModel drops the previous mount through Clear, draws once and then listens; each
 * change runs UpdateView before onViewChanged, so listeners of that event find the new look in
 * place. The model is a plain pointer that is not owned here, so it must stay alive until the next
 * mount or Clear.
 */
#include "view/ui/controls/UI_ValuableElement.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "model/inventory/BM_ValuableElement.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

void UI_ValuableElement::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("background", background);
  visitor.Field("countLabel", countLabel);
  visitor.Field("button", button);
  visitor.Field("activeStyleName", activeStyleName);
  visitor.Field("inactiveStyleName", inactiveStyleName);
}

void UI_ValuableElement::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  // This listener hangs on the widget's own callbacks and not on modelCallbacks, so a change of
  // model leaves it in place; OnButtonClick looks at the model at the time of the tap.
  if (UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { OnButtonClick(); }});
}

void UI_ValuableElement::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  Clear();
}

void UI_ValuableElement::OnButtonClick() {
  if (model == nullptr || model->ViewDataToken() == nullptr)
    return;
  UI_Button* b = button.Get();
  const glm::vec3 at = b != nullptr ? b->GetTransform().Position() : GetTransform().Position();
  if (IUI_Notifications* notifications = IUI_Notifications::Instance())
    notifications->ShowTextTipNotification(
        Kelvra::Game::LocalizationManager::GetText(model->ViewDataToken()->textname()), at, false,
        false);
}

void UI_ValuableElement::MountModel(GameModels::BM_ValuableElement* newModel) {
  // Runs before the null test, so mounting null empties the element. It also keeps changes of the
  // old model from redrawing the new one.
  Clear();
  if (newModel == nullptr)
    return;
  model = newModel;
  UpdateView();
  // The amount as it is now was drawn above; only later changes redraw.
  model->Amount().ChangeEvent().AddListener(
      modelCallbacks,
      {this,
       [this](GameModels::BM_ValuableElement::IAmount::EventArg) {
         UpdateView();
         onViewChanged.Invoke();
       }},
      false);
}

void UI_ValuableElement::Clear() {
  modelCallbacks.Clear();
  model = nullptr;
  ApplyStyle(inactiveStyleName);
}

int32_t UI_ValuableElement::Count() const {
  return model != nullptr ? model->Amount().Value() : 0;
}

void UI_ValuableElement::UpdateView() {
  if (model == nullptr)
    return;
  if (Engine::Image* i = icon.Get())
    if (const auto* view = model->ViewDataToken())
      i->SetSpriteName(UI_CommonIconsStorage::GetSprite(view->iconsdata().small_icon()).Path());
  if (Engine::TextLabel* l = countLabel.Get())
    l->SetText(model->GetUiCount(false));
  // An amount of 0 gives the inactive style, 1 the active one. The raw amount decides, not the
  // text GetUiCount makes for the label.
  ApplyStyle(model->Amount().Value() < 1 ? inactiveStyleName : activeStyleName);
}

void UI_ValuableElement::ApplyStyle(const std::string& name) {
  // The style lives only for this call; SetStyle reads its colours and material at once and keeps
  // no pointer to it.
  UI_Style style = UI_StylesStorage::GetStyle(name);
  SetStyle(&style);
}

void UI_ValuableElement::SetStyle(UI_Style* style) {
  if (style == nullptr)
    return;
  if (Engine::Image* i = icon.Get()) {
    i->SetColor(style->ContentColor());
    i->SetMaterial(style->MainMaterial());
  }
  if (Engine::Image* bg = background.Get())
    bg->SetColor(style->BackgroundColor());
  if (Engine::TextLabel* l = countLabel.Get())
    l->SetColor(style->TextColor());
}

}  // namespace CoreGame
