// Renderer boxes gathered over a subtree by layer.
#include <gtest/gtest.h>

#include "engine/render/RendererBounds.h"
#include "engine/runtime/Runtime.h"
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

}  // namespace
