#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "view/world/WorldViewComponents.h"

namespace {

TEST(WorldViewComponents, ContentCanNameTheVisualComponents) {
  CoreGame::RegisterWorldViewComponents();
  CoreGame::RegisterWorldViewComponents();  // again: nothing changes
  for (const char* name : {"V_VisualSystem", "V_GlowEffect", "UI_GlowEffect"}) {
    EXPECT_TRUE(Engine::ComponentRegistry::IsRegistered(name)) << name;
  }
}

}  // namespace
