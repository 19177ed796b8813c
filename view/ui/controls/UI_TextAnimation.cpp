/*
 * Reveals a text by raising the label's limit of visible characters, while the joined text stays
 * whole in the label. SetDesiredText turns the segments into cumulative end positions, the frame
 * update moves the limit towards currentEdge, and EnterPause either waits there or finishes.
 * During a pause no time is counted; Boost starts the next segment.
 */
#include "view/ui/controls/UI_TextAnimation.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationManager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

// Characters as the label counts them: one per code point.
int CodePoints(std::string_view text) {
  // UTF-8 continuation bytes start with the bits 10 and are skipped, so the two bytes C3 A9 count
  // as one character.
  int count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
      ++count;
  return count;
}

// The pieces are views into text and are valid only as long as it is. "Hi[pause][pause]there"
// gives "Hi" and "there": at the second mark start equals at, so no empty piece is added.
std::vector<std::string_view> SplitAtPauses(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t mark = 0;
    for (std::string_view key : LocalizationManager::PauseTextKeys)
      if (text.substr(at, key.size()) == key) {
        mark = key.size();
        break;
      }
    if (mark == 0) {
      ++at;
      continue;
    }
    if (at > start)
      pieces.push_back(text.substr(start, at - start));
    at += mark;
    start = at;
  }
  if (start < text.size())
    pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

void UI_TextAnimation::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("textLabel", textLabel);
  visitor.Field("stepTime", stepTime);
  visitor.Field("stepCharCount", stepCharCount);
  visitor.Field("acceleratedStepTime", acceleratedStepTime);
  visitor.Field("acceleratedStepCharCount", acceleratedStepCharCount);
}

void UI_TextAnimation::SetDesiredText(std::string_view value,
                                      std::function<void()> newFinishCallback,
                                      std::function<void(int)> lineValidateCallback) {
  const std::vector<std::string_view> pieces =
      IsBlank(value) ? std::vector<std::string_view>{} : SplitAtPauses(value);
  if (pieces.empty()) {
    // Nothing to type (pause marks alone included): done at once.
    ResetText();
    return;
  }
  isComplete = false;
  std::string joined;
  pauseNumbers.clear();
  int total = 0;
  for (std::string_view piece : pieces) {
    joined.append(piece);
    total += CodePoints(piece);
    // Each entry is the running total at a segment's end, marks excluded: "Hi[pause]there" gives 2
    // and 7.
    pauseNumbers.push_back(total);
  }
  if (Engine::TextLabel* label = textLabel.Get()) {
    label->SetText(std::move(joined));
    // The line count is taken with the full text in the label, before the limit drops to zero.
    if (lineValidateCallback)
      lineValidateCallback(label->LineCount());
    label->SetMaxVisibleCharacters(0);
  }
  finishCallback = std::move(newFinishCallback);
  numIndex = 0;
  currentEdge = pauseNumbers.front();
  timer = 0.0f;
  boostType = BoostType::StandardSpeed;
}

void UI_TextAnimation::ResetText() {
  if (Engine::TextLabel* label = textLabel.Get())
    label->SetText("");
  pauseNumbers.clear();
  Finish();
}

void UI_TextAnimation::OnUpdate() {
  GameBehaviour::OnUpdate();
  Tick(Engine::Time::DeltaTime());
}

void UI_TextAnimation::Tick(float deltaTime) {
  // True from construction, so frames do nothing until a text is set.
  if (isComplete)
    return;
  switch (boostType) {
    case BoostType::StandardSpeed:
      Step(deltaTime, stepTime, stepCharCount);
      break;
    case BoostType::AcceleratedSpeed:
      Step(deltaTime, acceleratedStepTime, acceleratedStepCharCount);
      break;
    case BoostType::Pause:
      break;
  }
}

void UI_TextAnimation::Step(float deltaTime, float time, int charCount) {
  Engine::TextLabel* label = textLabel.Get();
  timer += deltaTime;
  if (timer < time)
    return;
  // The remainder carries over: with a step of 0.008 and a frame of 0.010, 0.002 is left for the
  // next frame. A step time of 0 makes every call a step.
  timer -= time;
  const int visible = (label != nullptr ? label->MaxVisibleCharacters() : 0) + charCount;
  if (label != nullptr)
    label->SetMaxVisibleCharacters(visible);
  // Steps of 2 towards an edge of 7 go 2, 4, 6, 8; EnterPause then pulls the limit back to 7.
  if (visible >= currentEdge)
    EnterPause();
}

void UI_TextAnimation::EnterPause() {
  if (Engine::TextLabel* label = textLabel.Get())
    label->SetMaxVisibleCharacters(currentEdge);
  if (numIndex + 1 >= pauseNumbers.size()) {
    Finish();
    return;
  }
  // The edge already points at the next segment, while the label stays at the old one until typing
  // resumes.
  ++numIndex;
  currentEdge = pauseNumbers[numIndex];
  boostType = BoostType::Pause;
}

void UI_TextAnimation::Boost() {
  switch (boostType) {
    case BoostType::StandardSpeed:
      boostType = BoostType::AcceleratedSpeed;
      return;
    case BoostType::AcceleratedSpeed:
      EnterPause();
      return;
    case BoostType::Pause:
      boostType = BoostType::StandardSpeed;
      // Drops time left over from before the pause, so the new segment starts with a full step.
      timer = 0.0f;
      return;
  }
  throw std::out_of_range("UI_TextAnimation: unknown boost type");
}

void UI_TextAnimation::Finish() {
  if (Engine::TextLabel* label = textLabel.Get())
    label->SetMaxVisibleCharacters(std::numeric_limits<int>::max());
  // Set before the callback runs, because the callback may call SetDesiredText, which clears it
  // again. For the same reason the callback is moved out and emptied first: a newly stored one is
  // not overwritten, and a second Finish does not repeat the old one.
  isComplete = true;
  if (finishCallback) {
    auto callback = std::move(finishCallback);
    finishCallback = nullptr;
    callback();
  }
}

}  // namespace CoreGame
