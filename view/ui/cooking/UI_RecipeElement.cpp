/*
 * Shows a recipe as a small icon with an optional special mark, and runs a set of animations while
 * it is shown. MountData stores the dish's name key in tipTextName, and the tap handler wired in
 * InitialPrepare reads it at the moment of the tap, so a new mount changes the tip without wiring
 * again.
 */
#include "view/ui/cooking/UI_RecipeElement.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Recipe.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_TextTip.h"

namespace CoreGame {

UI_RecipeElement::~UI_RecipeElement() {
  MarkDestroyed();
}

void UI_RecipeElement::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("specialView", specialView);
  visitor.Field("tipButton", tipButton);
  visitor.Field("animations", animations);
}

void UI_RecipeElement::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  UI_Button* button = tipButton.Get();
  if (button == nullptr)
    return;
  static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
      WeakCallbacks(),
      {this, [this](IUI_TapHandler*) { ShowTextTipOver(tipButton.Get(), tipTextName); }});
}

void UI_RecipeElement::MountData(const GameModels::BM_Recipe& recipe) {
  const client_view_data::ViewData_Token& view = recipe.ResultTokenViewData();
  tipTextName = view.textname();
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  if (Engine::SceneObject* special = specialView.Get())
    special->SetActive(recipe.IsSpecial());
}

void UI_RecipeElement::PlayAnimsAndShow() {
  // The object is active before the first Play, and StopAnimsAndHide stops the animations before
  // it deactivates the object, so both calls reach them while the element is active.
  GetSceneObject().SetActive(true);
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Play();
}

void UI_RecipeElement::StopAnimsAndHide() {
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Stop();
  GetSceneObject().SetActive(false);
}

}  // namespace CoreGame
