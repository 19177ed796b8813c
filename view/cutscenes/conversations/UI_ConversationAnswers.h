#pragma once
// The player's answers under a conversation message.
//
// UI_ConversationAnswer: one slot, a button with the localised answer that
// slides and fades in from appearFrom, plays a press on a tap and slides out
// to disappearTo; its events carry its AnswerId.
//
// UI_ConversationAnswers: the slots in display order. A new set shows only
// once every answer of the old set has finished hiding (the last set
// mounted wins; extra ids are dropped, spare slots cleared). A press blocks
// taps on the panel, hides the whole set, and only then reports the
// chosen id, once.
// Main thread only.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/world/toolkit/VA_AnimTypes.h"

namespace CoreGame {

struct UI_ElementClickSettings : VAT_ElementClick {
  void Describe(Engine::FieldVisitor& visitor);
};

class UI_ConversationAnswer final : public UI_Widget {
 public:
  using IdEvent = IWeakEventArgs1<const std::string&>;

  ~UI_ConversationAnswer() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& answerId);
  void Clear();
  bool TrySkip();
  void ClearTweens();
  const std::string& AnswerId() const { return answerId; }
  IdEvent& OnStartSelect() { return onStartSelect; }
  IdEvent& OnCompleteSelect() { return onCompleteSelect; }
  IdEvent& OnStartShow() { return onStartShow; }
  IdEvent& OnCompleteHide() { return onCompleteHide; }

  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<UI_Button> button;
  Engine::Ref<Engine::RectTransform> tweenRoot;
  Engine::Ref<UI_MinSizeContentFitter> tweenRootMinSizeContentFitter;
  Engine::Ref<UI_MinSizeContentFitter> answerMinSizeContentFitter;
  UI_ElementClickSettings clickAnim;
  int32_t appearFrom = 3;
  float appearDuration = 0.5f;
  float appearDelay = 0.5f;
  Engine::Ease appearMoveEase = Engine::Ease::OutBack;
  int32_t disappearTo = 3;
  float disappearDuration = 0.5f;
  float disappearDelay = 0.5f;
  Engine::Ease dissappearMoveEase = Engine::Ease::InBack;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  void OnPress();

  glm::vec3 defaultAnchoredPos{0.0f};
  std::string answerId;
  Engine::TweenRef<Engine::Sequence> tweener;
  WeakEventArgs1<const std::string&> onStartSelect;
  WeakEventArgs1<const std::string&> onCompleteSelect;
  WeakEventArgs1<const std::string&> onStartShow;
  WeakEventArgs1<const std::string&> onCompleteHide;
  WeakCallbacksStorage buttonCallbacks;
};

class UI_ConversationAnswers final : public UI_Behaviour {
 public:
  ~UI_ConversationAnswers() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::vector<std::string>& answerIds);
  void Clear();
  bool TrySkip();
  IWeakEventArgs1<const std::string&>& OnAnswerSelected() { return onAnswerSelected; }
  bool HasAnswers() const { return hasAnswers; }
  bool HasActiveAnswers() const { return !activeAnswers.empty(); }
  bool HasAwaitingAnswers() const { return !answersAwaitingForApply.empty(); }

  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::RefList<UI_ConversationAnswer> answers;

 protected:
  void InitialPrepare() override;

 private:
  void MountAnswersDataImpl();
  void HideAnswers();
  void SetInteractable(bool on);

  WeakEventArgs1<const std::string&> onAnswerSelected;
  bool hasAnswers = false;
  std::vector<std::string> activeAnswers;
  std::vector<std::string> answersAwaitingForApply;
  bool isChanging = false;
  WeakCallbacksStorage slotCallbacks;
};

}  // namespace CoreGame
