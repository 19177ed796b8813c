/*
 * Drives a dialogue through events between the screen's parts. A scene request gets a ticket from
 * sceneSwitch, and only a load whose ticket is still accepted is mounted and makes the screen
 * ready. A message is stored in messageData first, then passes from the bubble's completion to the
 * text and from the text's completion to the answers, each listener reading the stored message. A
 * step ends with the id of the chosen answer or, after a tap, with none. Waits for the panel to
 * hide share panelHideWait, so a newer request replaces an older one.
 */
#include "view/cutscenes/conversations/UI_ConversationScreen.h"

#include <exception>
#include <utility>

#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_conversation_screen.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

ILog& ConversationScreenLog() {
  static const auto log = LogManager::GetLogger("UI_ConversationScreen");
  return *log;
}

constexpr const char* kPlayerNameKey = "c_conversation_player_name_key";
// Returned by SpeakerId for the player and for a message without a speaker; MountMessage compares
// against it to choose the player's path.
constexpr const char* kPlayerId = "Player";

// The listener is tied to the given storage, so clearing that storage before wiring again keeps
// one tap from being handled twice. A part without a button is skipped.
void ListenTap(UI_Button* button, WeakCallbacksStorage& storage, std::function<void()> onTap) {
  if (button == nullptr)
    return;
  static_cast<::IUI_TapHandler&>(*button).ClickEvent().AddListener(
      storage, [onTap = std::move(onTap)](::IUI_TapHandler*) { onTap(); });
}

}  // namespace

// ---- congratulation window ----

UI_Conversation_CongratulationWindow::~UI_Conversation_CongratulationWindow() {
  MarkDestroyed();
}

void UI_Conversation_CongratulationWindow::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("header", header);
  visitor.Field("nameLabel", nameLabel);
  visitor.Field("descriptionLabel", descriptionLabel);
  visitor.Field("icon", icon);
  visitor.Field("skipBtn", skipBtn);
}

void UI_Conversation_CongratulationWindow::InitialPrepare() {
  UI_Widget::InitialPrepare();
  buttonCallbacks.Clear();
  // The tap only starts the hide; closeCallback waits for OnCompleteHiding.
  ListenTap(skipBtn.Get(), buttonCallbacks, [this] {
    if (IsReady().Value())
      ShowWidget(false);
  });
}

void UI_Conversation_CongratulationWindow::MountData(const std::string& headerTextKey,
                                                     const std::string& nameTextKey,
                                                     const std::string& descriptionTextKey,
                                                     const std::string& iconName,
                                                     std::optional<WeakDelegateArgs0> callback) {
  if (Engine::TextLabel* label = header.Get())
    label->SetText(LocalizationManager::GetText(headerTextKey));
  if (Engine::TextLabel* label = nameLabel.Get())
    label->SetText(LocalizationManager::GetText(nameTextKey));
  if (Engine::TextLabel* label = descriptionLabel.Get())
    label->SetText(LocalizationManager::GetText(descriptionTextKey));
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(iconName).Path());
  // Replaces a callback still waiting from an earlier card, which is then not called.
  closeCallback = std::move(callback);
  ShowWidget(true);
}

void UI_Conversation_CongratulationWindow::OnCompleteHiding() {
  UI_Widget::OnCompleteHiding();
  // Taken out of the member before the call, so a callback that mounts the next card can store a
  // new one without losing it. The reset is needed because a moved-from optional still holds a
  // value; without it a later hide would find a callback again.
  std::optional<WeakDelegateArgs0> callback = std::move(closeCallback);
  closeCallback.reset();
  if (callback)
    callback->TryInvoke();
}

// ---- content ----

UI_ConversationScreen::~UI_ConversationScreen() {
  MarkDestroyed();
}

void UI_ConversationScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("skipButton", skipButton);
  visitor.Field("sceneHolder", sceneHolder);
  visitor.Field("characters", characters);
  visitor.Field("answersControl", answersControl);
  visitor.Field("messageControl", messageControl);
  visitor.Field("congratulationWindow", congratulationWindow);
}

