#pragma once
// The conversation screen (screen type Conversation): the stage a cutscene
// plays a dialogue on, step by step.
//
// UI_ConversationScreen (content): a scene loaded under its holder (the id
// looked up in the conversation view data; a template outside the content
// root is logged and the screen goes on without a scene; a missing one is
// logged and the screen stays not ready), the ring of bubbles, the message
// panel and the answers under it. MountMessage hides the panel when the
// speaker changes (else only clears its text), lets a character's bubble
// enter first, then shows the text with the arrow at the bubble. Every tap
// does the first of: finish the bubble's animation, advance the text,
// finish the answers' animations, or end the step. OnDialogStepComplete is
// in signal mode, so a listener added from inside its raise waits for the
// next one: one tap ends at most one step.
//
// UI_ConversationScreen_Frame: keeps the start scene and mounts it into the
// content before it shows; never returned to; takes the back key.
//
// UI_Conversation_CongratulationWindow: a reward card with a skip button;
// its close callback comes once it has finished hiding.
// Main thread only.
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/cutscenes/conversations/ConversationSceneSwitch.h"
#include "view/cutscenes/conversations/ConversationTypes.h"
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"
#include "view/cutscenes/conversations/UI_ConversationCharacters.h"
#include "view/cutscenes/conversations/UI_ConversationMessage.h"
#include "view/cutscenes/conversations/UI_ConversationScene.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_Conversation_CongratulationWindow final : public UI_Widget {
 public:
  ~UI_Conversation_CongratulationWindow() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& headerTextKey,
                 const std::string& nameTextKey,
                 const std::string& descriptionTextKey,
                 const std::string& iconName,
                 std::optional<WeakDelegateArgs0> closeCallback);

  Engine::Ref<Engine::TextLabel> header;
  Engine::Ref<Engine::TextLabel> nameLabel;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<UI_Button> skipBtn;

 protected:
  void InitialPrepare() override;
  void OnCompleteHiding() override;

 private:
  std::optional<WeakDelegateArgs0> closeCallback;
  WeakCallbacksStorage buttonCallbacks;
};

class UI_ConversationScreen final : public UI_Widget_Content {
 public:
  using SceneIdProperty = EventedProperty<Engine::Object, std::string>;

  ~UI_ConversationScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const UI_ConversationSceneInfo& startSceneInfo);
  void ChangeScene(const UI_ConversationSceneInfo& sceneInfo);
  void MountMessage(const UI_ConversationMessageData& messageData);
  void ChangeLookPoint(int32_t lookPoint, std::optional<WeakDelegateArgs0> callback);
  void MountCongratulationWindow(const std::string& headerTextKey,
                                 const std::string& nameTextKey,
                                 const std::string& descriptionTextKey,
                                 const std::string& iconName,
                                 std::optional<WeakDelegateArgs0> closeCallback);
  // One tap over the screen.
  void OnSkipTap();
  void Clear();

  IEventedProperty<Engine::Object, std::string>& CurrentSceneId() { return currentSceneId; }
  IWeakEventArgs1<const std::optional<std::string>&>& OnDialogStepComplete() {
    return onDialogStepComplete;
  }
  const UI_ConversationMessageData& MessageData() const { return messageData; }
  UI_ConversationScene* SceneControl() const { return sceneControl.Target(); }

  Engine::Ref<UI_Button> skipButton;
  Engine::Ref<Engine::RectTransform> sceneHolder;
  Engine::Ref<UI_ConversationCharacters> characters;
  Engine::Ref<UI_ConversationAnswers> answersControl;
  Engine::Ref<UI_ConversationMessage> messageControl;
  Engine::Ref<UI_Conversation_CongratulationWindow> congratulationWindow;

 protected:
  void InitialPrepare() override;
  void OnCompleteHiding() override;

 private:
  void ClearMessageAndAnswers(const std::string& speakerId);
  void ShowSpeaker();
  void MountMessageText();
  void MountPlayerText();
  void OnSceneLoaded(uint64_t ticket, Engine::SceneObject* loaded, UI_ConversationSceneInfo info);
  void GoOnWithoutBackdrop(const UI_ConversationSceneInfo& sceneInfo);
  void ClearScene();
  std::string SpeakerId() const;

  SceneIdProperty currentSceneId{std::string(), this};
  WeakRef<UI_ConversationScene> sceneControl;
  WeakRef<Engine::SceneObject> sceneObject;
  ViewRules::ConversationSceneSwitch sceneSwitch;
  WeakCallbacksStorage sceneLoader;
  WeakEventArgs1<const std::optional<std::string>&> onDialogStepComplete;
  UI_ConversationMessageData messageData;
  std::string lastSpeakerId;
  WeakCallbacksStorage partsCallbacks;
  WeakCallbacksStorage panelHideWait;
};

class UI_ConversationScreen_Frame final : public UI_Screen_Specific<UI_ConversationScreen> {
 public:
  ~UI_ConversationScreen_Frame() override;

  void MountData(const UI_ConversationSceneInfo& startSceneInfo);
  bool IsSupportReturnToThisScreen() const override { return false; }
  bool OnBackButton() override { return true; }

  UI_ConversationSceneInfo StartSceneInfo;

 protected:
  void OnSpecificContentLoaded(UI_ConversationScreen* loaded) override;
};

}  // namespace CoreGame
