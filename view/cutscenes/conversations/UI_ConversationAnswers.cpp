/*
 * Runs the life of a set of answers: show, press, hide, and the change to the next set. The
 * panel's MountData stores the ids, and MountAnswersDataImpl deals them out to the slots once
 * activeAnswers is empty. Slots report back through events: starting to show adds an id to that
 * list, finishing to hide removes it and lets a waiting set in. A press travels from OnPress
 * through the select events to the panel, which hides the set and passes the id on. InitialPrepare
 * makes these connections, so it has to run before anything is mounted.
 */
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"

#include <algorithm>
#include <memory>

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "shell/localization/LocalizationManager.h"
#include "view/cutscenes/conversations/UI_ConversationMessage.h"

namespace CoreGame {

void UI_ElementClickSettings::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("isActive", isActive);
  visitor.Field("downEase", downEase);
  visitor.Field("downTransformScalePercent", downTransformScalePercent);
  visitor.Field("downColorFadePercent", downColorFadePercent);
  visitor.Field("downDuration", downDuration);
  visitor.Field("upEase", upEase);
  visitor.Field("upDuration", upDuration);
}

// ---- slot ----

UI_ConversationAnswer::~UI_ConversationAnswer() {
  if (Engine::Sequence* running = tweener.Get())
    running->Kill();
  MarkDestroyed();
}

void UI_ConversationAnswer::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("label", label);
  visitor.Field("button", button);
  visitor.Field("tweenRoot", tweenRoot);
  visitor.Field("tweenRootMinSizeContentFitter", tweenRootMinSizeContentFitter);
  visitor.Field("answerMinSizeContentFitter", answerMinSizeContentFitter);
  // Templates hold no nested records: the press settings are listed flat.
  clickAnim.Describe(visitor);
  visitor.Field("appearFrom", appearFrom);
  visitor.Field("appearDuration", appearDuration);
  visitor.Field("appearDelay", appearDelay);
  visitor.Field("appearMoveEase", appearMoveEase);
  visitor.Field("disappearTo", disappearTo);
  visitor.Field("disappearDuration", disappearDuration);
  visitor.Field("disappearDelay", disappearDelay);
  visitor.Field("dissappearMoveEase", dissappearMoveEase);
}

// Records the resting position before any animation moves the root; showing ends there and hiding
// returns to it.
void UI_ConversationAnswer::OnConstructed() {
  UI_Widget::OnConstructed();
  if (Engine::RectTransform* root = tweenRoot.Get())
    defaultAnchoredPos = root->AnchoredPosition3D();
}

void UI_ConversationAnswer::InitialPrepare() {
  UI_Widget::InitialPrepare();
  buttonCallbacks.Clear();
  if (UI_Button* tap = button.Get())
    static_cast<::IUI_TapHandler&>(*tap).ClickEvent().AddListener(
        buttonCallbacks, [this](::IUI_TapHandler*) { OnPress(); });
}

// The id is both the localisation key and the value the events carry, so it is set before the
// widget starts to show.
void UI_ConversationAnswer::MountData(const std::string& id) {
  answerId = id;
  if (Engine::TextLabel* text = label.Get())
    text->SetText(Kelvra::Game::LocalizationManager::GetText(id));
  ShowWidget(true);
}

void UI_ConversationAnswer::Clear() {
  ClearTweens();
  ShowWidget(false);
}

// The tweener is emptied before Complete, because a completion handler can lead to a new animation
// being stored there, and a later Reset would drop it.
void UI_ConversationAnswer::ClearTweens() {
  Engine::Sequence* running = tweener.Get();
  tweener.Reset();
  if (running != nullptr)
    running->Complete();
}

bool UI_ConversationAnswer::TrySkip() {
  if (!tweener)
    return false;
  ClearTweens();
  return true;
}