void UI_ConversationScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  onDialogStepComplete.SetSignalMode(true);
  // Stays false until a scene is mounted or the screen settles for having none.
  isReadyToShow.SetValue(false);
  partsCallbacks.Clear();
  ListenTap(skipButton.Get(), partsCallbacks, [this] { OnSkipTap(); });
  if (UI_ConversationMessage* message = messageControl.Get()) {
    if (auto* events = message->DialogEvent())
      events->AddListener(partsCallbacks, [this](const DialogEventArgs& args) {
        if (UI_ConversationScene* scene = sceneControl.Target())
          scene->OnDialogEvent(args);
        if (UI_ConversationCharacters* ring = characters.Get())
          ring->OnDialogEvent(args);
      });
    // Answers appear only once the whole text is shown. The listener is added once and reads
    // messageData when raised, so it serves each message mounted later.
    message->OnComplete().AddListener(partsCallbacks, [this] {
      if (messageData.HasAnswers())
        if (UI_ConversationAnswers* answers = answersControl.Get())
          answers->MountData(messageData.AnswersIds);
    });
    message->OnMessageResize().AddListener(partsCallbacks, [this] {
      UI_ConversationMessage* panel = messageControl.Get();
      UI_ConversationAnswers* answers = answersControl.Get();
      if (panel == nullptr || answers == nullptr)
        return;
      Engine::RectTransform* panelRect = panel->GetSceneObject().GetTransform().AsRect();
      Engine::RectTransform* answersRect = answers->GetSceneObject().GetTransform().AsRect();
      // Keeps the answers right below the panel as the text changes its height: a panel 300 units
      // high puts them at y -300.
      if (panelRect != nullptr && answersRect != nullptr)
        answersRect->SetAnchoredPosition({0.0f, -panelRect->SizeDelta().y});
    });
  }
  // The text waits for the ring to finish; the player's text does not pass through here, as
  // MountMessage mounts it directly.
  if (UI_ConversationCharacters* ring = characters.Get())
    ring->OnComplete().AddListener(partsCallbacks, [this] { MountMessageText(); });
  if (UI_ConversationAnswers* answers = answersControl.Get())
    answers->OnAnswerSelected().AddListener(partsCallbacks, [this](const std::string& id) {
      onDialogStepComplete.Invoke(std::optional<std::string>(id));
    });
}

void UI_ConversationScreen::MountData(const UI_ConversationSceneInfo& startSceneInfo) {
  // An id equal to the current one only resets the mounted scene to its start look point, without
  // a load. The test for empty is needed because the current id is empty before the first load and
  // after ClearScene, and an empty request would otherwise count as already mounted.
  if (currentSceneId.Value() != startSceneInfo.SceneId || currentSceneId.Value().empty()) {
    ChangeScene(startSceneInfo);
    return;
  }
  if (UI_ConversationScene* scene = sceneControl.Target())
    scene->MountData(startSceneInfo);
}

void UI_ConversationScreen::ChangeScene(const UI_ConversationSceneInfo& sceneInfo) {
  isReadyToShow.SetValue(false);
  // Drops the callback of a load still on its way; the ticket check in OnSceneLoaded is the second
  // guard against a late one.
  sceneLoader.Clear();
  // A change loads the scene anew even when it is the one mounted.
  sceneSwitch.OnHidden();
  const auto& scene =
      CoreGameImpl::ClientConfigsAccessor::Instance()->ConversationScenes().Find(sceneInfo.SceneId);
  // The switch takes the data of a whole screen, so the one scene asked for is wrapped in a
  // message of its own.
  client_view_data::ViewDataConversationScreen one;
  (*one.mutable_scenes())[sceneInfo.SceneId] = scene;
  const ViewRules::ConversationSceneSwitch::Step step = sceneSwitch.Request(one, sceneInfo.SceneId);
  if (!step.Load || step.Prefab == nullptr)
    return;
  const std::string prefab = *step.Prefab;
  if (!Engine::Resources::IsSafePath(prefab)) {
    ConversationScreenLog().Error("The conversation scene '" + sceneInfo.SceneId +
                                  "' names an unsafe template '" + prefab + "'; it is not loaded.");
    // The ticket is answered here as a finished load would answer it, and the fallback runs only
    // if the switch accepts it.
    if (sceneSwitch.OnLoaded(step.Ticket))
      GoOnWithoutBackdrop(sceneInfo);
    return;
  }
  Engine::SceneObject* holder =
      sceneHolder.Get() != nullptr ? &sceneHolder.Get()->GetSceneObject() : &GetSceneObject();
  const uint64_t ticket = step.Ticket;
  try {
    // The callback holds its own copy of sceneInfo, since the caller's object may be gone when the
    // load ends. Without a sceneHolder the scene is placed under the screen's own object.
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        prefab, sceneLoader,
        Callback<Engine::SceneObject*>(this,
                                       [this, ticket, sceneInfo](Engine::SceneObject* loaded) {
                                         OnSceneLoaded(ticket, loaded, sceneInfo);
                                       }),
        holder);
  } catch (const std::exception& e) {
    // Before the game has loaded, a load is served in the call and a missing
    // template raises instead of calling back with null.
    ConversationScreenLog().Error("The conversation scene '" + sceneInfo.SceneId +
                                      "' did not load; the conversation goes on without it.",
                                  e);
    if (sceneSwitch.OnLoaded(ticket))
      GoOnWithoutBackdrop(sceneInfo);
  }
}

