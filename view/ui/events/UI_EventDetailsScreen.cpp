/*
 * Shows one event's dates and stages and turns the screen's four buttons into jumps to other
 * screens. The buttons are wired once in InitialPrepare and do not depend on the event; MountData
 * can run again and again and hands the event on to the child elements.
 */
#include "view/ui/events/UI_EventDetailsScreen.h"

#include "pdata/pdata_game_base.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Event.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_EventDetailsScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("ordersBtn", ordersBtn);
  visitor.Field("recipesBtn", recipesBtn);
  visitor.Field("missionsBtn", missionsBtn);
  visitor.Field("stagesInfo", stagesInfo);
  visitor.Field("dateFrom", dateFrom);
  visitor.Field("dateTo", dateTo);
}

void UI_EventDetailsScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // Preparing twice would otherwise add a second listener to every button, and one click would
  // request the screen twice.
  if (clicksWired)
    return;
  clicksWired = true;
  // The toolkit's event has no single removal: one listener for the
  // screen's life, inert once the screen is gone.
  const auto wire = [this](Engine::Button* button, eScreenType target) {
    if (button == nullptr)
      return;
    button->OnClick().AddListener([self = WeakRef<UI_EventDetailsScreen>(this), target] {
      IUI_Manager* ui = IUI_Manager::Instance();
      if (self.Target() != nullptr && ui != nullptr)
        ui->ShowScreen(target);
    });
  };
  // Closing means going to the same screen as the orders button.
  wire(closeBtn.Get(), eScreenType::Ovenry);
  wire(ordersBtn.Get(), eScreenType::Ovenry);
  wire(recipesBtn.Get(), eScreenType::Recipes);
  wire(missionsBtn.Get(), eScreenType::LocalMission);
}

void UI_EventDetailsScreen::MountData(GameModels::BM_Event& value) {
  model = &value;
  // An event without dynamic data passes 0 for both dates, which appears as 1 January.
  const pdata::ActiveEvent* data = value.DynamicData();
  if (UI_EventDate* from = dateFrom.Get())
    from->MountData(data != nullptr ? data->starttime() : 0u);
  if (UI_EventDate* to = dateTo.Get())
    to->MountData(data != nullptr ? data->finishtime() : 0u);
  if (UI_EventStagesInfo* stages = stagesInfo.Get())
    stages->MountData(value);
}

}  // namespace CoreGame
