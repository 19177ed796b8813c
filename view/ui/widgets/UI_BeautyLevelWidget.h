#pragma once
// UI_BeautyLevelWidget: the larger beauty level, a number, a "gained/needed"
// label and an optional progress bar. Unless `manualUpdated`, it follows the
// account's beauty level (instant bar) and its points and next threshold
// (tweened bar) from its preparation on; otherwise only its owner's
// UpdateProgress calls change it. Labels are rewritten only when their
// values change. At the top level (next threshold 0) the bar is full.
// Following, it mounts on each model a reload builds (UI_ModelWidget); its
// owner's UpdateProgress reads the current model. Main thread only.
#include <cstdint>
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/framework/UI_ModelWidget.h"

namespace CoreGame {

class UI_BeautyLevelWidget final : public UI_ModelWidget {
 public:
  ~UI_BeautyLevelWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateProgress(bool instant);

  Engine::Ref<UI_ProgressBarWidget> progressBarWidget;
  Engine::Ref<Engine::TextLabel> progresslabel;
  Engine::Ref<Engine::TextLabel> levelLabel;
  bool manualUpdated = false;

 protected:
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override {}

 private:
  std::optional<uint32_t> shownLevel;
  std::optional<std::pair<int64_t, uint64_t>> shownProgress;
};

}  // namespace CoreGame