void UI_ConversationScreen::OnSceneLoaded(uint64_t ticket,
                                          Engine::SceneObject* loaded,
                                          UI_ConversationSceneInfo info) {
  if (loaded == nullptr) {
    // The loader logged why; a later request's load is still on its way.
    if (sceneSwitch.OnLoaded(ticket)) {
      ConversationScreenLog().Error("The conversation scene '" + info.SceneId +
                                    "' did not load; the conversation goes on without it.");
      GoOnWithoutBackdrop(info);
    }
    return;
  }
  // A load overtaken by a later request has already made its object, so it is destroyed here;
  // otherwise it would stay under the holder beside the wanted scene.
  if (!sceneSwitch.OnLoaded(ticket)) {
    BaseUtils::Destroy(loaded);
    return;
  }
  // The old backdrop is kept until its successor has arrived, and goes only after the ticket is
  // accepted.
  if (Engine::SceneObject* old = sceneObject.Target())
    BaseUtils::Destroy(old);
  sceneObject = loaded;
  UI_ConversationScene* scene = loaded->GetComponent<UI_ConversationScene>();
  sceneControl = scene;
  if (scene != nullptr)
    scene->MountData(info);
  else
    ConversationScreenLog().Error("The conversation scene '" + info.SceneId +
                                  "' has no UI_ConversationScene");
  // Set last, so whoever reacts to the id or the ready flag finds the scene mounted. A template
  // without the component is logged but still counts as the current scene, with SceneControl null.
  currentSceneId.SetValue(info.SceneId);
  isReadyToShow.SetValue(true);
}

void UI_ConversationScreen::GoOnWithoutBackdrop(const UI_ConversationSceneInfo& sceneInfo) {
  // The conversation goes on without a backdrop, so its cutscene does too.
  if (Engine::SceneObject* old = sceneObject.Target())
    BaseUtils::Destroy(old);
  sceneObject.Reset();
  sceneControl.Reset();
  // Recording the id means that MountData with the same id does not try the load again;
  // ChangeScene does.
  currentSceneId.SetValue(sceneInfo.SceneId);
  isReadyToShow.SetValue(true);
}

std::string UI_ConversationScreen::SpeakerId() const {
  if (!messageData.HasSpeaker || messageData.SpeakerInfo.IsPlayer())
    return kPlayerId;
  const UI_ConversationCharacterInfo& info = messageData.SpeakerInfo;
  // On a phone call the speaker is the one on the line: CharacterId "a" with PhoneCharacterId "b"
  // gives "b", and an empty phone id falls back to "a".
  return info.IsPhone && !info.PhoneCharacterId.empty() ? info.PhoneCharacterId : info.CharacterId;
}

void UI_ConversationScreen::ClearMessageAndAnswers(const std::string& speakerId) {
  if (UI_ConversationMessage* message = messageControl.Get()) {
    // For speakers A, A, B the second message only clears the text, and the third hides the panel.
    // lastSpeakerId is emptied by Clear and by the congratulation window, so the message after
    // them counts as a new speaker. It must be updated after this comparison.
    if (speakerId != lastSpeakerId)
      message->ShowWidget(false);
    else
      message->ClearMessage();
  }
  if (UI_ConversationAnswers* answers = answersControl.Get())
    answers->Clear();
  lastSpeakerId = speakerId;
}

