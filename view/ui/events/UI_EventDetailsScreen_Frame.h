#pragma once
// UI_EventDetailsScreen_Frame: the event details screen's frame. It keeps
// the event it is given (weakly) and mounts it into the content as soon as
// the content is loaded; a frame without an event mounts nothing. Main
// thread only.
#include "core/events/WeakRef.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/framework/UI_Specific.h"

namespace CoreGame {

class UI_EventDetailsScreen_Frame : public UI_Screen_Specific<UI_EventDetailsScreen> {
 public:
  ~UI_EventDetailsScreen_Frame() override { MarkDestroyed(); }

  void MountData(GameModels::BM_Event& value);
  GameModels::BM_Event* Model() const { return model.Target(); }
  bool LostItsSubject() const override { return IsSubjectGone(model); }
  void UpdateLoadedContent();

 protected:
  void OnSpecificContentLoaded(UI_EventDetailsScreen* loaded) override;

 private:
  WeakRef<GameModels::BM_Event> model;
};

}  // namespace CoreGame
