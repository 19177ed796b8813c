/*
 * Turns a count of UTC seconds into a calendar day and month and writes both into optional labels.
 */
#include "view/ui/events/UI_EventDate.h"

#include <chrono>
#include <string>

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void UI_EventDate::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("day", day);
  visitor.Field("month", month);
}

void UI_EventDate::MountData(uint64_t utcSeconds) {
  using namespace std::chrono;
  // floor drops the time of day: 90000 seconds become day 1 since the epoch, 2 January, shown as
  // "2" and "1".
  const sys_days days = floor<std::chrono::days>(sys_seconds(seconds(utcSeconds)));
  const year_month_day date{days};
  if (Engine::TextLabel* label = day.Get())
    label->SetText(std::to_string(static_cast<unsigned>(date.day())));
  if (Engine::TextLabel* label = month.Get())
    label->SetText(std::to_string(static_cast<unsigned>(date.month())));
}

}  // namespace CoreGame
