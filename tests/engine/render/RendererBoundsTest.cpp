// Renderer boxes gathered over a subtree by layer; the built-in shapes the
// world drawer draws without a mesh read as the boxes it draws.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/RendererBounds.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

class UnitBox final : public Engine::Component {};
class NotARenderer final : public Engine::Component {};

TEST(RendererBoundsTest, GathersRegisteredRenderersOnTheLayersAskedFor) {
  Engine::RendererBounds::Register<UnitBox>(+[](const UnitBox& r) {
    return Engine::Bounds(r.GetSceneObject().GetTransform().Position(), glm::vec3(1.0f));
  });
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  auto& root = runtime.Scenes().ActiveScene().CreateObject("root");
  root.SetLayer(3);
  auto& a = root.AddComponent<UnitBox>();
  root.AddComponent<NotARenderer>();
  auto& hidden = root.CreateChild("hidden");
  hidden.SetLayer(3);
  hidden.SetActive(false);  // inactive ones count
  auto& b = hidden.AddComponent<UnitBox>();
  auto& other = root.CreateChild("other");
  other.SetLayer(4);
  other.AddComponent<UnitBox>();

  std::vector<Engine::Component*> found;
  Engine::RendererBounds::GetRenderersInChildren(root, 1 << 3, found);
  EXPECT_EQ(found, (std::vector<Engine::Component*>{&a, &b}));
  hidden.GetTransform().SetPosition({2, 0, 0});
  EXPECT_EQ(Engine::RendererBounds::WorldBoundsOf(b).center, glm::vec3(2, 0, 0));
  EXPECT_FALSE(Engine::RendererBounds::IsRenderer(*root.GetComponent<NotARenderer>()));
  Engine::Destroy(&b);
  found.clear();
  Engine::RendererBounds::GetRenderersInChildren(root, (1 << 3) | (1 << 4), found);
  EXPECT_EQ(found.size(), 2u);  // the destroyed one is left out, the layer-4 one is in
}

TEST(RendererBoundsTest, TheShapesDrawnWithoutAMeshReadAsTheBoxesDrawn) {
  // The built-in components come with their readers.
  ASSERT_TRUE(Engine::ComponentRegistry::IsRegistered("FootprintBox"));
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  auto& object = runtime.Scenes().ActiveScene().CreateObject("object");
  object.GetTransform().SetPosition({1, 0, 0});
  // A quarter turn about y swaps the footprint's x and z.
  object.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  auto& box = object.AddComponent<Engine::FootprintBox>();
  box.size = {2, 1, 4};
  ASSERT_TRUE(Engine::RendererBounds::IsRenderer(box));
  const Engine::Bounds footprint = Engine::RendererBounds::WorldBoundsOf(box);
  const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
  EXPECT_TRUE(near(footprint.Min(), {-1, 0, -1})) << footprint.Min().x << " " << footprint.Min().z;
  EXPECT_TRUE(near(footprint.Max(), {3, 1, 1})) << footprint.Max().x << " " << footprint.Max().z;

  // A character keeps its size whatever its scale; its wedge points forward.
  auto& unit = runtime.Scenes().ActiveScene().CreateObject("unit");
  unit.GetTransform().SetLocalScale({3, 3, 3});
  auto& shape = unit.AddComponent<Engine::CharacterShape>();
  ASSERT_TRUE(Engine::RendererBounds::IsRenderer(shape));
  const Engine::Bounds body = Engine::RendererBounds::WorldBoundsOf(shape);
  EXPECT_TRUE(near(body.Min(), {-0.25f, 0, -0.25f}));
  EXPECT_TRUE(near(body.Max(), {0.25f, 1.6f, 0.5f}));
}

}  // namespace
