#pragma once
// UI_ConversationMessage: the message panel of the conversation screen: the
// speaker's name on a styled header, an arrow at the speaker (Inner for the
// player, Outer at a character's bubble, None without a bubble), and the
// text revealed by its UI_DialogTextAnimation.
//
// - MountData clears the panel (a running show or hide completes at once),
//   sets name and arrow, then starts the text now when the panel is shown
//   by its own flag, else shows the panel and starts the text when the show
//   ends.
// - Showing: the player's panel rises from below the screen, a character's
//   drops in from 200 units above its resting place, fading in. Hiding:
//   down below the screen, fading out; the hidden panel ends cleared and
//   raises OnCompleteHide.
// - TrySkip is one tap: it completes a running panel animation, then
//   reveals the rest of the current step, or starts the next one.
// - OnComplete comes when the whole text is shown; IsCompleted follows it.
// Main thread only.
#include <string>

#include <glm/glm.hpp>

#include "core/events/WeakEvent.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/cutscenes/conversations/ConversationTypes.h"
#include "view/cutscenes/conversations/UI_DialogTextAnimation.h"
#include "view/ui/framework/UI_TextFitter.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_Style;

class UI_ConversationMessage final : public UI_Widget {
 public:
  ~UI_ConversationMessage() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& textKey,
                 const std::string& speakerNameKey,
                 eMessageArrowType arrowType);
  void MountData(const std::string& textKey,
                 const std::string& speakerNameKey,
                 eMessageArrowType arrowType,
                 float speakerXPos);
  bool TrySkip();
  void ClearMessage();
  void SetStyle(UI_Style* style) override;

  bool IsCompleted() const { return isCompleted; }
  const std::string& MessageTextKey() const { return messageTextKey; }
  eMessageArrowType ArrowType() const { return arrowType; }
  bool IsAnimating() const { return static_cast<bool>(sequence); }
  IWeakEventArgs0& OnMessageResize() { return onMessageResize; }
  IWeakEventArgs0& OnComplete() { return onComplete; }
  IWeakEventArgs0& OnCompleteHide() { return onCompleteHide; }
  IWeakEventArgs1<const DialogEventArgs&>* DialogEvent();
  glm::vec3 DefaultAnchoredPos() const { return defaultAnchoredPos; }

  // ---- editor settings ----
  std::string defaultHeaderStyle;
  std::string innerHeaderStyle;
  std::string outerHeaderStyle;
  Engine::Ref<Engine::Image> header;
  Engine::Ref<Engine::Image> headerShadow;
  Engine::Ref<Engine::TextLabel> speakerName;
  Engine::Ref<UI_DialogTextAnimation> messageAnimation;
  Engine::Ref<Engine::RectTransform> innerArrow;
  Engine::Ref<Engine::RectTransform> outerArrow;
  float flipArrowPos = 0.2f;
  float defaultSpeakerXPos = 0.1f;
  float showDuration = 0.5f;
  float showDelay = 0.5f;
  Engine::Ease showMoveEase = Engine::Ease::OutBack;
  float hideDuration = 0.5f;
  float hideDelay = 0.5f;
  Engine::Ease hideMoveEase = Engine::Ease::InBack;
  Engine::Ref<UI_TextFitter> messageFitter;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteShowing() override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  void MountArrow(eMessageArrowType type, float speakerXPos);
  void CompleteSequence();
  Engine::RectTransform* Rect();
  float PanelWidth();

  bool isCompleted = false;
  std::string messageTextKey;
  eMessageArrowType arrowType = eMessageArrowType::None;
  glm::vec3 defaultAnchoredPos{0.0f};
  Engine::TweenRef<Engine::Sequence> sequence;
  WeakEventArgs0 onMessageResize;
  WeakEventArgs0 onComplete;
  WeakEventArgs0 onCompleteHide;
  WeakCallbacksStorage partsCallbacks;
};

// The off-screen position of `rect` seen from `position` on `direction`;
// far below when the UI has no root rectangle.
glm::vec3 ConversationOutPosition(const Engine::RectTransform& rect,
                                  const glm::vec3& position,
                                  int32_t direction);

}  // namespace CoreGame
