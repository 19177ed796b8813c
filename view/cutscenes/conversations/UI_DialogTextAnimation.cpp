/*
 * Turns a text with pause keys and bracketed markers into a timed reveal. Mounting clears the old
 * state, cuts the text into pieces, appends the first to the label and starts a tween over
 * currentCharacters. Tween updates go through SetCurrent, which moves the label's limit and fires
 * the markers reached; the end goes through OnTweenEnd, after which ShowNextStep can append the
 * next piece. maxCharacters and the marker times count from the start of the label's whole text,
 * not from the current piece.
 */
#include "view/cutscenes/conversations/UI_DialogTextAnimation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "shell/localization/LocalizationManager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

// The length of the pause key at `at`, or 0.
size_t PauseKeyAt(std::string_view text, size_t at) {
  // Keys are tried in list order and the first match wins, so a key that begins with another one
  // must stand before it. substr stops at the end of the text, so a key cut short there does not
  // match.
  for (std::string_view key : LocalizationManager::PauseTextKeys)
    if (text.substr(at, key.size()) == key)
      return key.size();
  return 0;
}

}  // namespace

UI_DialogTextAnimation::~UI_DialogTextAnimation() {
  if (Engine::Tween* running = tween.Get())
    running->Kill();
  MarkDestroyed();
}

void UI_DialogTextAnimation::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("label", label);
  visitor.Field("characterPerSecond", characterPerSecond);
  visitor.Field("animEase", animEase);
}

void UI_DialogTextAnimation::ClearBeforeDespawn() {
  Clear();
  UI_Behaviour::ClearBeforeDespawn();
}

void UI_DialogTextAnimation::Clear() {
  dialogEvents.clear();
  if (Engine::Tween* running = tween.Get())
    running->Kill();
  tween.Reset();
  isPlaying = false;
  textKey.clear();
  awaitingTextLines.clear();
  if (Engine::TextLabel* text = label.Get()) {
    text->SetText("");
    text->SetMaxVisibleCharacters(0);
  }
  maxCharacters = 0;
  currentCharacters = 0.0f;
}

void UI_DialogTextAnimation::MountData(const std::string& key) {
  Clear();
  textKey = key;
  StartPieces(LocalizationManager::GetText(key));
}

void UI_DialogTextAnimation::MountText(std::string_view text) {
  Clear();
  StartPieces(text);
}

void UI_DialogTextAnimation::StartPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    // With K as a pause key, "AKKB" is cut into "A", an empty piece and "B". The empty one is
    // skipped below, so two keys in a row make a single pause.
    if (const size_t key = PauseKeyAt(text, i)) {
      pieces.push_back(text.substr(start, i - start));
      i += key;
      start = i;
    } else {
      ++i;
    }
  }
  pieces.push_back(text.substr(start));
  // Stays true when every piece is empty, as for an empty text; then no tween starts and no end
  // event is raised from here. Later pieces are stored as strings because the views point into the
  // caller's text.
  bool first = true;
  for (std::string_view piece : pieces) {
    if (piece.empty())
      continue;
    if (first)
      AddTextImpl(piece);
    else
      awaitingTextLines.emplace_back(piece);
    first = false;
  }
  if (!first)
    CreateTween_TextAnim();
}

void UI_DialogTextAnimation::ExtractEventsFromText(std::string_view text,
                                                   int32_t timeOffset,
                                                   std::string& visible,
                                                   std::deque<DialogEventArgs>& events) {
  bool inMarker = false;
  size_t markerStart = 0;
  // Counts only the characters that stay visible. With timeOffset 10, "Hi[a:b] you" appends "Hi
  // you" and queues one marker with time 12 and the fields "a" and "b".
  int32_t shown = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[' && !inMarker) {
      inMarker = true;
      markerStart = i + 1;
    } else if (c == ']') {
      DialogEventArgs marker;
      marker.DialogTime = timeOffset + shown;
      if (inMarker) {
        std::string_view content = text.substr(markerStart, i - markerStart);
        size_t from = 0;
        for (size_t colon = content.find(':'); colon != std::string_view::npos;
             colon = content.find(':', from)) {
          marker.Data.emplace_back(content.substr(from, colon - from));
          from = colon + 1;
        }
        marker.Data.emplace_back(content.substr(from));
      } else {
        marker.Data.emplace_back();
      }
      events.push_back(std::move(marker));
      inMarker = false;
    } else if (!inMarker) {
      visible.push_back(c);
      ++shown;
    }
  }
}

