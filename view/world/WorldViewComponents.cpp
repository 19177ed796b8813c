#include "view/world/WorldViewComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/world/toolkit/UI_BtnHandlers.h"
#include "view/world/toolkit/UI_CanvasCorrector.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/toolkit/UI_CanvasScalerInitializer.h"
#include "view/world/toolkit/V_Bounds.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"
#include "view/world/toolkit/V_FollowTo.h"
#include "view/world/toolkit/V_ObjectInstantiator.h"

namespace CoreGame {

void RegisterWorldViewComponents() {
  // The view toolkit.
  Engine::ComponentRegistry::Register<V_EntityComponentAccessor>("V_EntityComponentAccessor");
  Engine::ComponentRegistry::Register<V_ObjectInstantiator>("V_ObjectInstantiator");
  Engine::ComponentRegistry::Register<V_FollowTo>("V_FollowTo");
  Engine::ComponentRegistry::Register<V_LookAtCamera>("V_LookAtCamera");
  Engine::ComponentRegistry::Register<V_Bounds>("V_Bounds");
  Engine::ComponentRegistry::Register<UI_CanvasScalerInitializer>("UI_CanvasScalerInitializer");
  Engine::ComponentRegistry::Register<UI_CanvasCorrector>("UI_CanvasCorrector");
  Engine::ComponentRegistry::Register<UI_CanvasGroupControl>("UI_CanvasGroupControl");
  Engine::ComponentRegistry::Register<UI_BtnHandler_OpenCloseWidget>(
      "UI_BtnHandler_OpenCloseWidget");
  Engine::ComponentRegistry::Register<UI_BtnHandler_OpenPrevScreen>("UI_BtnHandler_OpenPrevScreen");
  Engine::ComponentRegistry::Register<UI_BtnHandler_OpenScreen>("UI_BtnHandler_OpenScreen");
}

}  // namespace CoreGame
