// The backdrop's parallax: a teleport rests each layer at d + (d - t) x
// factor, and a pan moves each layer by the main point's vector times its
// factor in distance / speed, so a pan ends where a teleport would put it.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/RectTransform.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/conversations/UI_ConversationScene.h"

namespace NarrativeTest {
namespace {

using CoreGame::UI_ConversationScene;
using CoreGame::UI_ConversationSceneLayer;

// Builds a backdrop root with three layers, a main point and three look points as children, and
// wires them into one scene component. The tables that place the objects also feed the expected
// positions, so a new layer or point is covered by the tests without further changes.
class UI_ConversationSceneTest : public NarrativeScreensFixture {
 protected:
  struct LayerCase {
    float factor;
    glm::vec2 rest;
  };
  // Each layer has its own factor and its own rest, so a mix-up between layers shows up as a wrong
  // position.
  const std::vector<LayerCase> layerCases{{1.0f, {10.0f, -20.0f}},
                                          {0.5f, {-40.0f, 0.0f}},
                                          {0.25f, {0.0f, 30.0f}}};
  const std::vector<glm::vec2> points{{-300.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 120.0f}};

  UI_ConversationSceneTest() {
    Build();
    Engine::SceneObject& root = Scene().CreateObject("backdrop", Engine::TransformKind::Rect);
    for (const LayerCase& c : layerCases) {
      Engine::SceneObject& o = root.CreateChild("layer", Engine::TransformKind::Rect);
      // Placed before the layer is initialised; the tests take this position as the layer's d.
      o.GetTransform().AsRect()->SetAnchoredPosition(c.rest);
      auto& layer = o.AddComponent<UI_ConversationSceneLayer>();
      layer.speedFactor = c.factor;
      CoreGame::BaseUtils::TryInitialize(layer);
      layers.push_back(&layer);
    }
    Engine::SceneObject& main = root.CreateChild("main", Engine::TransformKind::Rect);
    scene = &root.AddComponent<UI_ConversationScene>();
    scene->mainPoint = main.GetTransform().AsRect();
    scene->speed = 300.0f;
    for (const glm::vec2& at : points) {
      Engine::SceneObject& point = root.CreateChild("point", Engine::TransformKind::Rect);
      point.GetTransform().AsRect()->SetAnchoredPosition(at);
      scene->lookPoints.items.emplace_back();
      scene->lookPoints.items.back() = point.GetTransform().AsRect();
    }
    for (UI_ConversationSceneLayer* layer : layers) {
      scene->layers.items.emplace_back();
      scene->layers.items.back() = layer;
    }
    // Comes last, when the main point, the speed and both lists have been filled in.
    CoreGame::BaseUtils::TryInitialize(*scene);
  }

  glm::vec2 At(size_t layer) const {
    return layers[layer]->GetSceneObject().GetTransform().AsRect()->AnchoredPosition();
  }
  glm::vec2 Main() const { return scene->mainPoint.Get()->AnchoredPosition(); }
  // Layer 1 rests at (-40, 0) with factor 0.5. For point 2 at (300, 120) the difference d - t is
  // (-340, -120), half of it is (-170, -60), and the layer is expected at (-210, -60). The main
  // point has no factor and stands on the look point itself.
  void ExpectRestingAt(size_t point) const {
    for (size_t i = 0; i < layerCases.size(); ++i) {
      SCOPED_TRACE(layerCases[i].factor);
      const glm::vec2 d = layerCases[i].rest;
      const glm::vec2 expected = d + (d - points[point]) * layerCases[i].factor;
      EXPECT_NEAR(At(i).x, expected.x, 1e-3f);
      EXPECT_NEAR(At(i).y, expected.y, 1e-3f);
    }
    EXPECT_NEAR(Main().x, points[point].x, 1e-3f);
    EXPECT_NEAR(Main().y, points[point].y, 1e-3f);
  }

  UI_ConversationScene* scene = nullptr;
  std::vector<UI_ConversationSceneLayer*> layers;
};

// The teleports follow each other without a reset, so a layer that moved from its last place and
// not from its rest would drift and fail at the second point.
TEST_F(UI_ConversationSceneTest, ATeleportRestsEachLayerByItsFactor) {
  for (size_t point = 0; point < points.size(); ++point) {
    SCOPED_TRACE(point);
    scene->TeleportTo(static_cast<int32_t>(point));
    ExpectRestingAt(point);
  }
}

TEST_F(UI_ConversationSceneTest, APanTakesDistanceOverSpeedAndEndsWhereATeleportWould) {
  struct Case {
    int32_t from;
    // The pans cover a jump over the middle point and two steps back, so both directions are
    // tested.
    int32_t to;
  } const cases[] = {{0, 2}, {2, 1}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
    scene->TeleportTo(c.from);
    bool done = false;
    CoreGame::WeakCallbacksStorage listen;
    scene->Move(c.to, CoreGame::WeakDelegateArgs0(listen, [&done] { done = true; }));
    // From point 0 to point 2 the vector is (600, 120), about 611.9 long, which at speed 300 takes
    // about 2.04 s.
    const float duration =
        glm::length(points[static_cast<size_t>(c.to)] - points[static_cast<size_t>(c.from)]) /
        scene->speed;
    // The two steps stop at 90% and at 110% of the duration, so the check brackets the end without
    // relying on an exact float match.
    Step(duration * 0.9f);
    EXPECT_TRUE(scene->IsMoving());
    EXPECT_FALSE(done);
    Step(duration * 0.2f);
    EXPECT_FALSE(scene->IsMoving());
    EXPECT_TRUE(done);
    EXPECT_EQ(scene->CurrentLookPoint(), c.to);
    // The pan was given a tenth more time than it needs; the surplus must not carry anything
    // beyond the target.
    ExpectRestingAt(static_cast<size_t>(c.to));
  }
}

// Index 7 is out of range for three look points. No time is stepped after Move, so the callback
// has to come from within the call; a caller that waits for it is not left hanging.
TEST_F(UI_ConversationSceneTest, AMissingLookPointLeavesEverythingAndStillCallsBack) {
  scene->TeleportTo(1);
  bool done = false;
  CoreGame::WeakCallbacksStorage listen;
  scene->Move(7, CoreGame::WeakDelegateArgs0(listen, [&done] { done = true; }));
  EXPECT_TRUE(done);
  EXPECT_FALSE(scene->IsMoving());
  ExpectRestingAt(1);
}

}  // namespace
}  // namespace NarrativeTest
