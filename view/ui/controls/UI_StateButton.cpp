/*
 * Chooses a button's state from its enabled and custom flags and applies that state's label, style
 * and animation. UpdateBtn chooses, ChangeState records the state and applies the look, and the
 * label goes through ApplyStateLabel, which remembers what it composed. That record lets an
 * unchanged label be skipped and tells the button's own text from one written by its owner. Click
 * listeners are kept per state number beside the general click event.
 */
#include "view/ui/controls/UI_StateButton.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/TextLabel.h"
#include "shell/localization/LocalizationEvents.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimData.h"

namespace CoreGame {

namespace {

// Stands in for the colour of a graphic the button does not have.
const glm::vec4 cWhite{1.0f};

glm::vec4 ColorOf(const Engine::Graphic* graphic) {
  return graphic != nullptr ? graphic->Color() : cWhite;
}

}  // namespace

UI_StateButton::~UI_StateButton() {
  MarkDestroyed();
  if (changeStateAnim)
    changeStateAnim->Remove(false);
}

void UI_StateButton::DescribeViewState(Engine::FieldVisitor& visitor,
                                       const char* styleNameKey,
                                       const char* textKeyKey,
                                       ButtonViewState& state) {
  visitor.Field(styleNameKey, state.styleName);
  visitor.Field(textKeyKey, state.textKey);
}

void UI_StateButton::Describe(Engine::FieldVisitor& visitor) {
  UI_Button::Describe(visitor);
  DescribeViewState(visitor, "normalState.styleName", "normalState.textKey", normalState);
  DescribeViewState(visitor, "customState.styleName", "customState.textKey", customState);
  DescribeViewState(visitor, "disabledState.styleName", "disabledState.textKey", disabledState);
}

void UI_StateButton::OnConstructed() {
  UI_Button::OnConstructed();
  // Reads the graphics' colours before InitialPrepare applies the first state, so the default
  // style holds the button's own colours and not those of a state style.
  InitDefaultStyle();
}

void UI_StateButton::InitialPrepare() {
  UI_Button::InitialPrepare();
  // Created before UpdateBtn, because the first state change already plays it; the check keeps an
  // existing animation when preparation runs again.
  if (changeStateAnimData && !changeStateAnim)
    changeStateAnim = changeStateAnimData->CreateAnim(AnimTarget(), false);
  UpdateBtn();
  // A button outlives a reload in another language; the state's label follows.
  Kelvra::Game::LanguageTextsChangedEvent().AddListener(
      WeakCallbacks(), {this, [this] { FollowLanguage(); }}, false);
}

void UI_StateButton::FollowLanguage() {
  Engine::TextLabel* shown = Label();
  // Only a label the state composed: a text its owner wrote stays the owner's.
  if (currentViewState == nullptr || shown == nullptr || !shownLabel ||
      shown->Text() != shownLabel->text)
    return;
  ApplyStateLabel(currentViewState->textKey);
}

void UI_StateButton::ClearBeforeDespawn() {
  UI_Button::ClearBeforeDespawn();
  if (changeStateAnim) {
    changeStateAnim->Remove(false);
    changeStateAnim.reset();
  }
  statesClickEvents.clear();
  // The next evaluation applies the look again.
  buttonState.SetValue(-1);
}

void UI_StateButton::InitDefaultStyle() {
  // A named normal style wins, and the graphics' colours are then not read.
  if (!normalState.styleName.empty()) {
    defaultStyle = UI_StylesStorage::GetButtonsStyle(normalState.styleName);
    return;
  }
  defaultStyle = UI_Style::CreateStyle(ColorOf(background.Get()), ColorOf(content.Get()),
                                       ColorOf(frame.Get()), ColorOf(label.Get()));
}

const UI_Style& UI_StateButton::DefaultStyle() {
  if (!defaultStyle)
    InitDefaultStyle();
  return *defaultStyle;
}

void UI_StateButton::EnableCustomState(bool enableCustomState) {
  isCustomStateEnabled = enableCustomState;
  UpdateBtn();
}

void UI_StateButton::AddListener_OnClick(int state,
                                         WeakCallbacksStorage& callbacksStorage,
                                         Callback<UI_Button*> callback) {
  std::unique_ptr<StateEvent>& slot = statesClickEvents[state];
  if (!slot)
    slot = std::make_unique<StateEvent>();
  // The delegate is kept with its storage's address: RemoveListener_OnClick is given only the
  // storage and must find every delegate added through it for that state.
  slot->added.emplace_back(&callbacksStorage,
                           slot->event.AddListener(callbacksStorage, std::move(callback)));
}

void UI_StateButton::RemoveListener_OnClick(int state, WeakCallbacksStorage& callbacksStorage) {
  auto it = statesClickEvents.find(state);
  if (it == statesClickEvents.end())
    return;
  std::erase_if(it->second->added, [&](auto& entry) {
    if (entry.first != &callbacksStorage)
      return false;
    it->second->event.RemoveListener(entry.second);
    entry.second.Dispose();
    return true;
  });
}

void UI_StateButton::InvokeClickEvents() {
  UI_Button::InvokeClickEvents();
  // The state is looked up after the base class has raised its events, and a state nobody listens
  // to has no entry.
  auto it = statesClickEvents.find(CurrentState());
  if (it != statesClickEvents.end())
    it->second->event.Invoke(this);
}

// Disabled outranks custom. With the custom flag set, a disabled button gets state 2; once it is
// enabled, the next update gives 1, as the flag was kept.
void UI_StateButton::UpdateBtn() {
  if (!IsEnabled().Value())
    ChangeState(static_cast<int>(eStateButtonViewState::Disabled), disabledState);
  else if (isCustomStateEnabled)
    ChangeState(static_cast<int>(eStateButtonViewState::Custom), customState);
  else
    ChangeState(static_cast<int>(eStateButtonViewState::Normal), normalState);
}

void UI_StateButton::ChangeState(int state, const ButtonViewState& viewState) {
  buttonState.SetValue(state);
  // Recorded even when the look is not applied again, because FollowLanguage and MountViewData
  // read the current keys through it. It is a kept pointer, so the view state passed in must live
  // as long as the button uses it.
  currentViewState = &viewState;
  if (!buttonState.IsChanged())
    return;
  ApplyStateLabel(viewState.textKey);
  SetStateStyleImpl(viewState.styleName);
  if (changeStateAnim)
    changeStateAnim->Play();
}

void UI_StateButton::ApplyStateLabel(const std::string& textKey) {
  Engine::TextLabel* shown = Label();
  const std::string& language = Kelvra::Game::LocalizationManager::CurrentLanguageCode();
  // Comparing the text itself catches a label rewritten from outside: key and language still
  // match, but the state's text has to be composed again.
  if (shown != nullptr && shownLabel && shownLabel->key == textKey &&
      shownLabel->language == language && shown->Text() == shownLabel->text &&
      LabelInputsUnchanged())
    return;
  ChangeLabelTextImpl(textKey, true);
  if (shown == nullptr) {
    shownLabel.reset();
    return;
  }
  RecordLabelInputs();
  if (!shownLabel)
    shownLabel.emplace();
  shownLabel->key = textKey;
  shownLabel->language = language;
  // Read back from the label, so later comparisons are against what it really holds.
  shownLabel->text = shown->Text();
}

void UI_StateButton::SetStateStyleImpl(const std::string& styleName) {
  if (styleName.empty()) {
    // A copy, since SetStyle takes a non-const pointer and the cached default must stay as
    // captured.
    UI_Style style = DefaultStyle();
    SetStyle(&style);
    return;
  }
  UI_Style style = UI_StylesStorage::GetButtonsStyle(styleName);
  SetStyle(&style);
}

// A state absent from the message keeps its present style and key.
void UI_StateButton::MountViewData(const client_view_data::ViewData_Button& viewData) {
  if (viewData.has_normalstate())
    normalState.MountStateData(viewData.normalstate().stylename(),
                               viewData.normalstate().textname());
  if (viewData.has_customstate())
    customState.MountStateData(viewData.customstate().stylename(),
                               viewData.customstate().textname());
  if (viewData.has_disabledstate())
    disabledState.MountStateData(viewData.disabledstate().stylename(),
                                 viewData.disabledstate().textname());
  // The text below is set without being recorded, so the old record is dropped and the next
  // applied state composes its label again.
  ForgetShownLabel();
  // Applied directly and not through ChangeState, which skips the look when the state number is
  // unchanged. Before any state has been chosen, the empty style name selects the default style.
  ChangeLabelTextImpl(currentViewState != nullptr ? currentViewState->textKey : std::string(),
                      true);
  SetStateStyleImpl(currentViewState != nullptr ? currentViewState->styleName : std::string());
}

}  // namespace CoreGame