void UI_ConversationScreen::MountMessage(const UI_ConversationMessageData& data) {
  messageData = data;
  // Cancels a bubble or a pan still waiting for an earlier hide, so it cannot start in the middle
  // of this message.
  panelHideWait.Clear();
  const std::string speakerId = SpeakerId();
  ClearMessageAndAnswers(speakerId);
  if (speakerId == kPlayerId) {
    MountPlayerText();
    return;
  }
  UI_ConversationMessage* message = messageControl.Get();
  // The widget's flag goes off when a hide begins, while its object stays active until the hide
  // ends. Flag on means the same speaker goes on; object inactive means the panel is already gone.
  // In both cases no hide is running, and waiting for OnCompleteHide would hold the message up.
  if (message == nullptr || message->IsActiveSelf().Value() ||
      !message->GetSceneObject().ActiveSelf()) {
    ShowSpeaker();
    return;
  }
  message->OnCompleteHide().AddListener(panelHideWait, [this] {
    panelHideWait.Clear();
    ShowSpeaker();
  });
}

void UI_ConversationScreen::ShowSpeaker() {
  if (UI_ConversationCharacters* ring = characters.Get())
    ring->ShowCharacter(messageData.SpeakerInfo);
}

void UI_ConversationScreen::MountPlayerText() {
  if (UI_ConversationMessage* message = messageControl.Get())
    message->MountData(messageData.MessageTextKey, kPlayerNameKey, eMessageArrowType::Inner);
}

void UI_ConversationScreen::MountMessageText() {
  UI_ConversationMessage* message = messageControl.Get();
  if (message == nullptr)
    return;
  if (!messageData.HasSpeaker || messageData.SpeakerInfo.IsPlayer()) {
    MountPlayerText();
    return;
  }
  const std::string id = SpeakerId();
  const auto* data =
      CoreGameImpl::ClientConfigsAccessor::Instance()->PersonalizedCharactersData().TryFind(id);
  // The name is looked up under the id from SpeakerId, so a phone speaker gets their own name.
  // Without an entry, CharacterId itself serves as the key.
  const std::string nameKey = data != nullptr ? data->name() : messageData.SpeakerInfo.CharacterId;
  glm::vec3 center{0.0f};
  UI_ConversationCharacters* ring = characters.Get();
  if (ring == nullptr || !ring->TryGetActiveBubbleCenter(center)) {
    message->MountData(messageData.MessageTextKey, nameKey, eMessageArrowType::None);
    return;
  }
  Engine::RectTransform* own = GetSceneObject().GetTransform().AsRect();
  const float width = own != nullptr ? own->GetRect().width : 0.0f;
  Engine::Camera* camera =
      CameraManager::IsAlive() ? CameraManager::Instance().UiCamera() : nullptr;
  if (camera == nullptr) {
    message->MountData(messageData.MessageTextKey, nameKey, eMessageArrowType::Outer);
    return;
  }
  const float viewportX = camera->WorldToViewportPoint(center).x;
  // Turns the bubble's share of the viewport into units of the screen's width: 0.25 on a width of
  // 1920 gives 480. Without a rect the width is 0, and so is the position.
  message->MountData(messageData.MessageTextKey, nameKey, eMessageArrowType::Outer,
                     viewportX * width);
}

void UI_ConversationScreen::OnSkipTap() {
  UI_ConversationCharacters* ring = characters.Get();
  UI_ConversationMessage* message = messageControl.Get();
  UI_ConversationAnswers* answers = answersControl.Get();
  if (ring != nullptr && ring->TrySkip())
    return;
  // An unfinished text takes the tap whatever TrySkip returns, so the tap that reveals the last
  // words cannot also end the step.
  if (message != nullptr && !message->IsCompleted()) {
    message->TrySkip();
    return;
  }
  const bool panelNotReady = message != nullptr && !message->IsReady().Value();
  // With answers on offer a tap never ends the step; only a selected answer does. A panel that is
  // not ready holds the step open as well.
  if (messageData.HasAnswers() || panelNotReady) {
    if (answers != nullptr)
      answers->TrySkip();
    return;
  }
  onDialogStepComplete.Invoke(std::nullopt);
}