void UI_ConversationAnswer::OnStartShowing(bool isInstant) {
  (void)isInstant;
  onStartShow.Invoke(answerId);
  ClearTweens();
  // Taps stay off until the slide has ended; the completion handler turns them on again.
  if (UI_Button* tap = button.Get())
    tap->EnableBtn(false);
  Engine::RectTransform* root = tweenRoot.Get();
  Engine::CanvasGroup* group = ElementCanvasGroup();
  if (root != nullptr)
    root->SetAnchoredPosition3D(
        ConversationOutPosition(*root, root->AnchoredPosition3D(), appearFrom));
  if (group != nullptr)
    group->SetAlpha(0.0f);
  auto made = Engine::Tweens::NewSequence();
  WeakRef<UI_ConversationAnswer> self(this);
  // The fitters are updated when the sequence starts, by which time MountData has set the new
  // text. The weak reference covers a slot destroyed before then.
  made->InsertCallback(0.0f, [self] {
    UI_ConversationAnswer* slot = self.Target();
    if (slot == nullptr)
      return;
    if (UI_MinSizeContentFitter* fitter = slot->tweenRootMinSizeContentFitter.Get())
      fitter->UpdateMinSize();
    if (UI_MinSizeContentFitter* fitter = slot->answerMinSizeContentFitter.Get())
      fitter->UpdateMinSize();
  });
  // Move and fade share the same delay and duration, so they run side by side: with the defaults
  // they start at 0.5 s and end at 1.0 s.
  if (root != nullptr) {
    auto move = Engine::Tweens::AnchorPos3D(*root, defaultAnchoredPos, appearDuration);
    move->SetEase(appearMoveEase);
    made->Insert(appearDelay, *move);
  }
  if (group != nullptr) {
    auto fade = Engine::Tweens::Fade(*group, 1.0f, appearDuration);
    fade->SetEase(Engine::Ease::OutQuad);
    made->Insert(appearDelay, *fade);
  }
  made->SetLink(GetSceneObject());
  made->OnComplete([self] {
    UI_ConversationAnswer* slot = self.Target();
    if (slot == nullptr)
      return;
    slot->tweener.Reset();
    if (UI_Button* tap = slot->button.Get())
      tap->EnableBtn(true);
    slot->OnCompleteShowing();
  });
  tweener = made;
}

void UI_ConversationAnswer::OnStartHiding(bool isInstant) {
  (void)isInstant;
  ClearTweens();
  if (UI_Button* tap = button.Get())
    tap->EnableBtn(false);
  Engine::RectTransform* root = tweenRoot.Get();
  auto made = Engine::Tweens::NewSequence();
  if (root != nullptr) {
    auto move = Engine::Tweens::AnchorPos3D(
        *root, ConversationOutPosition(*root, root->AnchoredPosition3D(), disappearTo),
        disappearDuration);
    move->SetEase(dissappearMoveEase);
    made->Insert(disappearDelay, *move);
  }
  if (Engine::CanvasGroup* group = ElementCanvasGroup()) {
    auto fade = Engine::Tweens::Fade(*group, 0.0f, disappearDuration);
    fade->SetEase(Engine::Ease::OutQuad);
    made->Insert(disappearDelay, *fade);
  }
  made->SetLink(GetSceneObject());
  WeakRef<UI_ConversationAnswer> self(this);
  made->OnComplete([self] {
    UI_ConversationAnswer* slot = self.Target();
    if (slot == nullptr)
      return;
    slot->tweener.Reset();
    // The next show works out its starting point from the current position, so the root has to be
    // back at rest or the offset would be applied on top of this one.
    if (Engine::RectTransform* rest = slot->tweenRoot.Get())
      rest->SetAnchoredPosition3D(slot->defaultAnchoredPos);
    slot->OnCompleteHiding();
  });
  tweener = made;
}

void UI_ConversationAnswer::OnCompleteHiding() {
  ClearTweens();
  UI_Widget::OnCompleteHiding();
  // The id is copied and cleared before the event because a listener may mount the next set,
  // giving this slot a new id that a later clear would wipe.
  const std::string id = answerId;
  answerId.clear();
  onCompleteHide.Invoke(id);
}

void UI_ConversationAnswer::OnPress() {
  // Finishes a running animation first, so that the scale and colours read below are resting
  // values and not those of a half-played press.
  ClearTweens();
  onStartSelect.Invoke(answerId);
  Engine::RectTransform* root = tweenRoot.Get();
  auto made = Engine::Tweens::NewSequence();
  const float down = clickAnim.downDuration;
  if (root != nullptr) {
    const glm::vec3 scale = root->LocalScale();
    // The press has two phases: with a downDuration of 0.1 and an upDuration of 0.2, the root
    // shrinks from 0 to 0.1 s and grows back from 0.1 to 0.3 s.
    auto shrink = Engine::Tweens::Scale(*root, scale * clickAnim.downTransformScalePercent, down);
    shrink->SetEase(clickAnim.downEase);
    made->Insert(0.0f, *shrink);
    auto grow = Engine::Tweens::Scale(*root, scale, clickAnim.upDuration);
    grow->SetEase(clickAnim.upEase);
    made->Insert(down, *grow);
  }
  if (UI_Button* tap = button.Get()) {
    std::vector<Engine::Image*> images;
    tap->GetSceneObject().GetComponentsInChildren(images);
    for (Engine::Image* image : images) {
      const glm::vec4 color = image->Color();
      // The factor applies to alpha too: 0.8 turns (1, 0.5, 0, 1) into (0.8, 0.4, 0, 0.8).
      auto dim = Engine::Tweens::Color(*image, color * clickAnim.downColorFadePercent, down);
      dim->SetEase(clickAnim.downEase);
      made->Insert(0.0f, *dim);
      auto back = Engine::Tweens::Color(*image, color, clickAnim.upDuration);
      back->SetEase(clickAnim.upEase);
      made->Insert(down, *back);
    }
  }
  made->SetLink(GetSceneObject());
  WeakRef<UI_ConversationAnswer> self(this);
  made->OnComplete([self] {
    UI_ConversationAnswer* slot = self.Target();
    if (slot == nullptr)
      return;
    slot->tweener.Reset();
    slot->onCompleteSelect.Invoke(slot->answerId);
  });
  tweener = made;
}

