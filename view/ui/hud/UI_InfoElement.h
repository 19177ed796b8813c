#pragma once
// UI_InfoElement: a bubble over the world: a background image, an icon
// image, a text and a legacy animation, found once at construction by the
// part names "background", "icon", "text" and "animation" through the
// object's named-part accessor (V_EntityComponentAccessor). Every part is
// optional; an operation on a missing one does nothing.
//
// - Show plays showAnimation after a real show (false when already
//   visible). Hide without a hide clip (or instant, or the clip cannot
//   play) hides at once; otherwise the clip plays and its end event calls
//   OnHideAnimationCompleted, which hides.
// - PlayAnimation while the object is inactive in the hierarchy remembers
//   the clip (only the last one counts) and plays it once enabled.
// - SetIconSprite with an unset sprite deactivates the icon; useCenter
//   lays the icon's pivot on the background's anchor (our sprites pivot on
//   their centre, so that is the centre).
// - SetText / SetRawText: an empty text deactivates the text object.
// - CompleteEvent: raised by the concrete bubbles when their purpose is
//   over and by the message bubble when a message closes.
// Main thread only.
#include <string>
#include <string_view>

#include "core/events/WeakEvent.h"
#include "engine/animation/Animation.h"
#include "engine/assets/AssetRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/hud/UI_AttachedHUD.h"

namespace CoreGame {

class UI_InfoElement : public UI_AttachedHUD {
 public:
  static constexpr std::string_view cBackgroundPart = "background";
  static constexpr std::string_view cIconPart = "icon";
  static constexpr std::string_view cTextPart = "text";
  static constexpr std::string_view cAnimationPart = "animation";

  void Describe(Engine::FieldVisitor& visitor) override;

  bool Show(bool isInstant) override;
  void Hide(bool isInstant) override;
  bool PlayAnimation(const std::string& name);
  void StopAnimation();
  void SetBackgroundSprite(const Engine::AssetRef& sprite);
  void SetIconSprite(const Engine::AssetRef& sprite, bool useCenter);
  void SetRawText(const std::string& value);
  void SetText(const std::string& value) { SetRawText(value); }
  // The hide clip's end event.
  void OnHideAnimationCompleted();

  IWeakEventArgs1<UI_InfoElement*>& CompleteEvent() { return completeEvent; }

  Engine::Image* IconImage() const { return iconImage.Get(); }
  Engine::Image* BackImage() const { return backImage.Get(); }
  Engine::TextLabel* Text() const { return textLabel.Get(); }
  Engine::Animation* AnimationController() const { return animationController.Get(); }
  const std::string& PendingAnimation() const { return animationNamePlayOnEnable; }

  std::string showAnimation;
  std::string hideAnimation;

 protected:
  void OnConstructed() override;
  void OnEnable() override;
  void RaiseComplete() { completeEvent.Invoke(this); }
  // A named part of this element's object, or null.
  Engine::SceneObject* FindPart(std::string_view name) const;

 private:
  void FindParts();

  Engine::Ref<Engine::Image> iconImage;
  Engine::Ref<Engine::Image> backImage;
  Engine::Ref<Engine::TextLabel> textLabel;
  Engine::Ref<Engine::Animation> animationController;
  std::string animationNamePlayOnEnable;
  bool partsFound = false;
  WeakEventArgs1<UI_InfoElement*> completeEvent;
};

}  // namespace CoreGame
