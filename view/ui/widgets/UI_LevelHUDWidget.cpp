/*
 * Turns account values into a level number, a bar and a tip text. The base class does the drawing;
 * the two derived widgets subscribe to their own account fields at model mounting and push values
 * into it whenever a field changes. Both keep a raw account pointer that is set at mounting and
 * nulled at release, and the tip texts are built from it on demand.
 */
#include "view/ui/widgets/UI_LevelHUDWidget.h"

#include "config_game/config_beauty_level_grades.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiTextHelpers.h"

namespace CoreGame {

namespace {

using UiHelpers::Text;

}  // namespace

void UI_LevelHUDWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("progressImage", progressImage);
  visitor.Field("levelLabel", levelLabel);
}

void UI_LevelHUDWidget::UpdateLevel(uint32_t level) {
  if (shownLevel == level)
    return;
  // Recorded even when there is no label, so repeating the same level does nothing afterwards.
  shownLevel = level;
  if (Engine::TextLabel* label = levelLabel.Get())
    label->SetText(std::to_string(level));
}

void UI_LevelHUDWidget::UpdateProgress(float min, float max, float current) {
  Engine::Image* image = progressImage.Get();
  if (image == nullptr)
    return;
  // With min 100, max 300 and current 150 the fill is 50 / 200 = 0.25. The test also keeps the
  // division away from a zero step. The ratio is not clamped here, so a current value outside the
  // range passes through as it is.
  image->SetFillAmount(max > min ? (current - min) / (max - min) : 1.0f);
}

UI_AccountLevelHUDWidget::~UI_AccountLevelHUDWidget() {
  MarkDestroyed();
}

void UI_AccountLevelHUDWidget::MountModel(GameModels::BM_Root& root) {
  account = &root.Account();
  // The stored level counts from zero: a value of 4 is shown as 5. The listeners use the account
  // pointer without a null check, so they must not run once ReleaseModel has cleared it; that is
  // why they go into ModelCallbacks.
  account->AccountLevel().ChangeEvent().AddListener(
      ModelCallbacks(),
      {this, [this](auto*) { UpdateLevel(account->AccountLevel().Value() + 1); }});
  account->AccountXp().ChangeEvent().AddListener(ModelCallbacks(),
                                                 {this, [this](auto*) { UpdateBar(); }});
  account->ExpForNextLvl().ChangeEvent().AddListener(ModelCallbacks(),
                                                     {this, [this](auto*) { UpdateBar(); }});
}

// Reads all three values afresh, so it does not matter which of the events led here.
void UI_AccountLevelHUDWidget::UpdateBar() {
  UpdateProgress(static_cast<float>(account->PreviousStepExp().Value()),
                 static_cast<float>(account->ExpForNextLvl().Value()),
                 static_cast<float>(account->AccountXp().Value()));
}

// Despite the name, the result is finished text of two lines, not a key to look up again.
std::string UI_AccountLevelHUDWidget::GetTipTextKey() {
  if (account == nullptr)
    return {};
  return Text("ui_top_hud_level_notification") + "\n" +
         CompositeFormatter::Format(Text("ui_top_hud_level_xp_notification"),
                                    {TextValue(account->GetCurrentXpUiValue()),
                                     TextValue(account->GetNextLevelXpUiValue())});
}

UI_BeautyLevelHUDWidget::~UI_BeautyLevelHUDWidget() {
  MarkDestroyed();
}

void UI_BeautyLevelHUDWidget::MountModel(GameModels::BM_Root& root) {
  account = &root.Account();
  account->BeautyLevel().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto*) { UpdateLevel(account->BeautyLevel().Value() + 1); }});
  account->Beauty().ChangeEvent().AddListener(ModelCallbacks(),
                                              {this, [this](auto*) { UpdateBar(); }});
  account->BeautyForNextLvl().ChangeEvent().AddListener(ModelCallbacks(),
                                                        {this, [this](auto*) { UpdateBar(); }});
}

void UI_BeautyLevelHUDWidget::UpdateBar() {
  UpdateProgress(static_cast<float>(account->PreviousStepBeauty().Value()),
                 static_cast<float>(account->BeautyForNextLvl().Value()),
                 static_cast<float>(account->Beauty().Value()));
}

// The grade is looked up by the stored level, not by the number on the label: when the label shows
// 4, grade 3 is used. The null check comes first because both the lookup and the texts need the
// account.
std::string UI_BeautyLevelHUDWidget::GetTipTextKey() {
  if (account == nullptr)
    return {};
  // Read at the tap: the configs are the current load's.
  const auto& grade = CoreGameImpl::GameConfigsAccessor::Instance()->BeautyLevelingGrades().Find(
      account->BeautyLevel().Value());
  return Text("ui_top_hud_beuty_notification") + "\n" +
         CompositeFormatter::Format(Text("ui_top_hud_beauty_points_notification"),
                                    {TextValue(account->Beauty().Value()),
                                     TextValue(account->BeautyForNextLvl().Value())}) +
         "\n" +
         CompositeFormatter::Format(Text("ui_top_hud_beauty_tips_notification"),
                                    {TextValue(grade.tips())});
}

}  // namespace CoreGame
