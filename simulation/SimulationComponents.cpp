/*
 * Makes the simulation's component classes known to the engine's registry by name, then sets up
 * the animation state triggers and the interaction behaviour. One call brings up all three parts.
 * A new component joins them through a line in this function and an include that declares its
 * class.
 */
#include "simulation/SimulationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_DeliveryInteractionObject.h"
#include "simulation/ai/BM_EntranceInteractionObject.h"
#include "simulation/ai/BM_EquipmentSlot.h"
#include "simulation/ai/BM_InteractionBehaviour.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/BM_ProductionInteractionObject.h"
#include "simulation/ai/BM_StoveInteractionObject.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/BM_LevelProxySystem.h"
#include "simulation/motion/BM_AnimationStateTriggers.h"
#include "simulation/motion/BM_LevelObstacle.h"
#include "simulation/motion/BM_NavigationAgent.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "simulation/motion/V_LevelPathfindingManager.h"

namespace CoreGame {

void RegisterSimulationComponents() {
  using Engine::ComponentRegistry;
  // The type and the string are separate arguments, so the language does not check that they
  // agree: renaming a class leaves its string as it was, and a string put beside the wrong class
  // still compiles.
  ComponentRegistry::Register<BM_LevelManager>("BM_LevelManager");
  ComponentRegistry::Register<BM_LevelArea>("BM_LevelArea");
  ComponentRegistry::Register<BM_InteractionObject>("BM_InteractionObject");
  // The character's class derives from BM_InteractionObject and still has its own line, because
  // each registration names one exact type.
  ComponentRegistry::Register<BM_CharacterInteractionObject>("BM_CharacterInteractionObject");
  ComponentRegistry::Register<BM_EntranceInteractionObject>("BM_EntranceInteractionObject");
  ComponentRegistry::Register<BM_ProductionInteractionObject>("BM_ProductionInteractionObject");
  ComponentRegistry::Register<BM_StoveInteractionObject>("BM_StoveInteractionObject");
  ComponentRegistry::Register<BM_DeliveryInteractionObject>("BM_DeliveryInteractionObject");
  ComponentRegistry::Register<BM_EquipmentSlot>("BM_EquipmentSlot");
  ComponentRegistry::Register<BM_ObjectProps>("BM_ObjectProps");
  // This type and the two after it have no include named after them; their declarations arrive
  // through the headers listed above, so an include that looks unrelated may still be needed.
  ComponentRegistry::Register<BM_ObjectPropsGroup>("BM_ObjectPropsGroup");
  ComponentRegistry::Register<BM_ObjectMultiProps>("BM_ObjectMultiProps");
  ComponentRegistry::Register<BM_PropsProgress_Pieces>("BM_PropsProgress_Pieces");
  ComponentRegistry::Register<BM_LevelProxySystem>("BM_LevelProxySystem");
  ComponentRegistry::Register<BM_NavigationAgent>("BM_NavigationAgent");
  ComponentRegistry::Register<V_CharacterVisualController>("V_CharacterVisualController");
  ComponentRegistry::Register<V_LevelPathfindingManager>("V_LevelPathfindingManager");
  ComponentRegistry::Register<BM_LevelObstacle>("BM_LevelObstacle");
  // BM_DynamicObstacle and BM_WallLevelObstacle are likewise declared by way of another header in
  // the list.
  ComponentRegistry::Register<BM_DynamicObstacle>("BM_DynamicObstacle");
  ComponentRegistry::Register<BM_WallLevelObstacle>("BM_WallLevelObstacle");
  // Animator controllers in content name the state triggers.
  RegisterAnimationStateTriggers();
  // Interactions run their action trees through the behaviour.
  BM_InteractionBehaviour::Install();
}

}  // namespace CoreGame
