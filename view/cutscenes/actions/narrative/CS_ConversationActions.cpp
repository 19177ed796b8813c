/*
 * Drives the conversation screen from cutscene states. The start action opens the screen through
 * the shared show-screen base; the later ones fetch the already open content with
 * CurrentConversation, hand it their data and wait for the screen to answer. Waiting is done with
 * listeners or delegates tied to WeakCallbacks(), which the listeners clear before they finish or
 * send an event, so one entry reacts to one answer only.
 */
#include "view/cutscenes/actions/narrative/CS_ConversationActions.h"

#include <optional>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "view/cutscenes/conversations/ConversationSceneSwitch.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

namespace {

std::optional<std::string> SceneIdCheck(const UI_ConversationSceneInfo& info) {
  if (info.SceneId.empty())
    return std::string(ViewRules::EmptyConversationSceneIdText);
  return std::nullopt;
}

}  // namespace

// A dead manager, no conversation frame as the current screen and a frame without content all
// leave the pointer null, so one test below covers the three cases with the same exception.
UI_ConversationScreen& CurrentConversation(const Engine::Fsm::Action& action) {
  UI_ConversationScreen* content = nullptr;
  if (UI_Manager::IsAlive())
    if (auto* frame = UI_Manager::Instance().GetCurrentScreen<UI_ConversationScreen_Frame>(
            eScreenType::Conversation))
      content = frame->Content().Value();
  if (content == nullptr)
    throw NullReferenceException("The conversation screen is not the current screen (state '" +
                                 action.StateName() + "', action " +
                                 std::string(action.TypeName()) + ")");
  return *content;
}

// ---- start ----

std::optional<std::string> CS_StartConversation::Validate() const {
  return SceneIdCheck(sceneInfo);
}

void CS_StartConversation::OnEnterImpl() {
  // Chosen ahead of the base entry, which is what opens the screen.
  NextScreentType = eScreenType::Conversation;
  CS_UiShowScreenBase<UI_ConversationScreen_Frame>::OnEnterImpl();
}

// The scene is handed over at the loaded stage, before OnScreenOpened compares the screen's scene
// id with it.
void CS_StartConversation::OnScreenLoaded(UI_ConversationScreen_Frame& screen) {
  screen.MountData(sceneInfo);
}

void CS_StartConversation::OnScreenOpened(UI_ConversationScreen_Frame& screen) {
  UI_ConversationScreen* content = screen.Content().Value();
  if (content == nullptr)
    return;
  // An open screen is not enough: the action ends only when the configured scene is the current
  // one. If it is in place already there is no change to wait for.
  if (content->CurrentSceneId().Value() == sceneInfo.SceneId) {
    WeakCallbacks().Clear();
    FinishImpl();
    return;
  }
  // The screen may pass through other scenes first; their ids are ignored and the listener stays.
  // With SceneId "b", a change to "a" is skipped and the change to "b" finishes.
  content->CurrentSceneId().InstantChangeEvent().AddListener(
      WeakCallbacks(), [this](IEventedProperty<Engine::Object, std::string>* id) {
        if (id->Value() != sceneInfo.SceneId)
          return;
        WeakCallbacks().Clear();
        FinishImpl();
      });
}

// ---- scene and look point ----

std::optional<std::string> CS_ChangeConversationScene::Validate() const {
  return SceneIdCheck(sceneInfo);
}

void CS_ChangeConversationScene::OnEnterImpl() {
  UI_ConversationScreen& screen = CurrentConversation(*this);
  // Subscribed before ChangeScene is called, so a change that happens inside that call is not
  // missed.
  screen.CurrentSceneId().InstantChangeEvent().AddListener(
      WeakCallbacks(), [this](IEventedProperty<Engine::Object, std::string>* id) {
        if (id->Value() != sceneInfo.SceneId)
          return;
        WeakCallbacks().Clear();
        Finish();
      });
  screen.ChangeScene(sceneInfo);
}

