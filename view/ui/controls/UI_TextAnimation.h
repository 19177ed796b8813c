#pragma once
// UI_TextAnimation: a typewriter. The text is cut at the pause marks
// "[pause]", "[Pause]" and "[PAUSE]" into segments (empty ones dropped) and
// shown without them, stepCharCount characters every stepTime, stopping at
// the end of each segment until Boost. Boost: standard speed turns
// accelerated (acceleratedStepCharCount every acceleratedStepTime), an
// accelerated segment is shown whole at once, a pause resumes at standard
// speed. At most one step a frame. Finish shows everything and calls the
// stored finish callback once. A blank text, or one made only of pause
// marks, empties the label and finishes at once. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

namespace CoreGame {

class UI_TextAnimation : public GameBehaviour {
 public:
  enum class BoostType : int32_t { StandardSpeed = 0, AcceleratedSpeed = 1, Pause = 2 };

  ~UI_TextAnimation() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetDesiredText(std::string_view value,
                      std::function<void()> finishCallback,
                      std::function<void(int)> lineValidateCallback = {});
  void ResetText();
  void Boost();
  void Finish();
  bool IsComplete() const { return isComplete; }
  BoostType CurrentBoostType() const { return boostType; }
  const std::vector<int>& PauseNumbers() const { return pauseNumbers; }
  // One frame's worth of typing (the frame update calls it).
  void Tick(float deltaTime);

  Engine::Ref<Engine::TextLabel> textLabel;
  float stepTime = 0.008f;
  int stepCharCount = 2;
  float acceleratedStepTime = 0.0f;
  int acceleratedStepCharCount = 14;

 protected:
  void OnUpdate() override;

 private:
  void Step(float deltaTime, float time, int charCount);
  void EnterPause();

  std::function<void()> finishCallback;
  BoostType boostType = BoostType::Pause;
  std::vector<int> pauseNumbers;
  size_t numIndex = 0;
  int currentEdge = 0;
  float timer = 0.0f;
  bool isComplete = true;
};

}  // namespace CoreGame