// ---- panel ----

UI_ConversationAnswers::~UI_ConversationAnswers() {
  MarkDestroyed();
}

void UI_ConversationAnswers::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("canvasGroup", canvasGroup);
  visitor.Field("answers", answers);
}

void UI_ConversationAnswers::SetInteractable(bool on) {
  if (Engine::CanvasGroup* group = canvasGroup.Get())
    group->SetInteractable(on);
}

void UI_ConversationAnswers::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  slotCallbacks.Clear();
  for (size_t i = 0; i < answers.Size(); ++i) {
    UI_ConversationAnswer* slot = answers[i];
    if (slot == nullptr)
      continue;
    slot->GetSceneObject().SetActive(false);
    // Locks the whole panel while the press animation plays, so a second answer can't be chosen
    // meanwhile.
    slot->OnStartSelect().AddListener(slotCallbacks,
                                      [this](const std::string&) { SetInteractable(false); });
    // The id is reported last so that a listener can mount the next set straight away; those ids
    // wait while the old ones are still in activeAnswers.
    slot->OnCompleteSelect().AddListener(slotCallbacks, [this](const std::string& id) {
      HideAnswers();
      onAnswerSelected.Invoke(id);
    });
    slot->OnStartShow().AddListener(slotCallbacks,
                                    [this](const std::string& id) { activeAnswers.push_back(id); });
    slot->OnCompleteHide().AddListener(slotCallbacks, [this](const std::string& id) {
      // Removes a single entry, so an id used by two slots is counted once for each of them.
      auto found = std::find(activeAnswers.begin(), activeAnswers.end(), id);
      if (found != activeAnswers.end())
        activeAnswers.erase(found);
      // While a set is being dealt out, hide events from cleared slots must not start another
      // round.
      if (!isChanging)
        MountAnswersDataImpl();
    });
  }
}

// An empty list withdraws a waiting set but leaves the answers on screen; Clear is what hides
// them.
void UI_ConversationAnswers::MountData(const std::vector<std::string>& answerIds) {
  answersAwaitingForApply = answerIds;
  MountAnswersDataImpl();
}

void UI_ConversationAnswers::MountAnswersDataImpl() {
  // With three answers hiding, the first two hide events find 2 and then 1 still active and return
  // here; the third finds none and mounts the waiting set.
  if (!activeAnswers.empty() || answersAwaitingForApply.empty())
    return;
  isChanging = true;
  hasAnswers = true;
  // Working on a local list keeps the loop steady if a listener calls MountData meanwhile. The
  // clear is needed because a moved-from vector has no guaranteed content.
  const std::vector<std::string> next = std::move(answersAwaitingForApply);
  answersAwaitingForApply.clear();
  for (size_t i = 0; i < answers.Size(); ++i) {
    UI_ConversationAnswer* slot = answers[i];
    if (slot == nullptr)
      continue;
    // Two ids and four slots: slots 0 and 1 are mounted, 2 and 3 cleared.
    if (i < next.size())
      slot->MountData(next[i]);
    else
      slot->Clear();
  }
  // Lifts the lock set by the press that closed the previous set.
  SetInteractable(true);
  isChanging = false;
}

void UI_ConversationAnswers::HideAnswers() {
  // This flag drops at once, while activeAnswers empties as the slots finish hiding, so HasAnswers
  // can be false while HasActiveAnswers is still true.
  hasAnswers = false;
  for (size_t i = 0; i < answers.Size(); ++i)
    if (UI_ConversationAnswer* slot = answers[i])
      slot->Clear();
}

void UI_ConversationAnswers::Clear() {
  // Waiting ids go first; otherwise a slot that finishes hiding during this call could mount them.
  answersAwaitingForApply.clear();
  isChanging = false;
  HideAnswers();
}

bool UI_ConversationAnswers::TrySkip() {
  bool any = false;
  // The slot's TrySkip stands to the left of `||` so that it runs for every slot, even after one
  // has reported a skip.
  for (size_t i = 0; i < answers.Size(); ++i)
    if (UI_ConversationAnswer* slot = answers[i])
      any = slot->TrySkip() || any;
  return any;
}

}  // namespace CoreGame
