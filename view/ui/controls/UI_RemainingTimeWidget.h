#pragma once
// UI_RemainingTimeWidget: a countdown label, redrawn with the localised time
// text on every update of the mounted time stamp (at once while it runs).
// A stopped time stamp leaves the label as it is. Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class TimeStamp;

class UI_RemainingTimeWidget : public UI_Behaviour {
 public:
  ~UI_RemainingTimeWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(TimeStamp* timeStamp);
  TimeStamp* CurrentTimeStamp() const { return currentTimeStamp.Target(); }

  Engine::Ref<Engine::TextLabel> label;

 private:
  WeakRef<TimeStamp> currentTimeStamp;
  WeakCallbacksStorage stampCallbacks;
};

}  // namespace CoreGame
