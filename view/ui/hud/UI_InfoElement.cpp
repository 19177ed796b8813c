/*
 * Shows and hides a bubble, letting optional clips decide when the hide really happens. Parts are
 * looked up once and kept as references that are checked at each use. Show and Hide go through
 * PlayAnimation, which either plays a clip or stores its name for OnEnable; a hide that started a
 * clip is finished by OnHideAnimationCompleted.
 */
#include "view/ui/hud/UI_InfoElement.h"

#include "engine/animation/Animation.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"

namespace CoreGame {

namespace {
constexpr std::string_view cHideCompletedOperation = "OnHideAnimationCompleted";
}  // namespace

void UI_InfoElement::Describe(Engine::FieldVisitor& visitor) {
  UI_AttachedHUD::Describe(visitor);
  visitor.Field("showAnimation", showAnimation);
  visitor.Field("hideAnimation", hideAnimation);
}

void UI_InfoElement::OnConstructed() {
  FindParts();
  // The hide clip's end event calls this by name. A pooled element is
  // constructed at every hand-out; it registers once.
  if (!HasNamedOperation(cHideCompletedOperation))
    RegisterNamedOperation(std::string(cHideCompletedOperation),
                           [this](const std::string&) { OnHideAnimationCompleted(); });
  UI_AttachedHUD::OnConstructed();
}

Engine::SceneObject* UI_InfoElement::FindPart(std::string_view name) const {
  const auto* accessor = GetSceneObject().GetComponent<V_EntityComponentAccessor>();
  return accessor == nullptr ? nullptr : accessor->TryFindEntity(name);
}

void UI_InfoElement::FindParts() {
  if (partsFound)
    return;
  // Set before the accessor is checked, so an object without one is not searched again at later
  // constructions.
  partsFound = true;
  const auto* accessor = GetSceneObject().GetComponent<V_EntityComponentAccessor>();
  if (accessor == nullptr)
    return;
  backImage = accessor->TryFindComponent<Engine::Image>(cBackgroundPart);
  iconImage = accessor->TryFindComponent<Engine::Image>(cIconPart);
  textLabel = accessor->TryFindComponent<Engine::TextLabel>(cTextPart);
  animationController = accessor->TryFindComponent<Engine::Animation>(cAnimationPart);
}

// The clip starts only after the base accepted the show, so calling Show on a visible bubble does
// not restart it.
bool UI_InfoElement::Show(bool isInstant) {
  if (!UI_AttachedHUD::Show(isInstant))
    return false;
  if (!showAnimation.empty()) {
    animationNamePlayOnEnable.clear();
    PlayAnimation(showAnimation);
  }
  return true;
}

void UI_InfoElement::Hide(bool isInstant) {
  // Drops a show clip still waiting for the object to be enabled; otherwise it could play after
  // the bubble was hidden.
  animationNamePlayOnEnable.clear();
  // The order of the tests matters: an instant hide or an empty clip name never reaches
  // PlayAnimation. If the clip is accepted, the base Hide is left to the clip's end event.
  if (isInstant || hideAnimation.empty() || !PlayAnimation(hideAnimation))
    UI_AttachedHUD::Hide(isInstant);
}

void UI_InfoElement::OnHideAnimationCompleted() {
  // Calls the base directly, because this class's Hide would start the hide clip again and never
  // finish.
  UI_AttachedHUD::Hide(false);
}

// Returns true when the clip is playing or has been stored for later, false when there is no
// animation or it refuses the clip. Hide relies on this: a stored hide clip counts as accepted, so
// the base Hide waits for it.
bool UI_InfoElement::PlayAnimation(const std::string& name) {
  if (!GetSceneObject().ActiveInHierarchy()) {
    animationNamePlayOnEnable = name;
    return true;
  }
  Engine::Animation* animation = animationController.Get();
  return animation != nullptr && animation->Play(name);
}

void UI_InfoElement::StopAnimation() {
  if (Engine::Animation* animation = animationController.Get())
    animation->Stop();
}

void UI_InfoElement::SetBackgroundSprite(const Engine::AssetRef& sprite) {
  if (Engine::Image* image = backImage.Get())
    image->SetSpriteName(sprite.Path());
}

void UI_InfoElement::SetIconSprite(const Engine::AssetRef& sprite, bool useCenter) {
  Engine::Image* icon = iconImage.Get();
  if (icon == nullptr)
    return;
  if (!sprite.IsSet()) {
    // Returning here leaves the old sprite name in place; setting the same sprite later only
    // reactivates the icon.
    icon->GetSceneObject().SetActive(false);
    return;
  }
  icon->GetSceneObject().SetActive(true);
  // The same icon shown again (a customer's every message) copies nothing.
  if (icon->SpriteName().Path() != sprite.Path())
    icon->SetSpriteName(sprite.Path());
  // Our sprites carry no pivot of their own: both pivot on their centre,
  // so the background's anchor point is the icon's centre.
  if (useCenter && backImage.Get() != nullptr)
    if (Engine::RectTransform* rect = icon->GetSceneObject().GetRectTransform())
      rect->SetPivot({0.5f, 0.5f});
}

void UI_InfoElement::SetRawText(const std::string& value) {
  Engine::TextLabel* label = textLabel.Get();
  if (label == nullptr)
    return;
  if (value.empty()) {
    label->GetSceneObject().SetActive(false);
    return;
  }
  label->GetSceneObject().SetActive(true);
  label->SetText(value);
}

void UI_InfoElement::OnEnable() {
  UI_AttachedHUD::OnEnable();
  if (animationNamePlayOnEnable.empty())
    return;
  // The name is taken out and the field emptied before playing, so the clip runs for one enable
  // only. The explicit clear is needed because a moved-from string has no guaranteed content.
  const std::string pending = std::move(animationNamePlayOnEnable);
  animationNamePlayOnEnable.clear();
  if (Engine::Animation* animation = animationController.Get())
    animation->Play(pending);
}

}  // namespace CoreGame
