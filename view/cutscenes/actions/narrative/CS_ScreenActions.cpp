/*
 * Implements the cutscene actions that read the current screen or show a screen, a widget, a shop
 * item or a tip, and registers them together with the conversation actions. An entry starts its UI
 * operation and leaves callbacks tied to WeakCallbacks() to report the outcome. For screens and
 * widgets a configured showedUpEvent is sent in place of finishing, while the tip actions finish
 * at once and report the closing later. A missing widget or frame ends the entry with
 * NullReferenceException.
 */
#include "view/cutscenes/actions/narrative/CS_ScreenActions.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "engine/fsm/Registry.h"
#include "view/cutscenes/actions/CS_UiAccess.h"
#include "view/cutscenes/actions/narrative/CS_ConversationActions.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/widgets/UI_TipsWidget_Frame.h"

namespace CoreGame {

namespace {

using CutsceneUi::Ui;

// The cast gives null both for a missing widget and for one of another type, so callers get a
// usable frame or an exception.
Client::View::UI::Widgets::Frames::UI_TipsWidget_Frame& Tips() {
  auto* tips = dynamic_cast<Client::View::UI::Widgets::Frames::UI_TipsWidget_Frame*>(
      Ui().GetScreenWidget(eWidgetType::Tips));
  if (tips == nullptr)
    throw NullReferenceException("The tips widget frame");
  return *tips;
}

// Shared by both tip actions; the message is tested first, so it is the one reported when both are
// missing.
std::optional<std::string> MessageAndCharacterCheck(const Engine::Fsm::StringParam& message,
                                                    const Engine::Fsm::StringParam& character) {
  if (CS_Action::IsNullOrNone(message))
    return std::string("'messageTextId' is null or empty.");
  if (CS_Action::IsNullOrNone(character))
    return std::string("'characterId' is null or empty.");
  return std::nullopt;
}

// Names that outlive the registry's tables: the enum names as the screens
// and widgets spell them.
template <class E, size_t N>
Engine::EnumNames Table() {
  // A deque does not move its elements on push_back, so references to earlier names stay valid
  // while the table grows; a vector of strings would not keep that rule.
  static std::deque<std::string> names;
  static std::vector<Engine::EnumName> table;
  // The statics exist once per enum and count, so the table is built on the first call and reused
  // later.
  if (table.empty())
    for (size_t i = 0; i < N; ++i) {
      // Relies on the enum values running from 0 to N - 1 without gaps: with N = 3 the entries get
      // the values 0, 1 and 2.
      names.push_back(ToString(static_cast<E>(i)));
      table.push_back({names.back(), static_cast<int32_t>(i)});
    }
  return table;
}

}  // namespace

// ---- current screen ----

std::optional<std::string> CS_UiGetActiveScreen::Validate() const {
  if (IsNone(resultObject))
    return std::string("'resultObject' is none.");
  return std::nullopt;
}

void CS_UiGetActiveScreen::OnEnterImpl() {
  UI_Manager& ui = Ui();
  // Used both directly and from the listener, hence the fresh look at the manager: it may be gone
  // by the time a change arrives.
  const auto take = [this] {
    if (!UI_Manager::IsAlive())
      return;
    if (UI_Screen* screen = UI_Manager::Instance().CurrentScreenPtr()) {
      resultObject.Set(&screen->GetSceneObject());
      // A change that arrives after the action has finished still updates resultObject, but must
      // not finish it again.
      if (!IsFinished())
        Finish();
    }
  };
  // The listener covers the case where no screen is current yet; a screen that is already current
  // is picked up by the direct call below.
  if (IUI_Manager::CurrentScreenProperty* current = ui.CurrentScreen())
    current->ChangeEvent().AddListener(WeakCallbacks(), [take](auto*) { take(); });
  take();
}

// ---- show a screen or a widget ----

void CS_UiShowScreen::OnEnterImpl() {
  // The parameter is read on every entry, so the same action can show another screen when its
  // value has changed.
  NextScreentType = screenType.As<eScreenType>();
  CS_UiShowScreenBase<UI_Screen>::OnEnterImpl();
}

void CS_UiShowScreen::OnScreenOpened(UI_Screen& screen) {
  (void)screen;
  // Either the event or the finish ends the showing, not both; with an event set, the action does
  // not finish itself here.
  if (showedUpEvent.empty())
    FinishImpl();
  else
    SendEvent(showedUpEvent);
}

void CS_UiShowCharacterCardScreen::OnEnterImpl() {
  NextScreentType = eScreenType::CharacterCard;
  CS_UiShowScreenBase<UI_CharacterCardScreen_Frame>::OnEnterImpl();
}

void CS_UiShowCharacterCardScreen::OnScreenLoaded(UI_CharacterCardScreen_Frame& screen) {
  // The card gets its character at the loaded stage, ahead of the opened hook that looks for its
  // button.
  screen.MountData(characterId.Get());
}

void CS_UiShowCharacterCardScreen::OnScreenOpened(UI_CharacterCardScreen_Frame& screen) {
  UI_CharacterCardScreen* card = screen.Content().Value();
  // The click is optional: without an event name, loaded content or a button, no listener is added
  // and the rest goes on. It is hooked up before the branch below, since that may already move the
  // machine on.
  if (!clickEvent.empty() && card != nullptr && card->ScreenClickBtn() != nullptr)
    static_cast<::IUI_TapHandler&>(*card->ScreenClickBtn())
        .ClickEvent()
        .AddListener(WeakCallbacks(), [this](::IUI_TapHandler*) { SendEvent(clickEvent); });
  if (showedUpEvent.empty())
    FinishImpl();
  else
    SendEvent(showedUpEvent);
}

void CS_UiShowWidget::OnEnterImpl() {
  const auto type = screenType.As<eWidgetType>();
  UI_ScreenWidget* widget = Ui().GetScreenWidget(type);
  if (widget == nullptr)
    throw NullReferenceException("Screen widget " + ToString(type));
  // Read once and captured by value, so the listener compares with what was asked for on entry
  // even if the parameter changes meanwhile.
  const bool wanted = show.Get();
  widget->ShowWidget(wanted);
  widget->IsContentLoadedAndReady().InstantChangeEvent().AddListener(
      WeakCallbacks(), [this, wanted](UI_BaseWidget::IFlag* ready) {
        // One test serves both directions. When showing, a ready flag of false is skipped and true
        // completes; when hiding, true is skipped and false completes.
        if (ready->Value() != wanted || IsFinished())
          return;
        // Cleared first, so a later flip of the flag cannot send the event a second time.
        WeakCallbacks().Clear();
        if (showedUpEvent.empty())
          Finish();
        else
          SendEvent(showedUpEvent);
      });
}

// ---- shop ----

std::optional<std::string> CS_UiShop_ShowItem::Validate() const {
  if (IsNullOrNone(shopLotTypeId))
    return std::string("'shopLotTypeId' is null.");
  return std::nullopt;
}

void CS_UiShop_ShowItem::OnEnterImpl() {
  UI_Manager& ui = Ui();
  ui.ShowScreen(eScreenType::Shop);
  // The null test below covers both a missing frame and a frame that does not offer the shop
  // interface.
  auto* shop = dynamic_cast<IUI_ShopScreen_Frame*>(ui.GetScreenFrame(eScreenType::Shop));
  if (shop == nullptr)
    throw NullReferenceException("The shop screen frame");
  // The action waits for the shop to report the element as shown; the reported object is not used,
  // and the guard makes a repeated report harmless.
  shop->ShowElement(shopLotTypeId.Get(),
                    IUI_ShopScreen_Frame::ShowedCallback(WeakCallbacks(),
                                                         [this](Engine::SceneObject*) {
                                                           if (!IsFinished())
                                                             Finish();
                                                         }),
                    fixedOnTarget.Get(), true);
}

// ---- tips ----

std::optional<std::string> CS_UiShowTipsOK::Validate() const {
  return MessageAndCharacterCheck(messageTextId, characterId);
}

void CS_UiShowTipsOK::OnEnterImpl() {
  // An empty button id falls back to the common key: "" becomes "m_common_ok", while any other id
  // is passed on as it is.
  const std::string button = buttonTextId.Get().empty() ? "m_common_ok" : buttonTextId.Get();
  Tips().ShowMessage_Custom(messageTextId.Get(),
                            WeakDelegateArgs0(WeakCallbacks(),
                                              [this] {
                                                if (!tipsClosedEvent.empty())
                                                  SendEvent(tipsClosedEvent);
                                              }),
                            button, characterId.Get());
  // Does not wait for the tip to be closed; that is reported only through tipsClosedEvent, when
  // one is set.
  Finish();
}

std::optional<std::string> CS_UiShowTipsYesNo::Validate() const {
  return MessageAndCharacterCheck(messageTextId, characterId);
}

void CS_UiShowTipsYesNo::OnEnterImpl() {
  Tips().ShowMessage_Custom(messageTextId.Get(),
                            WeakDelegateArgs0(WeakCallbacks(),
                                              [this] {
                                                // Stored before the event is sent, so whatever the
                                                // event leads to can already read the answer. It is
                                                // stored even when no event is configured.
                                                resultOfClose.Set(true);
                                                if (!tipsClosedYesEvent.empty())
                                                  SendEvent(tipsClosedYesEvent);
                                              }),
                            WeakDelegateArgs0(WeakCallbacks(),
                                              [this] {
                                                resultOfClose.Set(false);
                                                if (!tipsClosedNoEvent.empty())
                                                  SendEvent(tipsClosedNoEvent);
                                              }),
                            yesTextId.Get(), noTextId.Get(), characterId.Get());
  // Runs without waiting for a choice, so resultOfClose is filled only once one of the delegates
  // above is called.
  Finish();
}

// ---- registration ----

void RegisterNarrativeActions(Engine::Fsm::Registry& registry) {
  // The tables cover the values from 0 up to the count, the same numbers that As<eScreenType>()
  // and As<eWidgetType>() turn back into enum values on entry.
  registry.RegisterEnum("eScreenType", Table<eScreenType, cScreenTypesCount>());
  registry.RegisterEnum("eWidgetType", Table<eWidgetType, cWidgetTypesCount>());
  // The keys are plain strings, independent of the class names: renaming a class leaves its key
  // alone, while changing a key makes the action unknown under the old one.
  registry.RegisterAction<CS_StartConversation>("Cutscenes.CS_StartConversation");
  registry.RegisterAction<CS_ChangeConversationScene>("Cutscenes.CS_ChangeConversationScene");
  registry.RegisterAction<CS_ChangeConversationLookPoint>(
      "Cutscenes.CS_ChangeConversationLookPoint");
  registry.RegisterAction<CS_ShowConversationMessage>("Cutscenes.CS_ShowConversationMessage");
  registry.RegisterAction<CS_ConversationCongratulationWindow>(
      "Cutscenes.CS_ConversationCongratulationWindow");
  registry.RegisterAction<CS_AddConversationCharacter>("Cutscenes.CS_AddConversationCharacter");
  registry.RegisterAction<CS_RemoveConversationCharacter>(
      "Cutscenes.CS_RemoveConversationCharacter");
  registry.RegisterAction<CS_UiGetActiveScreen>("Cutscenes.CS_UiGetActiveScreen");
  registry.RegisterAction<CS_UiShowScreen>("Cutscenes.CS_UiShowScreen");
  registry.RegisterAction<CS_UiShowWidget>("Cutscenes.CS_UiShowWidget");
  registry.RegisterAction<CS_UiShowCharacterCardScreen>("Cutscenes.CS_UiShowCharacterCardScreen");
  registry.RegisterAction<CS_UiShop_ShowItem>("Cutscenes.CS_UiShop_ShowItem");
  registry.RegisterAction<CS_UiShowTipsOK>("Cutscenes.CS_UiShowTipsOK");
  registry.RegisterAction<CS_UiShowTipsYesNo>("Cutscenes.CS_UiShowTipsYesNo");
}

}  // namespace CoreGame
