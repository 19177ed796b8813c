/*
 * Shows simple-token requirements on a fixed set of elements. The row looks each name up in the
 * player's inventory and hands the token to the element at the same index. The element keeps a
 * plain pointer to it and listens to its set flag, so a later change swaps number and check mark
 * without the row taking part. Clearing an element drops pointer and listener together.
 */
#include "view/ui/controls/UI_SimpleTokensRequirementsWidget.h"

#include "core/helpers/StandardContainersExtension.h"
#include "core/text/TextValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

void UI_SimpleTokenRequirementsElementWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("numberLabel", numberLabel);
  visitor.Field("checkMarkImage", checkMarkImage);
  visitor.Field("button", button);
}

void UI_SimpleTokenRequirementsElementWidget::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  // Registered under the element's own callbacks, not modelCallbacks, so the tap listener survives
  // ClearModel and serves whichever token is mounted at the time.
  if (UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { OnButtonClick(); }});
}

void UI_SimpleTokenRequirementsElementWidget::OnButtonClick() {
  if (model == nullptr)
    return;
  UI_Button* b = button.Get();
  const glm::vec3 at = b != nullptr ? b->GetTransform().Position() : GetTransform().Position();
  if (IUI_Notifications* notifications = IUI_Notifications::Instance())
    notifications->ShowTextTipNotification(model->GetNotHaveReasonLocalizedText(), at, false,
                                           false);
}

void UI_SimpleTokenRequirementsElementWidget::MountModel(GameModels::BM_SimpleToken& token) {
  // Drops the former token's listener first; otherwise a reused element would still be called for
  // changes of a token it no longer shows.
  ClearModel();
  model = &token;
  if (Engine::Image* i = icon.Get())
    i->SetSpriteName(
        UI_CommonIconsStorage::GetSprite(token.GetIconSpriteName().value_or("")).Path());
  // The number is written only at mounting; UpdateView changes visibility, not text.
  if (Engine::TextLabel* n = numberLabel.Get())
    n->SetText(TextValue(token.GetNumValue(true)).ToString());
  token.IsSet().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](CoreGame::IEventedProperty<GameModels::BM_SimpleToken, bool>*) {
                         UpdateView();
                       }});
  // The listener reports later changes only, so the flag's present value is drawn here.
  UpdateView();
}

void UI_SimpleTokenRequirementsElementWidget::ClearModel() {
  if (model == nullptr)
    return;
  modelCallbacks.Clear();
  model = nullptr;
}

void UI_SimpleTokenRequirementsElementWidget::UpdateView() {
  if (model == nullptr)
    return;
  const bool isSet = model->IsSet().Value();
  if (Engine::TextLabel* n = numberLabel.Get())
    n->GetSceneObject().SetActive(!isSet);
  if (Engine::Image* c = checkMarkImage.Get())
    c->GetSceneObject().SetActive(isSet);
}

void UI_SimpleTokensRequirementsWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("elements", elements);
}

void UI_SimpleTokensRequirementsWidget::ClearModel() {
  for (const auto& item : elements.items)
    if (UI_SimpleTokenRequirementsElementWidget* e = item.Get())
      e->ClearModel();
  GetSceneObject().SetActive(false);
}

void UI_SimpleTokensRequirementsWidget::MountModel(const std::vector<std::string>& simpleTokens) {
  // Clearing comes before the empty check, so an empty list leaves the row hidden.
  ClearModel();
  if (simpleTokens.empty())
    return;
  const auto& owned =
      GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens().SimpleTokens();
  const size_t count = elements.items.size();
  // The shorter of the two lists ends the loop: five names on three elements mount the first
  // three.
  for (size_t index = 0; index < simpleTokens.size() && index < count; ++index) {
    const auto& token = StandardContainersExtension::Find(owned, simpleTokens[index]);
    if (UI_SimpleTokenRequirementsElementWidget* e = elements[index])
      if (token != nullptr)
        e->MountModel(*token);
  }
  GetSceneObject().SetActive(true);
}

}  // namespace CoreGame
