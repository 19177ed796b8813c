#pragma once
// UI_Button: the tappable button of the UI: a widget over the toolkit's
// button with an enable flag, a click animation and sound, weak click
// events, a caption and a style.
//
// Click (from the toolkit button or OnTap): ignored while disabled or while
// any button holds the UI manager's click latch. With a click animation the
// button takes the latch, plays it (a tap while it plays is ignored) and at
// its end frees the latch, raises the click events and runs OnClicked; the
// sound plays at the tap. Without one the events and OnClicked run at once
// and the latch is not taken. The latch is also freed when the button is
// disabled as a component or despawned mid-click (EnableBtn(false) alone
// does not free it).
//
// The click event is the tap handler's; it is also raised on the world
// view's face (IUI_Button) at the same moment. EnableOverrideClickState
// withdraws every listener of both (a tutorial takes the clicks over) and
// stops OnClicked; DisableOverrideClickState puts them back and drops the
// ones added meanwhile.
//
// IsEnabled is false until the button is prepared; the preparation applies
// enableAtStart, which every EnableBtn overwrites, so a pooled button comes
// back as it was last set. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_view_data/view_data_ui_settings.pb.h"

#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/world/services/V_AudioEventStorage.h"
#include "view/world/ui/IUI_Button.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace CoreGame {

class VA_Anim;
class VA_AnimData;

namespace detail {
// The two faces name their click events alike; these give each its own
// name underneath.
class UI_ButtonTapFace : public UI_TapHandlerBase {
 public:
  IWeakEventArgs1<IUI_TapHandler*>& ClickEvent() final { return clickEvent; }
  IWeakEventArgs1<IUI_TapHandler*>& TapClickEvent() { return clickEvent; }
};
class UI_ButtonWorldFace : public IUI_Button {
 public:
  IWeakEventArgs1<IUI_Button*>& ClickEvent() final { return WorldClickEvent(); }
  virtual IWeakEventArgs1<IUI_Button*>& WorldClickEvent() = 0;
};
}  // namespace detail

class UI_Button : public UI_Widget,
                  public detail::UI_ButtonTapFace,
                  public detail::UI_ButtonWorldFace {
 public:
  using ClickEventT = WeakEventArgs1<IUI_TapHandler*>;

  UI_Button();
  ~UI_Button() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override { OnClickImpl(); }
  void PlayTapEffects() override;
  Engine::Component* TapComponent() override { return this; }
  // IUI_Button
  IWeakEventArgs1<IUI_Button*>& WorldClickEvent() override { return worldClickEvent; }

  virtual bool ClickEventEnabled() const { return true; }
  virtual void MountViewData(const client_view_data::ViewData_Button& viewData);

  void EnableBtn(bool enable);
  IEventedProperty<UI_Button, bool>& IsEnabled() { return isEnabled; }
  Engine::TextLabel* Label() const { return label.Get(); }
  void ChangeLabelText(const std::string& textKey) { ChangeLabelTextImpl(textKey, true); }
  void ChangeLabelTextLocalized(const std::string& localizedText) {
    ChangeLabelTextImpl(localizedText, false);
  }
  void SetStyle(UI_Style* style) override;
  void EnableOverrideClickState();
  void DisableOverrideClickState();
  bool IsClickStateOverridden() const { return overriddenClickDelegates.has_value(); }
  // The click animation, once prepared (null without data).
  VA_Anim* ClickAnim() const { return clickAnim.get(); }

  // ---- editor settings ----
  bool enableAtStart = true;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> content;
  Engine::Ref<Engine::Image> frame;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::TextLabel> label;
  std::shared_ptr<VA_AnimData> clickAnimData;
  eAudioEventType clickAudioType = eAudioEventType::ButtonClick;
  bool isSignalClickEventType = false;

 protected:
  virtual void UpdateBtn() {}
  virtual void OnClicked() {}
  virtual void InvokeClickEvents();
  virtual void ChangeLabelTextImpl(const std::string& textKeyOrLocalizedText, bool useLocalization);
  // The label's plain text setter (no composition).
  void SetLabelText(const std::string& text);

  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  void OnDisable() override;

 private:
  struct OverriddenDelegates {
    std::vector<WeakDelegateArgs1<IUI_TapHandler*>> tap;
    std::vector<WeakDelegateArgs1<IUI_Button*>> world;
  };

  void OnClickImpl();
  void FreeLatchIfHeld();
  void DetachToolkitClick();

  WeakEventArgs1<IUI_Button*> worldClickEvent;
  EventedProperty<UI_Button, bool> isEnabled{false, this};
  std::shared_ptr<VA_Anim> clickAnim;
  std::optional<OverriddenDelegates> overriddenClickDelegates;
  // The toolkit button's click subscription (0: none).
  Engine::UiEvent<>::Handle toolkitClick = 0;
};

}  // namespace CoreGame
