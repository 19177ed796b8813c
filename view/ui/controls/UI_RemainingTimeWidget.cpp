/*
 * Writes a time stamp's remaining time into a label whenever the stamp reports an update.
 */
#include "view/ui/controls/UI_RemainingTimeWidget.h"

#include "core/timing/TimeStamp.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationManager.h"

namespace CoreGame {

void UI_RemainingTimeWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("label", label);
}

void UI_RemainingTimeWidget::MountModel(TimeStamp* timeStamp) {
  // Ends the previous stamp's subscription before anything else, so two stamps never write to one
  // label; mounting null stops there and keeps the last text.
  stampCallbacks.Clear();
  currentTimeStamp = WeakRef<TimeStamp>(timeStamp);
  if (timeStamp == nullptr)
    return;
  timeStamp->TimeUpdatedEvent().AddListener(
      stampCallbacks,
      {this, [this](TimeStamp* stamp) {
         if (Engine::TextLabel* l = label.Get())
           l->SetText(Kelvra::Game::LocalizationManager::GetTimeString(stamp->RemainingTime()));
       }});
}

}  // namespace CoreGame
