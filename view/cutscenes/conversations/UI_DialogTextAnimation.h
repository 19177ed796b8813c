#pragma once
// UI_DialogTextAnimation: reveals a message letter by letter through the
// label's visible-character limit.
//
// - MountData splits the localised text at the pause keys (empty pieces
//   dropped), appends the first piece and reveals it; the rest wait as
//   steps, each appended after the text so far by ShowNextStep.
// - Markers in square brackets are taken out of the shown text; each fires
//   DialogEvent once, when the reveal has shown every character before it
//   (completing the reveal early fires the rest of the step, in order). A
//   lone closing bracket fires a marker with one empty field; an unclosed
//   one hides the rest of its piece.
// - The end of a step raises OnStepComplete while steps wait, OnComplete
//   after the last.
// Main thread only.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "view/cutscenes/conversations/ConversationTypes.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_DialogTextAnimation final : public UI_Behaviour {
 public:
  ~UI_DialogTextAnimation() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& textKey);
  // Starts the text itself, not a key (MountData's second half).
  void MountText(std::string_view text);
  void ShowNextStep();
  void CompleteAnim();
  void Clear();

  bool HasSteps() const { return !awaitingTextLines.empty(); }
  bool IsPlaying() const { return isPlaying; }
  const std::string& TextKey() const { return textKey; }
  IWeakEventArgs0& OnStepComplete() { return onStepComplete; }
  IWeakEventArgs0& OnComplete() { return onComplete; }
  IWeakEventArgs1<const DialogEventArgs&>& DialogEvent() { return dialogEvent; }

  // The markers of `text`, their times offset by `timeOffset`, queued; the
  // visible rest appended to `visible`.
  static void ExtractEventsFromText(std::string_view text,
                                    int32_t timeOffset,
                                    std::string& visible,
                                    std::deque<DialogEventArgs>& events);

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> label;
  float characterPerSecond = 40.0f;
  Engine::Ease animEase = Engine::Ease::Linear;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void StartPieces(std::string_view text);
  void AddTextImpl(std::string_view piece);
  void CreateTween_TextAnim();
  void SetCurrent(float value);
  void OnTweenEnd();

  bool isPlaying = false;
  std::string textKey;
  std::deque<std::string> awaitingTextLines;
  int32_t maxCharacters = 0;
  float currentCharacters = 0.0f;
  Engine::TweenRef<Engine::Tween> tween;
  std::deque<DialogEventArgs> dialogEvents;
  std::string scratch;
  WeakEventArgs0 onStepComplete;
  WeakEventArgs0 onComplete;
  WeakEventArgs1<const DialogEventArgs&> dialogEvent;
};

}  // namespace CoreGame
