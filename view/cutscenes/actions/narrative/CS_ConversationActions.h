#pragma once
// The conversation actions: open the conversation screen on a scene, change
// its scene or look point, show one message (with the player's answers,
// each sending its event), show the congratulation window. The actions
// after the start need the conversation to be the current screen; without
// it their entry fails naming the state and the action. Main thread only.
#include <string>

#include "engine/fsm/Parameters.h"
#include "engine/scene/RecordList.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/cutscenes/actions/base/CS_UiShowScreenBase.h"
#include "view/cutscenes/conversations/ConversationTypes.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"

namespace CoreGame {

struct CS_PlayerAnswer {
  std::string ChoiseEvent;
  std::string AnswerId;

  void Describe(Engine::FieldVisitor& visitor) {
    visitor.Field("ChoiseEvent", ChoiseEvent);
    visitor.Field("AnswerId", AnswerId);
  }
};

// The content of the current conversation screen; throws naming the action
// when the conversation is not current or not loaded.
UI_ConversationScreen& CurrentConversation(const Engine::Fsm::Action& action);

class CS_StartConversation final : public CS_UiShowScreenBase<UI_ConversationScreen_Frame> {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    CS_UiShowScreenCore::Describe(visitor);
    visitor.Field("sceneInfo", sceneInfo);
  }
  std::optional<std::string> Validate() const override;

  UI_ConversationSceneInfo sceneInfo;

 protected:
  void OnEnterImpl() override;
  void OnScreenLoaded(UI_ConversationScreen_Frame& screen) override;
  void OnScreenOpened(UI_ConversationScreen_Frame& screen) override;
};

class CS_ChangeConversationScene final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override { visitor.Field("sceneInfo", sceneInfo); }
  std::optional<std::string> Validate() const override;

  UI_ConversationSceneInfo sceneInfo;

 protected:
  void OnEnterImpl() override;
};

class CS_ChangeConversationLookPoint final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("lookPointIndex", lookPointIndex);
    visitor.Field("wait", wait);
  }
  Engine::Fsm::IntParam lookPointIndex{0};
  Engine::Fsm::BoolParam wait{true};

 protected:
  void OnEnterImpl() override;
};

class CS_ShowConversationMessage final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("messageTextKey", messageTextKey);
    visitor.Field("characterInfo", characterInfo);
    visitor.Field("playerAnswers", playerAnswers);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam messageTextKey{std::string()};
  UI_ConversationCharacterInfo characterInfo;
  Engine::RecordList<CS_PlayerAnswer> playerAnswers;

 protected:
  void OnEnterImpl() override;
};

class CS_ConversationCongratulationWindow final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("headerTextKey", headerTextKey);
    visitor.Field("nameTextKey", nameTextKey);
    visitor.Field("descriptionTextKey", descriptionTextKey);
    visitor.Field("iconName", iconName);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam headerTextKey{std::string()};
  Engine::Fsm::StringParam nameTextKey{std::string()};
  Engine::Fsm::StringParam descriptionTextKey{std::string()};
  Engine::Fsm::StringParam iconName{std::string()};

 protected:
  void OnEnterImpl() override;
};

// Characters come with the messages they speak; these two only carry their
// configuration check.
class CS_AddConversationCharacter final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("characterInfo", characterInfo);
  }
  std::optional<std::string> Validate() const override;
  UI_ConversationCharacterInfo characterInfo;

 protected:
  void OnEnterImpl() override { Finish(); }
};

class CS_RemoveConversationCharacter final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("characterId", characterId);
  }
  std::optional<std::string> Validate() const override;
  Engine::Fsm::StringParam characterId{std::string()};

 protected:
  void OnEnterImpl() override { Finish(); }
};

}  // namespace CoreGame
