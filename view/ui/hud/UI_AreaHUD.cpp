/*
 * Keeps one area's event button in step with the game's events. MountData binds the area and
 * subscribes to the available events and the running one; each notification ends in
 * UpdateAreaEvents, which works the button out afresh rather than tracking single changes. The
 * button's click and OnTap both go through ShowAvailableEvents.
 */
#include "view/ui/hud/UI_AreaHUD.h"

#include <string>

#include "client_view_data/view_data_events.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/hud/IUI_EventsInfo_Frame.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

UI_AreaHUD::~UI_AreaHUD() {
  KillLifeToken();
}

void UI_AreaHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("eventLabel", eventLabel);
  visitor.Field("eventBtn", eventBtn);
}

void UI_AreaHUD::MountData(GameModels::BM_EnvArea& area) {
  // A remount would otherwise leave the earlier subscriptions in place and update once for each of
  // them.
  modelCallbacks.Clear();
  model = WeakRef<GameModels::BM_EnvArea>(&area);
  // The flag stops a remount from adding a second listener, which would open the popup twice per
  // click. It is set only when the button exists, so a later mount can still wire it.
  if (Engine::Button* button = eventBtn.Get(); button != nullptr && !clickWired) {
    clickWired = true;
    // The toolkit's event has no single removal: one listener for the
    // HUD's life, inert once the HUD is gone or unmounted.
    button->OnClick().AddListener([self = WeakRef<UI_AreaHUD>(this)] {
      if (UI_AreaHUD* hud = self.Target(); hud != nullptr && hud->Model() != nullptr)
        hud->ShowAvailableEvents();
    });
  }
  GameModels::BM_Events& events = GameModels::GameModelsRoot::BaseRoot().Events();
  using ListArg = const GameModels::BM_Events::EventList::Collection&;
  events.AvailableEvents().AddedEvent().AddListener(
      modelCallbacks, Callback<ListArg>(this, [this](ListArg) { UpdateAreaEvents(); }), true);
  events.AvailableEvents().RemoveEvent().AddListener(
      modelCallbacks, Callback<ListArg>(this, [this](ListArg) { UpdateAreaEvents(); }), false);
  using ActiveArg =
      IEventedProperty<GameModels::BM_Events, GameModels::BM_Events::EventPtr>::EventArg;
  events.CurrentActiveEvent().ChangeEvent().AddListener(
      modelCallbacks, Callback<ActiveArg>(this, [this](ActiveArg) { UpdateAreaEvents(); }), true);
  UpdateAreaEvents();
}

void UI_AreaHUD::ShowButton(bool show) {
  if (Engine::Button* button = eventBtn.Get())
    button->GetSceneObject().SetActive(show);
}

void UI_AreaHUD::UpdateAreaEvents() {
  GameModels::BM_EnvArea* area = model.Target();
  GameModels::BM_Events& events = GameModels::GameModelsRoot::BaseRoot().Events();
  // A running event hides the button whatever the list holds.
  if (area == nullptr || events.CurrentActiveEvent().Value() != nullptr) {
    ShowButton(false);
    return;
  }
  // List order decides: if the events belong to areas B, A, A and this is area A, the second one
  // names the label.
  for (const auto& event : events.AvailableEvents().Elements()) {
    if (event == nullptr || event->AreaTypeId() != area->EnvAreaTypeId())
      continue;
    if (Engine::TextLabel* label = eventLabel.Get())
      label->SetText(Kelvra::Game::LocalizationManager::GetText(event->ViewData().textname()));
    ShowButton(true);
    return;
  }
  ShowButton(false);
}

void UI_AreaHUD::ShowAvailableEvents() {
  const auto& available = GameModels::GameModelsRoot::BaseRoot().Events().AvailableEvents();
  IUI_Manager* ui = IUI_Manager::Instance();
  // The emptiness test must stay first, as the next one reads the front element.
  if (available.Elements().empty() || available.Elements().front() == nullptr || ui == nullptr)
    return;
  ui->ShowWidgetMounted<IUI_EventsInfo_Frame>(eWidgetType::EventsInfo,
                                              *available.Elements().front());
}

bool UI_AreaHUD::IsReadyToTap() const {
  const Engine::Button* button = eventBtn.Get();
  // Reads the flag that ShowButton sets, so a hidden or missing button refuses the tap.
  return button != nullptr && button->GetSceneObject().ActiveSelf();
}

void UI_AreaHUD::OnTap() {
  ShowAvailableEvents();
  // Raised even when no popup could be opened.
  clickEvent.Invoke();
}

void UI_AreaHUD::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // Cleared before the button hides, so no later event change can show it again. Resetting the
  // area makes the click listener inert; clickWired stays set, and that listener serves the next
  // mount.
  modelCallbacks.Clear();
  ShowButton(false);
  model.Reset();
}

}  // namespace CoreGame
