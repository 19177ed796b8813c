#pragma once
// UI_StateButton: a button with states (Normal, Custom, Disabled; the
// request buttons add NotReady and NotEnoughMoney), each with a view state
// (a buttons style name and a label text key).
//
// UpdateBtn picks the state (disabled, else custom when asked, else
// normal) and ChangeState applies it: the look (label, style, change-state
// animation) is applied only while the state property holds a change its
// deferred event has not raised yet, so a state set again after that frame
// only records its view state, while Custom and back to Normal within one
// frame shows Normal again. A look applied again keeps the label when its
// text key, the language and every input a descendant composes into it are
// those of the text it shows (descendants say when an input changes), since
// composing it again gives that text. An empty style name is the default style (the
// normal state's named style, else one built from the button's own colours).
// The general click event fires only in Normal (descendants widen it); the
// per-state click event of the current state fires on every accepted click.
// A change of the language's texts composes the label again while it shows
// what the state composed. Despawn empties the per-state events and resets
// the state to -1. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Style.h"

namespace CoreGame {

enum class eStateButtonViewState : int32_t { Normal = 0, Custom = 1, Disabled = 2 };

class UI_StateButton : public UI_Button {
 public:
  struct ButtonViewState {
    std::string styleName;
    std::string textKey;
    void MountStateData(std::string styleName_, std::string textName) {
      styleName = std::move(styleName_);
      textKey = std::move(textName);
    }
  };

  ~UI_StateButton() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  const ButtonViewState& NormalState() const { return normalState; }
  const ButtonViewState& CustomState() const { return customState; }
  const ButtonViewState& DisabledState() const { return disabledState; }
  int CurrentState() const { return buttonState.Value(); }
  IEventedProperty<UI_StateButton, int>& ButtonState() { return buttonState; }
  bool IsCustomStateEnabled() const { return isCustomStateEnabled; }
  const UI_Style& DefaultStyle();

  bool ClickEventEnabled() const override {
    return CurrentState() == static_cast<int>(eStateButtonViewState::Normal);
  }
  void MountViewData(const client_view_data::ViewData_Button& viewData) override;

  void EnableCustomState(bool enableCustomState);
  void AddListener_OnClick(int state,
                           WeakCallbacksStorage& callbacksStorage,
                           Callback<UI_Button*> callback);
  void RemoveListener_OnClick(int state, WeakCallbacksStorage& callbacksStorage);

  // ---- editor settings ----
  ButtonViewState normalState;
  ButtonViewState customState;
  ButtonViewState disabledState;
  std::shared_ptr<VA_AnimData> changeStateAnimData;

 protected:
  void UpdateBtn() override;
  void InvokeClickEvents() override;
  void ChangeState(int state, const ButtonViewState& viewState);
  void SetStateStyleImpl(const std::string& styleName);
  // An input of the label changed: the next applied state composes it again.
  void ForgetShownLabel() { shownLabel.reset(); }
  // Sets the label from the text key unless it shows what that would compose.
  void ApplyStateLabel(const std::string& textKey);
  // The inputs a descendant composes into the label besides the key and the
  // language: whether they are those recorded, and recording them.
  virtual bool LabelInputsUnchanged() const { return true; }
  virtual void RecordLabelInputs() {}
  // Keys are literals: the visitor keeps the names it is given.
  static void DescribeViewState(Engine::FieldVisitor& visitor,
                                const char* styleNameKey,
                                const char* textKeyKey,
                                ButtonViewState& state);

  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

  const ButtonViewState* currentViewState = nullptr;

 private:
  struct StateEvent {
    WeakEventArgs1<UI_Button*> event;
    std::vector<std::pair<const WeakCallbacksStorage*, WeakDelegateArgs1<UI_Button*>>> added;
  };

  // The label a state change composed: its key, language and text.
  struct ShownLabel {
    std::string key;
    std::string language;
    std::string text;
  };

  void InitDefaultStyle();
  void FollowLanguage();

  EventedProperty<UI_StateButton, int> buttonState{-1, this};
  bool isCustomStateEnabled = false;
  std::map<int, std::unique_ptr<StateEvent>> statesClickEvents;
  std::optional<UI_Style> defaultStyle;
  std::shared_ptr<VA_Anim> changeStateAnim;
  std::optional<ShownLabel> shownLabel;
};

}  // namespace CoreGame
