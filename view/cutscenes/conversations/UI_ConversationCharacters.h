#pragma once
// The speaking characters of a conversation.
//
// UI_ConversationCharacterBubble: one bubble that loads the speaker's
// figure (or the player's phone) under its holder and slides, fades and
// scales in from its side; the same character again only refreshes the
// mood's background and, off the phone, the emotion's idle loop. "CharAnim"
// markers play their animations on the figure ("*" first: the last one
// becomes the idle); an unknown name is the figure's to refuse. A figure or
// phone path that is not a safe resource path is refused: logged, and the
// bubble completes without a figure, so the message still shows. A speaker
// without view data is logged by id and completes the same way.
//
// UI_ConversationCharacters: a ring of bubbles; a new speaker enters the
// next bubble while the current one leaves; OnComplete when the speaker's
// bubble has finished entering.
//
// UI_ConversationCharacter_Phone: the phone figure's caller name and icon,
// visible while the phone plays one of showInfoAnims.
//
// UI_CharactersBubblesStorage: the bubble backgrounds by mood.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/cutscenes/conversations/ConversationTypes.h"
#include "view/ui/controls/UI_SpineVisualController.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/toolkit/V_SpriteStorage.h"

namespace CoreGame {

class UI_CharactersBubblesStorage final : public V_SpriteStorage<UI_CharactersBubblesStorage> {
 public:
  ~UI_CharactersBubblesStorage() override { KillLifeToken(); }
  // "neutral", "happy", "angry"; any other mood throws.
  static const char* BubbleName(eCharacterMood mood);
  static const Engine::AssetRef& GetCharacterBubble(eCharacterMood mood);
};

class UI_ConversationCharacter_Phone final : public UI_Behaviour {
 public:
  ~UI_ConversationCharacter_Phone() override;
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const std::string& phoneCharacterId, bool isFlipped);

  glm::vec3 flipVector{-1.0f, 1.0f, 1.0f};
  Engine::Ref<Engine::TextLabel> characterLabel;
  Engine::Ref<Engine::Image> characterIcon;
  Engine::Ref<Engine::SceneObject> callInfoView;
  Engine::Ref<UI_SpineVisualController> animator;
  std::vector<std::string> showInfoAnims{"Phone_Incoming_Call", "Phone_Talking"};

 protected:
  void OnStart() override;

 private:
  WeakCallbacksStorage animCallbacks;
};

class UI_ConversationCharacterBubble final : public UI_Behaviour {
 public:
  using Done = std::function<void()>;

  ~UI_ConversationCharacterBubble() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  using UI_Behaviour::Hide;
  using UI_Behaviour::Show;
  void Show(const UI_ConversationCharacterInfo& characterInfo, Done callback);
  void Hide(Done callback);
  void OnDialogEvent(const DialogEventArgs& args);
  bool TrySkip();
  void Clear();
  glm::vec3 BubbleCenter() const;

  bool HasCharacter() const { return modelData.has_value(); }
  std::string CharacterId() const { return modelData ? modelData->CharacterId : std::string(); }
  bool IsPhone() const { return modelData && modelData->IsPhone; }
  std::string PhoneCharacterId() const {
    return modelData ? modelData->PhoneCharacterId : std::string();
  }
  bool IsAnimating() const { return static_cast<bool>(tweener); }
  bool IsLoading() const { return loader.has_value(); }
  UI_SpineVisualController* CharacterAnimator() const { return characterAnimator.Target(); }

  Engine::Ref<Engine::RectTransform> tweenRoot;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::RectTransform> characterHolder;
  int32_t animDirection = 0;
  float animAlpha = 0.4f;
  glm::vec3 animScale{0.4f, 0.4f, 0.4f};
  float showTime = 0.4f;
  float hideTime = 0.2f;
  bool isFlipped = false;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void ClearTweens();
  void SetBackground(eCharacterMood mood);
  void SetBackgroundAlpha(float alpha);
  void OnFigureLoaded(Engine::SceneObject* figure, Done callback);
  void StartShowAnimation(Done callback);
  void DestroyFigure();

  WeakRef<UI_SpineVisualController> characterAnimator;
  WeakRef<Engine::SceneObject> figureObject;
  std::optional<WeakDelegateArgs1<Engine::SceneObject*>> loader;
  Engine::TweenRef<Engine::Sequence> tweener;
  std::optional<UI_ConversationCharacterInfo> modelData;
  WeakCallbacksStorage loadCallbacks;
  uint32_t loadRequest = 0;
  bool loading = false;
};

class UI_ConversationCharacters final : public UI_Behaviour {
 public:
  ~UI_ConversationCharacters() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowCharacter(const UI_ConversationCharacterInfo& characterInfo);
  void HideCharacter();
  bool TrySkip();
  void OnDialogEvent(const DialogEventArgs& args);
  bool TryGetActiveBubbleCenter(glm::vec3& center) const;
  void Clear();

  IWeakEventArgs0& OnComplete() { return onComplete; }
  bool IsCompleted() const { return isCompleted; }
  UI_ConversationCharacterBubble* CurrentBubble() const { return currentBubble.Target(); }
  int32_t BubbleIndex() const { return bubbleIndex; }

  Engine::RefList<UI_ConversationCharacterBubble> charactersBubbles;

 protected:
  void OnConstructed() override;

 private:
  void Complete();
  UI_ConversationCharacterBubble::Done CompleteCallback();

  WeakRef<UI_ConversationCharacterBubble> currentBubble;
  int32_t bubbleIndex = 0;
  WeakEventArgs0 onComplete;
  bool isCompleted = false;
};

}  // namespace CoreGame
