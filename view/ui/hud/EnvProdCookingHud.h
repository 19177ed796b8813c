#pragma once
// EnvProdCookingHud: the cooking HUD over an appliance: its slot HUDs, the
// free-slot counter with the add-slot button (slot-count mode), the charges
// counter with the cooldown bar and its paid skip (charges mode).
//
// - Modes: charges while the configured CooldownTime is not 0; slot-count
//   when not charges and the slot counts can change (MaxCookingSlotCount
//   differs from DefaultCookingSlotCount, or the default is above 1).
// - MountModel(model, fallback): an appliance with no opened slot and no
//   cooldown disables the HUD for good. Otherwise the occupied slots (those
//   already occupied at once) bind the first free slot HUD to their dish,
//   released slots free theirs; slot count, charges and cooldown follow
//   the model; the HUD is enabled.
// - Shown while the hand test holds (the hand is open and its recipe, if
//   any and opened, uses the appliance's token), a slot is occupied, or the
//   cooldown runs; hidden otherwise. Once nothing of these holds it hides
//   itself autohideDelaySeconds (server time) after it was shown.
// - The hand is followed through its change event (shown or hidden, fixed
//   recipe, slots): when the hand test changes, the refreshes run. Nothing
//   looks at the hand each frame.
// - The main button: during a cooldown it reveals the skip button for
//   skipButtonStayTime; otherwise it calls the fallback.
// - TryAddSlots: the "cooking_hud_max_slots_text_notification" toast when
//   every configured slot is bought; otherwise the OpenCookingSlot popup,
//   mounted with the appliance before it shows (a popup frame that takes no
//   appliance is not shown).
// Main thread only.
#include <optional>
#include <string_view>
#include <vector>

#include "config_game/config_env_objects.pb.h"

#include "core/events/WeakDelegate.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/EnvProdCookingItemHud.h"
#include "view/ui/hud/UI_HandStateWatch.h"
#include "view/world/ui/IUI_EnvObjProdHUD.h"

namespace config_game {
class EnvObjDetails_Prod;
}

namespace CoreGame {

class EnvProdCookingHud : public UI_Widget {
 public:
  static constexpr std::string_view cMaxSlotsText = "cooking_hud_max_slots_text_notification";
  static constexpr float cGlowSeconds = 2.0f;

  EnvProdCookingHud();
  ~EnvProdCookingHud() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_EnvObject_Prod& model,
                  std::optional<WeakDelegateArgs0> buttonClickFallback);
  void ShowCookingItems(const IUI_EnvObjProdHUD::CookingItemMatch& match);
  void TryAddSlots();
  bool ChargesUiActive() const;
  bool SlotsCountUiActive() const;
  bool IsHandActiveAndRequiresProd() const;
  void OnButtonClick();

  GameModels::BM_EnvObject_Prod* CurrentModel() const { return currentModel.Target(); }
  UI_Button* AddSlotsButton() const { return addSlotsButton.Get(); }
  UI_BuyStateButton* SkipCooldownButton() const { return skipCooldownButton.Get(); }
  UI_Widget* FreeSlotsWidget() const { return freeSlotsWidget.Get(); }
  IWeakEventArgs1<bool>& OnSkipCooldownResponse() { return onSkipCooldownResponse; }
  const TimeStamp& AutoHideTimeStamp() const { return *autoHideTimeStamp; }

  Engine::Ref<Engine::Image> tokenIcn;
  Engine::Ref<UI_Button> fallbackButton;
  float autohideDelaySeconds = 5.0f;
  Engine::Ref<Engine::SceneObject> slotsView;
  Engine::RefList<EnvProdCookingItemHud> slots;
  Engine::Ref<Engine::TextLabel> freeSlotsLabel;
  Engine::Ref<Engine::Image> freeSlotsBackground;
  glm::vec4 freeSlotsBackgroundDefaultColor{1.0f};
  glm::vec4 freeSlotsBackgroundDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  Engine::Ref<UI_Button> addSlotsButton;
  Engine::Ref<Engine::TextLabel> chargesLabel;
  Engine::Ref<Engine::Image> chargesBackground;
  glm::vec4 chargesBackgroundDefaultColor{1.0f};
  glm::vec4 chargesBackgroundDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  Engine::Ref<UI_ProgressView> cooldownProgress;
  Engine::Ref<UI_BuyStateButton> skipCooldownButton;
  float skipButtonStayTime = 2.0f;
  Engine::Ref<UI_Widget> freeSlotsWidget;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  void SetView();
  void UpdateView();
  void UpdateAutohide();
  void RefreshChargesCountView();
  void RefreshSlotsCountView();
  void RefreshSlotsView();
  void OnCookingSlotsOccupied(uint32_t slotIndex);
  void OnCookingSlotsReleased(uint32_t slotIndex);
  void OnCooldownRunning(bool running);
  void AfterSlotsChange();
  void OnHandChanged();
  bool IsCooldownRunning() const;
  size_t OccupiedCount() const;
  const config_game::EnvObjDetails_Prod* ModelStaticData() const;

  WeakRef<GameModels::BM_EnvObject_Prod> currentModel;
  std::optional<WeakDelegateArgs0> clickFallback;
  std::unique_ptr<TimeStamp> autoHideTimeStamp;
  WeakEventArgs1<bool> onSkipCooldownResponse;
  WeakCallbacksStorage cooldownCallbacks;
  bool lastHandState = false;
  mutable UI_HandStateWatch handWatch;
};

}  // namespace CoreGame
