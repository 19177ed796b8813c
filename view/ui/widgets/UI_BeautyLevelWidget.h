#pragma once
// UI_BeautyLevelWidget: the larger beauty level, a number, a "gained/needed"
// label and an optional progress bar. Unless `manualUpdated`, it follows the
// account's beauty level (instant bar) and its points and next threshold
// (tweened bar) from its preparation on; otherwise only its owner's
// UpdateProgress calls change it. Labels are rewritten only when their
// values change. At the top level (next threshold 0) the bar is full.
// Main thread only.
#include <cstdint>
#include <optional>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_BeautyLevelWidget final : public UI_Widget {
 public:
  ~UI_BeautyLevelWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateProgress(bool instant);

  Engine::Ref<UI_ProgressBarWidget> progressBarWidget;
  Engine::Ref<Engine::TextLabel> progresslabel;
  Engine::Ref<Engine::TextLabel> levelLabel;
  bool manualUpdated = false;

 protected:
  void InitialPrepare() override;

 private:
  WeakCallbacksStorage modelCallbacks;
  std::optional<uint32_t> shownLevel;
  std::optional<std::pair<int64_t, uint64_t>> shownProgress;
};

}  // namespace CoreGame