void UI_ConversationScreen::ChangeLookPoint(int32_t lookPoint,
                                            std::optional<WeakDelegateArgs0> callback) {
  UI_ConversationMessage* message = messageControl.Get();
  panelHideWait.Clear();
  // Captures by value, because it may run long after this call has returned. Without a scene the
  // callback is raised at once, so a cutscene waiting for the pan goes on.
  const auto pan = [this, lookPoint, callback] {
    if (UI_ConversationScene* scene = sceneControl.Target())
      scene->Move(lookPoint, callback);
    else if (callback)
      callback->TryInvoke();
  };
  if (message != nullptr && message->IsActive().Value()) {
    // The listener is added before the hide is asked for, so a hide that completes within the call
    // is still noticed. MountMessage clears the same storage, which drops this pan together with
    // its callback.
    message->OnCompleteHide().AddListener(panelHideWait, [this, pan] {
      panelHideWait.Clear();
      pan();
    });
    message->ShowWidget(false);
    return;
  }
  pan();
}

void UI_ConversationScreen::MountCongratulationWindow(const std::string& headerTextKey,
                                                      const std::string& nameTextKey,
                                                      const std::string& descriptionTextKey,
                                                      const std::string& iconName,
                                                      std::optional<WeakDelegateArgs0> callback) {
  if (UI_ConversationCharacters* ring = characters.Get())
    ring->Clear();
  if (UI_ConversationMessage* message = messageControl.Get())
    message->ShowWidget(false);
  if (UI_ConversationAnswers* answers = answersControl.Get())
    answers->Clear();
  lastSpeakerId.clear();
  if (UI_Conversation_CongratulationWindow* window = congratulationWindow.Get())
    window->MountData(headerTextKey, nameTextKey, descriptionTextKey, iconName,
                      std::move(callback));
  else if (callback)
    callback->TryInvoke();
}

void UI_ConversationScreen::ClearScene() {
  // The loader and the switch are reset before the old scene goes, so a load still on its way
  // cannot mount a backdrop into a cleared screen. The emptied id makes the next MountData load
  // anew.
  sceneLoader.Clear();
  sceneSwitch.OnHidden();
  currentSceneId.SetValue(std::string());
  if (UI_ConversationScene* scene = sceneControl.Target())
    scene->Clear();
  if (Engine::SceneObject* old = sceneObject.Target())
    BaseUtils::Destroy(old);
  sceneObject.Reset();
  sceneControl.Reset();
}

void UI_ConversationScreen::Clear() {
  lastSpeakerId.clear();
  // Must come before the panel is hidden below: a listener left here would take that hide as its
  // signal and show a bubble or start a pan.
  panelHideWait.Clear();
  if (UI_ConversationCharacters* ring = characters.Get())
    ring->Clear();
  ClearScene();
  if (UI_ConversationMessage* message = messageControl.Get())
    message->ShowWidget(false);
  if (UI_ConversationAnswers* answers = answersControl.Get())
    answers->Clear();
  isReadyToShow.SetValue(false);
}

void UI_ConversationScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  Clear();
}

// ---- frame ----

UI_ConversationScreen_Frame::~UI_ConversationScreen_Frame() {
  MarkDestroyed();
}

void UI_ConversationScreen_Frame::MountData(const UI_ConversationSceneInfo& startSceneInfo) {
  // Kept even when content is already there. If it is not, OnSpecificContentLoaded mounts the
  // stored scene as soon as it arrives, so the call may come before or after the load.
  StartSceneInfo = startSceneInfo;
  if (UI_ConversationScreen* shown = Content().Value())
    shown->MountData(StartSceneInfo);
}

void UI_ConversationScreen_Frame::OnSpecificContentLoaded(UI_ConversationScreen* loaded) {
  UI_Screen_Specific<UI_ConversationScreen>::OnSpecificContentLoaded(loaded);
  if (loaded != nullptr)
    loaded->MountData(StartSceneInfo);
}

}  // namespace CoreGame
