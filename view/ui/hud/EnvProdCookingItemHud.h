#pragma once
// EnvProdCookingItemHud: one cooking slot of an appliance's cooking HUD,
// free or bound to the dish cooking in it.
//
// - MountModel(dish): the dish's icon (its portion's token), skip button
//   hidden at once and bound to the dish's skip price and skip-cooking
//   operation; the view follows the dish's finish time.
// - The view: cooked: badge on, timer off, fill 1, skip button hidden, tag
//   "UI_CookingItemHud_Completed" (and not "_InProgress"); cooking: badge
//   off, the time left plus one second, fill by progress, tag
//   "UI_CookingItemHud_InProgress".
// - The main button: a cooked dish (or one without a skip price) points the
//   camera at the customer who ordered it; otherwise it reveals the skip
//   button for skipButtonStayTime. The skip button hides after its click.
// - Starting to hide frees the slot HUD (subscriptions cleared, no dish).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class EnvProdCookingItemHud : public UI_Widget {
 public:
  static constexpr std::string_view cTag = "UI_CookingItemHud";
  static constexpr std::string_view cInProgressSuffix = "_InProgress";
  static constexpr std::string_view cCompletedSuffix = "_Completed";

  ~EnvProdCookingItemHud() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_InvCookingItem& model);
  GameModels::BM_InvCookingItem* CurrentModel() const { return currentModel.Target(); }
  void SetCurrentModel(GameModels::BM_InvCookingItem* model) {
    currentModel = WeakRef<GameModels::BM_InvCookingItem>(model);
    shownSeconds.reset();
  }
  void RefreshView();
  void OnMainButtonClick();

  Engine::Ref<Engine::Image> tokenIcn;
  Engine::Ref<Engine::TextLabel> timerLabel;
  Engine::Ref<Engine::Image> completedBadge;
  Engine::Ref<Engine::Image> progressFill;
  Engine::Ref<UI_Button> mainButton;
  Engine::Ref<UI_BuyStateButton> skipButton;
  float skipButtonStayTime = 2.0f;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  void SetTag(bool completed);

  WeakRef<GameModels::BM_InvCookingItem> currentModel;
  WeakCallbacksStorage dynamicCallbacks;
  // The countdown runs every frame; its text is made again only when the
  // whole seconds it shows (or the language) change.
  std::optional<int64_t> shownSeconds;
  std::string shownLanguage;
  std::string timerText;
};

}  // namespace CoreGame
