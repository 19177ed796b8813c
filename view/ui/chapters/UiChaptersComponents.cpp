/*
 * Registers the chapters page, its pager and the screen with the component registry, each under a
 * string equal to its class name.
 */
#include "view/ui/chapters/UiChaptersComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/chapters/UI_ChaptersScreen.h"

namespace CoreGame {

void RegisterUiChaptersComponents() {
  Engine::ComponentRegistry::Register<UI_ChapterWidget>("UI_ChapterWidget");
  Engine::ComponentRegistry::Register<UI_ChaptersGroupWidget>("UI_ChaptersGroupWidget");
  Engine::ComponentRegistry::Register<UI_ChaptersScreen>("UI_ChaptersScreen");
}

}  // namespace CoreGame