void CS_ChangeConversationLookPoint::OnEnterImpl() {
  UI_ConversationScreen& screen = CurrentConversation(*this);
  // Without waiting, the screen gets no completion callback and the action ends in the same entry;
  // otherwise only the delegate passed below finishes it.
  if (!wait.Get()) {
    screen.ChangeLookPoint(lookPointIndex.Get(), std::nullopt);
    Finish();
    return;
  }
  screen.ChangeLookPoint(lookPointIndex.Get(),
                         WeakDelegateArgs0(WeakCallbacks(), [this] { Finish(); }));
}

// ---- message ----

std::optional<std::string> CS_ShowConversationMessage::Validate() const {
  if (IsNullOrNone(messageTextKey))
    return std::string("Message text key for ConversationScreen in cutscene is null or empty!");
  return std::nullopt;
}

void CS_ShowConversationMessage::OnEnterImpl() {
  UI_ConversationScreen& screen = CurrentConversation(*this);
  // Not called at once: the tap that ended the previous message is not ours.
  screen.OnDialogStepComplete().AddListener(
      WeakCallbacks(),
      [this](const std::optional<std::string>& answerId) {
        // No id means the step ended without a chosen answer, which simply finishes the action.
        if (!answerId) {
          WeakCallbacks().Clear();
          Finish();
          return;
        }
        // Finds the configured answer by its id; with duplicates the first one wins. An unknown id
        // matches nothing, so the listener stays and the action goes on waiting.
        for (const CS_PlayerAnswer& answer : playerAnswers.items)
          if (answer.AnswerId == *answerId) {
            WeakCallbacks().Clear();
            if (!answer.ChoiseEvent.empty())
              SendEvent(answer.ChoiseEvent);
            return;
          }
      },
      false);
  UI_ConversationMessageData data;
  data.MessageTextKey = messageTextKey.Get();
  data.HasSpeaker = true;
  data.SpeakerInfo = characterInfo;
  // Only the ids travel to the screen, in configured order. The events stay here, and the id that
  // comes back is the link to them.
  for (const CS_PlayerAnswer& answer : playerAnswers.items)
    data.AnswersIds.push_back(answer.AnswerId);
  // Mounted last, when the listener is already in place to hear the reply to this message.
  screen.MountMessage(data);
}

// ---- congratulation ----

std::optional<std::string> CS_ConversationCongratulationWindow::Validate() const {
  // The checks stop at the first empty field, so a window with several gaps reports them one at a
  // time, in the order header, name, description, icon.
  if (IsNullOrNone(headerTextKey))
    return std::string("HeaderTextKey for window is empty!");
  if (IsNullOrNone(nameTextKey))
    return std::string("NameTextKey for window is empty!");
  if (IsNullOrNone(descriptionTextKey))
    return std::string("DescriptionTextKey for window is empty!");
  if (IsNullOrNone(iconName))
    return std::string("IconName for window is empty!");
  return std::nullopt;
}

void CS_ConversationCongratulationWindow::OnEnterImpl() {
  UI_ConversationScreen& screen = CurrentConversation(*this);
  // The action stays open until the window calls this delegate; nothing else here finishes it.
  screen.MountCongratulationWindow(headerTextKey.Get(), nameTextKey.Get(), descriptionTextKey.Get(),
                                   iconName.Get(),
                                   WeakDelegateArgs0(WeakCallbacks(), [this] { Finish(); }));
}

// ---- characters ----

std::optional<std::string> CS_AddConversationCharacter::Validate() const {
  if (characterInfo.CharacterId.empty())
    return std::string("CharacterId for ConversationScreen is null");
  return std::nullopt;
}

std::optional<std::string> CS_RemoveConversationCharacter::Validate() const {
  if (IsNullOrNone(characterId))
    return std::string("CharacterId for ConversationScreen is null");
  return std::nullopt;
}

}  // namespace CoreGame
