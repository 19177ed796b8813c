#pragma once
// UI_AreaHUD: on an opened area's floor, the button that announces an event
// available in this area and opens the events popup.
//
// - MountData(area): follows the available events (added, removed) and the
//   running event. While an event runs the button hides; otherwise the first
//   available event of this area names the label (its view data's TextName,
//   localised) and shows the button; none hides it.
// - The button, and a tap (ready while the button is active), open the
//   EventsInfo popup with the first available event, mounted before it
//   shows; ClickEvent follows the tap. A frame that is not an events popup
//   opens nothing.
// - Before despawn: subscriptions end, the button hides, the area is let go.
// Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/ui/IUI_AreaHUD.h"

namespace CoreGame {

class UI_AreaHUD : public UI_Behaviour, public IUI_AreaHUD {
 public:
  ~UI_AreaHUD() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_AreaHUD
  void MountData(GameModels::BM_EnvArea& area) override;

  bool IsReadyToTap() const;
  void OnTap();
  void PlayTapEffects() {}
  IWeakEventArgs0& ClickEvent() { return clickEvent; }
  GameModels::BM_EnvArea* Model() const { return model.Target(); }

  Engine::Ref<Engine::TextLabel> eventLabel;
  Engine::Ref<Engine::Button> eventBtn;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void UpdateAreaEvents();
  void ShowAvailableEvents();
  void ShowButton(bool show);

  WeakRef<GameModels::BM_EnvArea> model;
  WeakCallbacksStorage modelCallbacks;
  WeakEventArgs0 clickEvent;
  bool clickWired = false;
};

}  // namespace CoreGame
