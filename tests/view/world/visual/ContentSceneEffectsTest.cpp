// The sample level's ambient emitter and the vase's random material, read
// from content through the real component registry.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/components/BaseUtils.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/world/support/VisualTestScene.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/visual/MaterialAssets.h"
#include "view/world/visual/V_MaterialsRandomSetter.h"
#include "view/world/visual/V_SceneVisualSystem.h"
#include "view/world/visual/V_VisualTaggedBehaviour.h"

namespace {

using TestSupport::ReadWholeFile;

// Reads the shipped materials first, then small inline ones that fix the rules of the format: a
// shader name is required, a colour is optional.
TEST(ContentSceneEffects, EveryMaterialFileReadsAndABrokenOneIsRefused) {
  size_t count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(TestSupport::ContentResources() / "Materials")) {
    ++count;
    EXPECT_NO_THROW(MaterialAssets::Parse(ReadWholeFile(entry.path()), entry.path().string()))
        << entry.path();
  }
  EXPECT_GT(count, 0u);
  const auto tinted =
      MaterialAssets::Parse(R"({"shader": "Standard", "color": [1, 0.5, 0, 1]})", "m");
  EXPECT_EQ(tinted->ShaderName(), "Standard");
  EXPECT_EQ(tinted->Color(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
  // A material without a colour is opaque white, which leaves the look unchanged when multiplied
  // in.
  EXPECT_EQ(MaterialAssets::Parse(R"({"shader": "Standard"})", "m")->Color(), glm::vec4(1.0f));
  // In order: not an object, no shader, an empty shader name, an unknown key, three colour parts
  // instead of four, a part that is not a number, a number too large for a float, and text that is
  // no JSON. Each must surface as the game's own exception, the parser's included.
  for (const char* broken :
       {R"([])", R"({})", R"({"shader": ""})", R"({"shader": "S", "colour": []})",
        R"({"shader": "S", "color": [1, 1, 1]})", R"({"shader": "S", "color": [1, "a", 1, 1]})",
        R"({"shader": "S", "color": [1e300, 1, 1, 1]})", "not json"})
    EXPECT_THROW(MaterialAssets::Parse(broken, "m"), CoreGame::Exception) << broken;
}

// Runs the content through registered components with a seeded random source, so that the random
// picks are the same on each run.
class ContentSceneEffectsTest : public ::testing::Test {
 protected:
  ContentSceneEffectsTest() {
    CoreGame::RegisterWorldViewComponents();
    // The engine keeps a pointer to this member, so the destructor takes it back before the member
    // is destroyed.
    Engine::Random::SetSource(&random);
  }
  ~ContentSceneEffectsTest() override { Engine::Random::SetSource(nullptr); }

  // A live copy of the template with its visual components initialised (the
  // object kinds need a level and stay as they are).
  Engine::SceneObject& Spawn(const Engine::Template& loaded) {
    Engine::SceneObject& copy =
        Engine::Instantiate(loaded.Root(), rt.Runtime().Scenes().ActiveScene());
    // Only components on the copy's root are looked up. One that sits on a child has to be
    // initialised by the test itself.
    if (auto* setter = copy.GetComponent<V_MaterialsRandomSetter>())
      CoreGame::BaseUtils::TryInitialize(*setter);
    if (auto* system = copy.GetComponent<V_SceneVisualSystem>())
      CoreGame::BaseUtils::TryInitialize(*system);
    return copy;
  }

  // A fixed seed makes runs repeatable. The checks below still accept each permitted outcome, so
  // they do not depend on this number.
  Engine::MtRandom random{11};
  CoreGameTest::CoreTestRuntime rt{TestSupport::ContentResources()};
  WorldViewTest::LoadedLobby lobby;
};

TEST_F(ContentSceneEffectsTest, TheVaseTakesOneOfItsMaterialsAndIsAnAmbientTarget) {
  auto vase = rt.Runtime().GetResources().LoadTemplate("Prefabs/Level/flower_vase");
  ASSERT_NE(vase, nullptr);
  Engine::SceneObject& copy = Spawn(*vase);
  auto* setter = copy.GetComponent<V_MaterialsRandomSetter>();
  ASSERT_NE(setter, nullptr);
  // The renderer reference in the template has to resolve to the copy's own child, not to the
  // object inside the template; the parent check below tells the two apart.
  ASSERT_EQ(setter->renderers.Size(), 1u);
  Engine::MeshRenderer* body = setter->renderers[0];
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetSceneObject().Parent(), &copy);
  ASSERT_EQ(setter->materials.size(), 3u);
  ASSERT_NE(body->SharedMaterial(), nullptr) << "set at initialisation";
  // A material's name is the path it was loaded from, which allows the comparison with the slots'
  // paths.
  const std::string drawn = body->SharedMaterial()->Name();
  EXPECT_TRUE(std::any_of(setter->materials.begin(), setter->materials.end(),
                          [&](const V_MaterialSlot& s) { return s.path.Path() == drawn; }))
      << drawn;

  auto* tagged = copy.GetComponent<V_VisualTaggedBehaviour>();
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->GameTags(), std::vector<std::string>{"AmbientSparkle"});
  ASSERT_EQ(tagged->affectedRenderers.Size(), 1u);
  // The tag leads the emitter to the same renderer that the random material was set on.
  EXPECT_EQ(tagged->affectedRenderers[0], body);
}

