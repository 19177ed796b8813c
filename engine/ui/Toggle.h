#pragma once
// Toggle and ToggleGroup.
//
// A click (or submit) flips isOn while interactable; onValueChanged gets the
// new value on every real change (SetIsOnWithoutNotify changes silently).
// The graphic (the check mark) shows while on (render alpha 1, else 0).
// In a group at most one toggle is on: turning one on turns the others off;
// without allowSwitchOff the one that is on can't be turned off by a click
// or by SetIsOn(false).
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  ~Toggle() override;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* g);
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

  // Selectable's, then isOn, group, graphic
  void Describe(FieldVisitor& visitor) override;

 protected:
  void Awake() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowCheck();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  UiEvent<bool> onValueChanged_;
};

class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);

  // allowSwitchOff
  void Describe(FieldVisitor& visitor) override;

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void NotifyOn(Toggle& t, bool notify);

  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace Engine
