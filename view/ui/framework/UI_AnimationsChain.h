#pragma once
// UI_AnimationsChain: plays its animations one after another and completes
// after the last. Stopping the chain does not stop the animation running in
// it: that one runs to its end, and its completion no longer reaches the
// chain. The index is 0 whenever the chain is idle. Main thread only.
#include <optional>

#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Animation.h"

namespace CoreGame {

class UI_AnimationsChain : public UI_Animation {
 public:
  ~UI_AnimationsChain() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void Reset() override;
  int CurrentAnimationIndex() const { return currentAnimationIndex; }

  Engine::RefList<UI_Animation> animations;

 protected:
  void OnPlay() override;
  void OnStop() override;

 private:
  UI_Animation* At(int index) const;
  void PlayCurrent();
  void NextStep();

  int currentAnimationIndex = 0;
  std::optional<WeakDelegateArgs0> stepListener;
};

}  // namespace CoreGame
