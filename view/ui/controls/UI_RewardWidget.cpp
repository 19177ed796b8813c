/*
 * Shows a reward list in a fixed row of element widgets. The list widget pairs rewards with
 * elements by position, fills and shows those it needs, and clears and hides the rest. Each
 * element shares ownership of its reward, writes icon, count and name from it, and uses it again
 * when a tap asks for a text tip. Styles are passed down to the elements and applied at once,
 * without being stored.
 */
#include "view/ui/controls/UI_RewardWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/commerce/BM_Reward.h"
#include "model/commerce/BM_RewardChest.h"
#include "model/commerce/BM_RewardList.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_Style.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

void UI_RewardElementWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("label", label);
  visitor.Field("icon", icon);
  visitor.Field("elementName", elementName);
  visitor.Field("button", button);
  visitor.Field("animations", animations);
}

void UI_RewardElementWidget::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  if (UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler* h) { OnButtonClick(h); }});
}

void UI_RewardElementWidget::OnButtonClick(IUI_TapHandler* handler) {
  (void)handler;
  // The tap subscription lasts longer than a single reward, so an element without one has to
  // ignore taps.
  if (model == nullptr)
    return;
  // The tip appears at the icon if there is one, otherwise at the element's own position.
  const glm::vec3 at =
      icon.Get() != nullptr ? icon.Get()->GetTransform().Position() : GetTransform().Position();
  if (IUI_Notifications* notifications = IUI_Notifications::Instance())
    notifications->ShowTextTipNotification(LocalizationManager::GetText(model->TextName()), at,
                                           false, false);
}

// Image, label and name are each optional. With null only the model is replaced: picture and texts
// stay as they were, and taps do nothing.
void UI_RewardElementWidget::UpdateContent(std::shared_ptr<GameModels::BM_Reward> reward) {
  model = std::move(reward);
  if (model == nullptr)
    return;
  if (Engine::Image* i = icon.Get())
    i->SetSpriteName(UI_CommonIconsStorage::GetSprite(model->IconsData().small_icon()).Path());
  if (Engine::TextLabel* l = label.Get()) {
    // A chest shows what it is, never how many.
    const bool isChest = dynamic_cast<const GameModels::BM_RewardChest*>(model.get()) != nullptr;
    // Set both ways on each update because elements are reused: a slot that last held a chest
    // needs its count label switched on again.
    l->GetSceneObject().SetActive(!isChest);
    if (!isChest)
      l->SetText(model->GetUiCount());
  }
  if (Engine::TextLabel* n = elementName.Get())
    n->SetText(LocalizationManager::GetText(model->TextName()));
}

// Mirrors StopAnimsAndHide: the object is activated before its animations start and stays active
// until they have been stopped.
void UI_RewardElementWidget::PlayAnimsAndShow() {
  GetSceneObject().SetActive(true);
  for (const auto& a : animations.items)
    if (UI_Animation* anim = a.Get())
      anim->Play();
}

void UI_RewardElementWidget::StopAnimsAndHide() {
  for (const auto& a : animations.items)
    if (UI_Animation* anim = a.Get())
      anim->Stop();
  GetSceneObject().SetActive(false);
}

void UI_RewardElementWidget::SetStyle(UI_Style* style) {
  // Null means no change, so the present colours and material stay.
  if (style == nullptr)
    return;
  if (Engine::TextLabel* l = label.Get())
    l->SetColor(style->TextColor());
  if (Engine::TextLabel* n = elementName.Get())
    n->SetColor(style->TextColor());
  if (Engine::Image* i = icon.Get())
    i->SetMaterial(style->MainMaterial());
}

void UI_RewardWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("rewardElements", rewardElements);
}

void UI_RewardWidget::MountModel(const GameModels::BM_RewardList& rewardList) {
  // An empty list hides the whole widget. The vector overload differs: given an empty vector it
  // hides the elements but leaves the widget active.
  if (rewardList.IsEmpty()) {
    Clear();
    return;
  }
  MountModel(rewardList.RewardsAll());
}

void UI_RewardWidget::MountModel(
    const std::vector<std::shared_ptr<GameModels::BM_Reward>>& rewards) {
  const size_t count = rewardElements.items.size();
  size_t index = 0;
  for (const auto& reward : rewards) {
    // With four elements and six rewards the first four are shown and the last two dropped.
    if (index >= count)
      break;
    if (UI_RewardElementWidget* e = rewardElements[index]) {
      e->UpdateContent(reward);
      e->PlayAnimsAndShow();
    }
    // Advances even when the slot's reference is empty, so rewards and slots stay paired by
    // position.
    ++index;
  }
  // Continues where the rewards ended: with two rewards and four elements it clears slots 2 and 3,
  // which may still show an earlier list.
  for (; index < count; ++index)
    if (UI_RewardElementWidget* e = rewardElements[index]) {
      e->Clear();
      e->StopAnimsAndHide();
    }
  GetSceneObject().SetActive(true);
}

// Hides the widget as well as its elements; the next mount with rewards activates it again.
void UI_RewardWidget::Clear() {
  for (const auto& item : rewardElements.items)
    if (UI_RewardElementWidget* e = item.Get()) {
      e->Clear();
      e->StopAnimsAndHide();
    }
  GetSceneObject().SetActive(false);
}

void UI_RewardWidget::SetStyle(UI_Style* style) {
  // Reaches hidden elements too, so one that a later mount shows already has the style.
  for (const auto& item : rewardElements.items)
    if (UI_RewardElementWidget* e = item.Get())
      e->SetStyle(style);
}

}  // namespace CoreGame