void UI_DialogTextAnimation::AddTextImpl(std::string_view piece) {
  Engine::TextLabel* text = label.Get();
  if (text == nullptr)
    return;
  scratch = text->Text();
  // The offset is taken before the call appends to scratch, so it is the length of the text
  // already in the label.
  ExtractEventsFromText(piece, static_cast<int32_t>(scratch.size()), scratch, dialogEvents);
  maxCharacters = static_cast<int32_t>(scratch.size());
  text->SetText(scratch);
  // Keeps the limit at the characters already revealed, so the appended piece stays hidden until
  // the tween reaches it.
  text->SetMaxVisibleCharacters(static_cast<int>(currentCharacters));
}

void UI_DialogTextAnimation::ShowNextStep() {
  if (awaitingTextLines.empty())
    return;
  std::string next = std::move(awaitingTextLines.front());
  awaitingTextLines.pop_front();
  AddTextImpl(next);
  CreateTween_TextAnim();
}

void UI_DialogTextAnimation::SetCurrent(float value) {
  currentCharacters = value;
  if (Engine::TextLabel* text = label.Get())
    text->SetMaxVisibleCharacters(static_cast<int>(currentCharacters));
  while (!dialogEvents.empty() &&
         static_cast<float>(dialogEvents.front().DialogTime) <= currentCharacters) {
    // The marker leaves the queue before its handler runs, so a handler that calls Clear or mounts
    // another text cannot make it fire twice or leave a dangling reference.
    DialogEventArgs fired = std::move(dialogEvents.front());
    dialogEvents.pop_front();
    dialogEvent.Invoke(fired);
  }
}

void UI_DialogTextAnimation::CreateTween_TextAnim() {
  isPlaying = true;
  Engine::TextLabel* text = label.Get();
  const int shownNow = text != nullptr ? std::min(text->MaxVisibleCharacters(), maxCharacters) : 0;
  const float speed = characterPerSecond > 0.0f ? characterPerSecond : 1.0f;
  // Only the hidden characters take time: at 40 per second, going from 40 shown to a maximum of 60
  // takes 0.5 seconds. A speed of zero or less counts as 1, which avoids dividing by zero.
  const float duration = static_cast<float>(maxCharacters - shownNow) / speed;
  WeakRef<UI_DialogTextAnimation> self(this);
  auto made = Engine::Tweens::To<float>(
      [self] {
        UI_DialogTextAnimation* owner = self.Target();
        return owner != nullptr ? owner->currentCharacters : 0.0f;
      },
      [self](const float& value) {
        if (UI_DialogTextAnimation* owner = self.Target())
          owner->SetCurrent(value);
      },
      static_cast<float>(maxCharacters), duration);
  made->SetEase(animEase);
  made->SetLink(GetSceneObject());
  made->OnComplete([self] {
    if (UI_DialogTextAnimation* owner = self.Target())
      owner->OnTweenEnd();
  });
  // Stored before the Complete call below, so that an OnTweenEnd run from inside it resets this
  // tween and not an earlier one.
  tween = made;
  // Markers at the very start fire with the first update; a step with no
  // letters left is over at once.
  if (duration <= 0.0f)
    made->Complete();
}

void UI_DialogTextAnimation::CompleteAnim() {
  if (Engine::Tween* running = tween.Get())
    running->Complete();
}

void UI_DialogTextAnimation::OnTweenEnd() {
  // The state is reset before the events are raised, so a handler may call ShowNextStep at once;
  // resetting afterwards would wipe out the tween it had just started.
  tween.Reset();
  isPlaying = false;
  if (awaitingTextLines.empty())
    onComplete.Invoke();
  else
    onStepComplete.Invoke();
}

}  // namespace CoreGame
