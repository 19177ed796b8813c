/*
 * Turns the account's beauty level, points and threshold into a number, a label and a bar fill.
 * Both ways of driving the widget, the model listeners set in MountModel and direct calls by an
 * owner, end in UpdateProgress, which reads everything afresh from the current model. It remembers
 * the last shown level and progress, so several events for one change don't rewrite the labels.
 */
#include "view/ui/widgets/UI_BeautyLevelWidget.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace CoreGame {

UI_BeautyLevelWidget::~UI_BeautyLevelWidget() {
  MarkDestroyed();
}

void UI_BeautyLevelWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("progressBarWidget", progressBarWidget);
  visitor.Field("progresslabel", progresslabel);
  visitor.Field("levelLabel", levelLabel);
  visitor.Field("manualUpdated", manualUpdated);
}

void UI_BeautyLevelWidget::MountModel(GameModels::BM_Root& root) {
  // With manualUpdated set no listener is added and nothing is drawn here, so the owner must make
  // the first UpdateProgress call itself.
  if (manualUpdated)
    return;
  GameModels::BM_Account& account = root.Account();
  account.BeautyLevel().ChangeEvent().AddListener(ModelCallbacks(),
                                                  {this, [this](auto*) { UpdateProgress(true); }});
  account.Beauty().ChangeEvent().AddListener(ModelCallbacks(),
                                             {this, [this](auto*) { UpdateProgress(false); }});
  account.BeautyForNextLvl().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto*) { UpdateProgress(false); }});
  UpdateProgress(false);
}

void UI_BeautyLevelWidget::UpdateProgress(bool instant) {
  GameModels::BM_Account& account = GameModels::GameModelsRoot::BaseRoot().Account();
  // The model counts levels from 0 and the player sees them from 1: a stored 4 shows as 5.
  const uint32_t level = account.BeautyLevel().Value() + 1;
  if (shownLevel != level) {
    shownLevel = level;
    if (Engine::TextLabel* label = levelLabel.Get())
      label->SetText(std::to_string(level));
  }
  const std::pair<int64_t, uint64_t> progress{account.GetCurrentBeautyUiValue(),
                                              account.GetNextLevelBeautyUiValue()};
  // shownProgress starts empty, so the first call writes the label even for 0/0.
  if (shownProgress != progress) {
    shownProgress = progress;
    if (Engine::TextLabel* label = progresslabel.Get())
      label->SetText(CompositeFormatter::Format(
          "{0}/{1}", {TextValue(progress.first), TextValue(progress.second)}));
  }
  UI_ProgressBarWidget* bar = progressBarWidget.Get();
  if (bar == nullptr)
    return;
  // The fill covers the current step only, not the total points. With a previous threshold of 100,
  // a next one of 200 and 130 points, gained is 30, span is 100 and the bar stands at 0.3. Points
  // below the previous threshold count as 0 gained, and an empty span gives a full bar instead of
  // a division by zero.
  const uint32_t next = account.BeautyForNextLvl().Value();
  float value = 1.0f;
  if (next != 0) {
    const int64_t gained =
        std::max<int64_t>(0, static_cast<int64_t>(account.Beauty().Value()) -
                                 static_cast<int64_t>(account.PreviousStepBeauty().Value()));
    const uint32_t span = next - account.PreviousStepBeauty().Value();
    value = span != 0 ? static_cast<float>(gained) / static_cast<float>(span) : 1.0f;
  }
  bar->SetValue(value, instant);
}

}  // namespace CoreGame
