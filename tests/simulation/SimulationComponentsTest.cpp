/*
 * Registers the simulation's components and checks that the engine's registry returns, for four
 * C++ types, the exact string expected as each one's component name.
 */
#include <typeindex>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "simulation/SimulationComponents.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_DeliveryInteractionObject.h"
#include "simulation/ai/BM_StoveInteractionObject.h"
#include "simulation/level/BM_LevelManager.h"

TEST(SimulationComponents, ContentCanNameTheLevelAndItsCharacters) {
  CoreGame::RegisterSimulationComponents();
  CoreGame::RegisterSimulationComponents();  // again: nothing changes
  // Names are checked only after both calls, so a second registration that dropped or renamed one
  // of these types would fail here.
  EXPECT_EQ(Engine::ComponentRegistry::NameOf<BM_LevelManager>(), "BM_LevelManager");
  EXPECT_EQ(Engine::ComponentRegistry::NameOf<BM_CharacterInteractionObject>(),
            "BM_CharacterInteractionObject");
  // The level's furniture names its specialised objects.
  EXPECT_EQ(Engine::ComponentRegistry::NameOf<BM_StoveInteractionObject>(),
            "BM_StoveInteractionObject");
  EXPECT_EQ(Engine::ComponentRegistry::NameOf<BM_DeliveryInteractionObject>(),
            "BM_DeliveryInteractionObject");
}