TEST_F(ContentSceneEffectsTest, TheRestaurantsAmbientEmitterBurstsOnTheVases) {
  const nlohmann::json scene = nlohmann::json::parse(
      ReadWholeFile(TestSupport::ContentResources() / "Scenes" / "Restaurant.json"));
  const auto& roots = scene.at("roots");
  // Uses a default for the name, so a root without one is passed over instead of throwing.
  const auto ambientJson = std::find_if(roots.begin(), roots.end(), [](const nlohmann::json& r) {
    return r.value("name", "") == "Ambient";
  });
  ASSERT_NE(ambientJson, roots.end());
  // Scene references start at the scene's roots: the root sits under a
  // nameless node here as it does in the scene.
  const auto ambient = Engine::Template::Parse(
      "Scenes/Restaurant", nlohmann::json{{"children", nlohmann::json::array({*ambientJson})}});
  auto vase = rt.Runtime().GetResources().LoadTemplate("Prefabs/Level/flower_vase");
  ASSERT_NE(vase, nullptr);
  Engine::SceneObject& left = Spawn(*vase);
  // The vases stand at different places, so the emitter's position can show which one was picked.
  left.GetTransform().SetPosition({-2.0f, 0.0f, 1.0f});
  Engine::SceneObject& right = Spawn(*vase);
  right.GetTransform().SetPosition({3.0f, 0.0f, 1.0f});

  // The first child is the ambient root itself, since the parsed template put a nameless node
  // above it.
  Engine::SceneObject& emitterObject = Spawn(*ambient).Child(0);
  auto* system = emitterObject.GetComponent<V_SceneVisualSystem>();
  auto* particles = emitterObject.GetComponent<Engine::ParticleSystem>();
  ASSERT_NE(system, nullptr);
  ASSERT_NE(particles, nullptr);
  // The system is on the child, out of reach of the initialisation in Spawn, which looks only at
  // the nameless root.
  CoreGame::BaseUtils::TryInitialize(*system);
  ASSERT_EQ(system->environmentEffects.size(), 1u);
  const V_EnvironmentEffect& effect = system->environmentEffects[0];
  // The reference in the scene data must lead to the particle system on the same object, or the
  // bursts would be recorded elsewhere.
  EXPECT_EQ(effect.particlesSystem.Get(), particles);
  EXPECT_TRUE(effect.Validate());
  EXPECT_EQ(effect.emitFromTag, "AmbientSparkle");
  EXPECT_GT(effect.emitCooldown, 0.0f);

  rt.Runtime().Step(0.016f);  // the first pass runs at the first tick
  int bursts = 0;
  for (const Engine::ParticleRecord& r : particles->History()) {
    // The history records other calls as well; only emits count as bursts.
    if (r.call != Engine::ParticleCall::Emit)
      continue;
    ++bursts;
    EXPECT_GE(r.count, effect.emitCountMin);
    // The upper limit is exclusive, as for the number of targets: a range from 2 to 5 would allow
    // 2, 3 or 4 particles.
    EXPECT_LT(r.count, effect.emitCountMax);
  }
  // The configured limit 3 is cut to the two vases present, and the exclusive end then leaves 1 as
  // the only possible number of targets.
  EXPECT_EQ(bursts, 1) << "targets from [1, min(3, 2)): one of the two vases";
  // The emitter's shape is moved to the target for the burst. With a single burst, the position
  // left behind is that of the chosen vase.
  const glm::vec3 at = particles->ShapePosition();
  EXPECT_TRUE(at == left.GetTransform().Position() || at == right.GetTransform().Position());
}

}  // namespace
