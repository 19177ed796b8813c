#pragma once
// UI_HandItem: one view of the cook's hand's item row: a token in hand (a
// real item) or a placeholder for an ingredient of the hand's fixed recipe
// that is still missing.
//
// - MountData(index, token, recipeIngrIdx, isSpecial, isReal): shows the
//   token and registers "UI_Hand_Item_Full_" + token (real) or
//   "UI_Hand_Item_Empty_" + token (placeholder); ClearData hides the view
//   and unregisters its tags.
// - Availability: a real item is always available. A spice placeholder is
//   available while a spice storage is placed and some spice box holds the
//   spice; another placeholder while some placed appliance stores its
//   token. An unavailable placeholder registers "UI_Hand_Item_Locked_" +
//   token. Placing or removing an object and a spice box's change of
//   content recompute it.
// - Look: the frame sprite by real / available / unavailable and spice /
//   other; the icon is the token's small icon (its view data is required:
//   a token without one is a configuration error); the style is the real
//   (spice or common) or the desired one.
// - Tap: points the camera at the appliance (or spice storage) that
//   supplies the token, with a glow; a spice nothing supplies switches to
//   the main screen and shows the missing-spices tip for the hand's
//   spices to buy, another ingredient nothing supplies the missing-topping
//   tip for the token, both spoken by "Cook".
// - Show effect: a view that was not real and becomes real loads the
//   hand's ingredient effect (visual-effects data `Hand`) on the visual
//   effects canvas over itself; the effect scales up (out-back) over
//   showEffectDuration while the view's icon and frame fade out over
//   showEffectDuration x showEffectFadeFactor; at its end the view takes
//   its real look and the effect goes. ClearShowEffect ends it at once
//   (the hand calls it when it starts hiding; clearing the view does too).
// A mount that leaves the view as it was (same token, kind and index)
// re-registers nothing and allocates nothing. Main thread only.
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_Style;
class UI_Element;

class UI_HandItem : public UI_Widget {
 public:
  static constexpr const char* cTagFull = "UI_Hand_Item_Full_";
  static constexpr const char* cTagEmpty = "UI_Hand_Item_Empty_";
  static constexpr const char* cTagLocked = "UI_Hand_Item_Locked_";

  ~UI_HandItem() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(int index,
                 const std::string& tokenTypeId,
                 int recipeIngrIdx,
                 bool isSpecial,
                 bool isReal);
  void ClearData();
  void UpdateAvailability();
  void UpdateVisual();
  void UpdateShell();
  void UpdateItem();
  void OnItemClick();
  void CreateShowEffect();
  void ClearShowEffect();
  bool HasShowEffect() const { return showLoader.has_value() || showSequence; }
  Engine::SceneObject* ShowEffectObject() const { return showEffect; }
  void SetStyle(UI_Style* style) override;

  const std::optional<std::string>& TokenTypeId() const { return tokenTypeId; }
  bool IsReal() const { return isReal; }
  bool IsSpecial() const { return isSpecial; }
  bool IsAvailable() const { return isAvailable; }
  int Index() const { return index; }
  int RecipeIngrIdx() const { return recipeIngrIdx; }
  const std::string& CurrentAvailableTagId() const { return currentAvailableTagId; }
  const std::string& CurrentLockTagId() const { return currentLockTagId; }

  Engine::Ref<UI_Button> button;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> frame;
  float showEffectDuration = 0.3f;
  float showEffectFadeFactor = 0.4f;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void SetTag(std::string& current, const char* prefix, bool on);

  std::optional<std::string> tokenTypeId;
  bool isReal = false;
  bool isSpecial = false;
  bool isAvailable = false;
  int index = -1;
  int recipeIngrIdx = -1;
  std::string currentAvailableTagId;
  std::string currentLockTagId;
  void OnShowEffectLoaded(UI_Element* effect);

  WeakCallbacksStorage availabilityCallbacks;
  WeakCallbacksStorage effectCallbacks;
  CoreGameImpl::ResourceManager::Handle<UI_Element> showLoader;
  Engine::TweenRef<Engine::Sequence> showSequence;
  Engine::SceneObject* showEffect = nullptr;
};

}  // namespace CoreGame
