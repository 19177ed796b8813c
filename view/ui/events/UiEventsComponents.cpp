/*
 * Registers the event UI's component types with the engine, each under its class name, through
 * independent calls.
 */
#include "view/ui/events/UiEventsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/events/UI_EventDate.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/events/UI_EventDetailsScreen_Frame.h"
#include "view/ui/events/UI_EventStagesInfo.h"

namespace CoreGame {

void RegisterUiEventsComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<UI_EventDate>("UI_EventDate");
  // UI_EventReward shares a header with UI_EventStagesInfo but is a component in its own right, so
  // it needs its own entry.
  ComponentRegistry::Register<UI_EventReward>("UI_EventReward");
  ComponentRegistry::Register<UI_EventStagesInfo>("UI_EventStagesInfo");
  ComponentRegistry::Register<UI_EventDetailsScreen>("UI_EventDetailsScreen");
  ComponentRegistry::Register<UI_EventDetailsScreen_Frame>("UI_EventDetailsScreen_Frame");
}

}  // namespace CoreGame
