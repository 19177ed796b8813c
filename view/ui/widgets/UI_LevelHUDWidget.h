#pragma once
// UI_LevelHUDWidget: one level of the HUD's level slot, a number and a bar
// filled toward the next level. UpdateLevel writes the number;
// UpdateProgress fills the bar with (current - min) / (max - min), full when
// max is not above min (the top level, or thresholds that leave no step).
// The label is rewritten only when the number changes. GetTipTextKey is the
// complete localised tip of the level shown. The two levels follow the
// model across reloads (UI_ModelWidget); while released the tip is empty.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_ModelWidget.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_Account;
}

namespace CoreGame {

class UI_LevelHUDWidget : public UI_Widget {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateLevel(uint32_t level);
  void UpdateProgress(float min, float max, float current);
  virtual std::string GetTipTextKey() = 0;

  Engine::Ref<Engine::Image> progressImage;
  Engine::Ref<Engine::TextLabel> levelLabel;

 private:
  std::optional<uint32_t> shownLevel;
};

// The account level: AccountLevel + 1, the bar from PreviousStepExp to
// ExpForNextLvl at AccountXp.
class UI_AccountLevelHUDWidget final : public UI_ModelWidgetOf<UI_LevelHUDWidget> {
 public:
  ~UI_AccountLevelHUDWidget() override;
  std::string GetTipTextKey() override;

 protected:
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override { account = nullptr; }

 private:
  void UpdateBar();

  GameModels::BM_Account* account = nullptr;
};

// The beauty level: BeautyLevel + 1, the bar from PreviousStepBeauty to
// BeautyForNextLvl at Beauty. Its tip names the tips bonus of the current
// beauty grade; a level without a grade throws the lookup's error.
class UI_BeautyLevelHUDWidget final : public UI_ModelWidgetOf<UI_LevelHUDWidget> {
 public:
  ~UI_BeautyLevelHUDWidget() override;
  std::string GetTipTextKey() override;

 protected:
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override { account = nullptr; }

 private:
  void UpdateBar();

  GameModels::BM_Account* account = nullptr;
};

}  // namespace CoreGame
