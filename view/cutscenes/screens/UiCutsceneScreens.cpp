#include "view/cutscenes/screens/UiCutsceneScreens.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/cutscenes/screens/UI_CutsceneModeScreen.h"
#include "view/cutscenes/screens/UI_VideoScreen.h"
#include "view/cutscenes/screens/UI_VideoScreen_Frame.h"

namespace CoreGame {

void RegisterCutsceneScreenComponents() {
  Engine::ComponentRegistry::Register<UI_CutsceneModeScreen>("UI_CutsceneModeScreen");
  Engine::ComponentRegistry::Register<UI_VideoScreen_Frame>("UI_VideoScreen_Frame");
  Engine::ComponentRegistry::Register<UI_VideoScreen>("UI_VideoScreen");
}

}  // namespace CoreGame
