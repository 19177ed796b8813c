/*
 * Runs a list of animations in sequence by listening for the completion of the current one. The
 * index and the single step listener are the whole state.
 */
#include "view/ui/framework/UI_AnimationsChain.h"

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void UI_AnimationsChain::Describe(Engine::FieldVisitor& visitor) {
  UI_Animation::Describe(visitor);
  visitor.Field("animations", animations);
}

UI_Animation* UI_AnimationsChain::At(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= animations.items.size())
    return nullptr;
  return animations.items[static_cast<size_t>(index)].Get();
}

// Play calls this before OnPlay, so later animations already wait in their start state.
void UI_AnimationsChain::Reset() {
  for (auto& item : animations.items)
    if (UI_Animation* animation = item.Get())
      animation->Reset();
}

void UI_AnimationsChain::OnPlay() {
  UI_Animation::OnPlay();
  PlayCurrent();
}

void UI_AnimationsChain::PlayCurrent() {
  UI_Animation* animation = At(currentAnimationIndex);
  // An empty slot is stepped over.
  if (animation == nullptr) {
    NextStep();
    return;
  }
  // Added before Play, so a step that completes inside Play is still heard.
  stepListener =
      animation->OnComplete().AddListener(WeakCallbacks(), {this, [this] { NextStep(); }});
  animation->Play();
}

void UI_AnimationsChain::NextStep() {
  if (stepListener) {
    stepListener->Dispose();
    stepListener.reset();
  }
  // With three animations the index reaches 3 after the last one, which ends the chain.
  ++currentAnimationIndex;
  if (static_cast<size_t>(currentAnimationIndex) < animations.items.size())
    PlayCurrent();
  else
    Complete();
}

void UI_AnimationsChain::OnStop() {
  UI_Animation::OnStop();
  if (stepListener) {
    stepListener->Dispose();
    stepListener.reset();
  }
  currentAnimationIndex = 0;
}

}  // namespace CoreGame
