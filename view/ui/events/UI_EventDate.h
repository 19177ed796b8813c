#pragma once
// UI_EventDate: one date of an event, the day of the month and the month
// number (1 to 12) of a UTC time in Unix seconds, as plain decimals.
// Main thread only.
#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_EventDate : public UI_Behaviour {
 public:
  ~UI_EventDate() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(uint64_t utcSeconds);

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> day;
  Engine::Ref<Engine::TextLabel> month;
};

}  // namespace CoreGame
