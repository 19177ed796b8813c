#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/services/V_AudioManager.h"

namespace {

TEST(WorldViewComponentsTest, TheRigAndTheAudioManagerAreReadFromTemplateData) {
  CoreGameTest::CoreTestRuntime rt;
  CoreGame::RegisterWorldViewComponents();
  CoreGame::RegisterWorldViewComponents();  // again: nothing changes
  for (std::string_view name :
       {"CameraManager", "CameraRig", "V_CameraController", "V_AudioManager", "AudioListener"})
    EXPECT_TRUE(Engine::ComponentRegistry::IsRegistered(name)) << name;

  auto rig = Engine::Template::Parse("Prefabs/Level/CameraRig", std::string_view(R"({
    "components": [
      {"type": "CameraRig", "fields": {"cameraPivot": "#Pivot", "mainCameraDistancePivot":
          "#Pivot/Distance", "audioListener": "#:AudioListener", "returnToDefaultTime": 0.25}},
      {"type": "AudioListener"},
      {"type": "V_AudioManager", "fields": {"MusicParameter": "Music", "SFXParameter": "Fx"}}],
    "children": [{"name": "Pivot", "position": [1, 0, 2],
                  "children": [{"name": "Distance", "position": [0, 5, -5]}]}]})"));
  const CameraRig& parsed = *rig->Root().GetComponent<CameraRig>();
  EXPECT_EQ(parsed.CameraPivotPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(parsed.AudioListener(), rig->Root().GetComponent<Engine::AudioListener>());
  EXPECT_FLOAT_EQ(parsed.ReturnToDefaultTime(), 0.25f);
  EXPECT_EQ(rig->Root().GetComponent<V_AudioManager>()->SFXParameter, "Fx");

  // The pivots are required.
  EXPECT_THROW(Engine::Template::Parse("Prefabs/Level/Broken", std::string_view(R"({
    "components": [{"type": "CameraRig"}]})")),
               Engine::TemplateError);
}

TEST(WorldViewComponents, ContentCanNameTheVisualComponents) {
  CoreGame::RegisterWorldViewComponents();
  CoreGame::RegisterWorldViewComponents();  // again: nothing changes
  for (const char* name : {"V_VisualSystem", "V_GlowEffect", "UI_GlowEffect"}) {
    EXPECT_TRUE(Engine::ComponentRegistry::IsRegistered(name)) << name;
  }
}

}  // namespace
