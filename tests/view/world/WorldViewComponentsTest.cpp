/*
 * Parses small JSON templates and checks that the world view's components carry the values written
 * in them. Registration runs before each parse, since the data refers to components by the names
 * that registration puts in the registry. The checks then read the components straight from the
 * parsed root, with no scene built from it. Both parsing tests end with data that must raise a
 * TemplateError: a rig without its pivots, and a target with an unknown field.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/services/V_AudioManager.h"
#include "view/world/visual/V_VisualSystem.h"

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
  // The pivot is named by path in the data, yet the rig already reports that child's position
  // here, so references are resolved during the parse and no later setup step is needed.
  const CameraRig& parsed = *rig->Root().GetComponent<CameraRig>();
  EXPECT_EQ(parsed.CameraPivotPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
  // Comparing addresses shows that the reference points at this root's own listener and not at a
  // copy. The listener stands after the rig in the list, so a reference may name a component that
  // comes later.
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

TEST(WorldViewComponents, TheVisualSystemsTargetsAndGlowSettingsAreReadFromSceneData) {
  CoreGameTest::CoreTestRuntime rt;
  CoreGame::RegisterWorldViewComponents();
  auto level = Engine::Template::Parse("Scenes/Fx", std::string_view(R"({
    "components": [{"type": "V_VisualSystem", "fields": {
      "targets": [{"Name": "beauty", "gameTag": "HudBeauty"},
                  {"Name": "door", "gameTag": "Door", "TargetSpace": 1}],
      "glowProfile": "Soft", "glowProfileFadeIn": 0.5, "glowProfileFadeOut": 0.75,
      "uiGlowMaterial": "UI/GlowWarm", "uiGlowMaterial_BW": "UI/GlowGrey"}}]})"));
  auto& system = *level->Root().GetComponent<V_VisualSystem>();
  // The lines below index both entries, so a wrong count has to end the test here.
  ASSERT_EQ(system.Targets().size(), 2u);
  EXPECT_EQ(system.Targets()[0].Name, "beauty");
  EXPECT_EQ(system.Targets()[0].gameTag, "HudBeauty");
  // The first target leaves TargetSpace out and gets UI, the default; the second writes 1, which
  // reads as World.
  EXPECT_EQ(system.Targets()[0].TargetSpace, eSpace::UI);
  EXPECT_EQ(system.Targets()[1].TargetSpace, eSpace::World);
  EXPECT_EQ(system.DefaultGlowProfile().name, "Soft");
  EXPECT_FLOAT_EQ(system.DefaultGlowProfile().fadeInDuration, 0.5f);
  EXPECT_FLOAT_EQ(system.DefaultGlowProfile().fadeOutDuration, 0.75f);
  EXPECT_EQ(system.UIGlowMaterial(), "UI/GlowWarm");
  EXPECT_EQ(system.UIGlowMaterial_BW(), "UI/GlowGrey");
  // A target field the record does not have is refused.
  EXPECT_THROW(Engine::Template::Parse("Scenes/Fx", std::string_view(R"({
    "components": [{"type": "V_VisualSystem", "fields": {
      "targets": [{"Name": "beauty", "tag": "HudBeauty"}]}}]})")),
               Engine::TemplateError);
}

}  // namespace
