// The UI's skeleton graphic over the shipped skeleton manifest, driven by
// the visual controller as a skeletal runtime would be.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "view/ui/controls/UI_SkeletonGraphic.h"
#include "view/ui/controls/UI_SpineVisualController.h"

namespace CoreGame {
namespace {

TEST(UI_SkeletonGraphicTest, TheControllerPlaysTheManifestsTimingsThenTheStartingAnimation) {
  CoreGameTest::CoreTestRuntime rt{TestSupport::ContentResources()};
  auto& object =
      rt.Runtime().Scenes().ActiveScene().CreateObject("cook", Engine::TransformKind::Rect);
  auto& graphic = object.AddComponent<UI_SkeletonGraphic>();
  graphic.skeletonName = "Prefabs/UI/Tips/Characters/Cook";
  auto& view = object.AddComponent<UI_SpineVisualController>();
  view.SetGraphic(&graphic);
  IUI_SkeletonGraphic& seam = graphic;
  EXPECT_EQ(seam.StartingAnimation(), "Idle");
  EXPECT_EQ(seam.SkeletonSize(), glm::vec2(360.0f, 520.0f));

  view.PlayAnimation("Appear", false);
  ASSERT_NE(graphic.Track(0), nullptr);
  EXPECT_EQ(graphic.Track(0)->animation, "Appear");
  rt.Runtime().Step(0.25f);
  EXPECT_EQ(graphic.Track(0)->animation, "Appear");
  rt.Runtime().Step(0.25f);  // 0.5 s: done, the starting animation loops
  EXPECT_EQ(graphic.Track(0)->animation, "Idle");
  EXPECT_TRUE(graphic.Track(0)->loop);
  rt.Runtime().Step(2.0f);  // a loop completing changes nothing
  EXPECT_EQ(graphic.Track(0)->animation, "Idle");
}

}  // namespace
}  // namespace CoreGame
