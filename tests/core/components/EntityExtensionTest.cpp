/*
 * Checks both forms of EntityExtension::AddComponentAndInit, the template one and the one that
 * takes a typeid. Either returns a behaviour that has already been created, constructed and
 * inited.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/components/EntityExtension.h"
#include "core/components/GameBehaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::EntityExtension;

struct Marker : Engine::Component {};
struct OtherMarker : Engine::Component {};

class EntityExtensionTest : public ::testing::Test {
 protected:
  CoreTestRuntime rt;
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
};

class InitProbe : public CoreGame::GameBehaviour {};

TEST_F(EntityExtensionTest, AddComponentAndInitRunsTheThreePassesOnTheNewComponent) {
  Engine::SceneObject& object = Scene().CreateObject("object");
  InitProbe& probe = EntityExtension::AddComponentAndInit<InitProbe>(object);
  // No lobby exists here, so IsInited tells that the init pass ran, not that loading is complete.
  EXPECT_TRUE(probe.IsCreated() && probe.IsConstructed() && probe.IsInited());
  EXPECT_EQ(object.GetComponent<InitProbe>(), &probe);

  // The typeid form has no static type to construct, so the classes are registered before it is
  // used.
  Engine::ComponentRegistry::Register<InitProbe>("EntityExtensionTest.InitProbe");
  Engine::ComponentRegistry::Register<Marker>("EntityExtensionTest.Marker");
  CoreGame::GameBehaviour& made = EntityExtension::AddComponentAndInit(object, typeid(InitProbe));
  EXPECT_NE(&made, &probe);
  EXPECT_TRUE(made.IsCreated() && made.IsConstructed() && made.IsInited());

  // Marker is registered but is no GameBehaviour; OtherMarker is neither. Both are refused alike,
  // and the count shows that no component stays behind on the object.
  const size_t before = object.ComponentCount();
  EXPECT_THROW(EntityExtension::AddComponentAndInit(object, typeid(Marker)),
               CoreGame::NotImplementedException);
  EXPECT_THROW(EntityExtension::AddComponentAndInit(object, typeid(OtherMarker)),
               CoreGame::NotImplementedException);
  EXPECT_EQ(object.ComponentCount(), before);
}

}  // namespace
}  // namespace CoreGameTest
