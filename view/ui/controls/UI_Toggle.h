#pragma once
// UI_Toggle: the on/off switch of the UI, a widget over the toolkit's
// button with an enable flag, a click animation and sound, a sliding handle
// and objects shown exactly while it is on.
//
// Click (from the toolkit button or OnTap): ignored while disabled;
// otherwise Toggled flips at once. With a click animation the click and
// toggle events and OnClicked wait for its end (a tap while it plays flips
// the flag again and raises nothing, so the events at the end report the
// flag as it is then); without one they run at once. The sound plays at
// every accepted tap. Unlike UI_Button the toggle never takes the UI
// manager's click latch.
//
// EnableBtn(enable, toggled) sets the look without raising anything; every
// preparation starts off (EnableBtn(enableAtStart, false)), and an owner
// showing a stored setting passes it through EnableBtn. Override of click
// listeners as UI_Button's. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_view_data/view_data_ui_settings.pb.h"

#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/IUI_ToggleHandler.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/world/services/V_AudioEventStorage.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace CoreGame {

class VA_Anim;
class VA_AnimData;

class UI_Toggle : public UI_Widget, public UI_TapHandlerBase, public IUI_ToggleHandler {
 public:
  UI_Toggle();
  ~UI_Toggle() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override { OnClickImpl(); }
  // IUI_ToggleHandler
  IWeakEventArgs2<IUI_ToggleHandler*, bool>& ToggleEvent() override { return toggleEvent; }

  virtual bool ClickEventEnabled() const { return true; }
  virtual void MountViewData(const client_view_data::ViewData_Button& viewData);

  void EnableBtn(bool enable, bool toggled);
  bool Toggled() const { return toggled; }
  IEventedProperty<UI_Toggle, bool>& IsEnabled() { return isEnabled; }
  Engine::TextLabel* Label() const { return label.Get(); }
  void ChangeLabelText(const std::string& textKey) { ChangeLabelTextImpl(textKey); }
  void EnableOverrideClickState();
  void DisableOverrideClickState();
  bool IsClickStateOverridden() const { return overriddenClickDelegates.has_value(); }

  // ---- editor settings ----
  bool enableAtStart = true;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::RectTransform> toggleHandler;
  Engine::RefList<Engine::SceneObject> toggleObjects;
  float handlerOffset = 23.0f;
  Engine::Ref<Engine::TextLabel> label;
  std::shared_ptr<VA_AnimData> clickAnimData;
  eAudioEventType clickAudioType = eAudioEventType::ButtonClick;

 protected:
  virtual void UpdateBtn();
  virtual void OnClicked() { UpdateBtn(); }
  virtual void InvokeClickEvents();
  virtual void ChangeLabelTextImpl(const std::string& textKey);

  void InitialPrepare() override;
  void ClearBeforeDestroy() override;

 private:
  void OnClickImpl();
  void DetachToolkitClick();

  WeakEventArgs2<IUI_ToggleHandler*, bool> toggleEvent;
  EventedProperty<UI_Toggle, bool> isEnabled{false, this};
  bool toggled = false;
  std::shared_ptr<VA_Anim> clickAnim;
  std::optional<std::vector<WeakDelegateArgs1<IUI_TapHandler*>>> overriddenClickDelegates;
  // The toolkit button's click subscription (0: none).
  Engine::UiEvent<>::Handle toolkitClick = 0;
};

}  // namespace CoreGame
