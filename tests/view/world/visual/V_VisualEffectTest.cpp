/*
 * Follows visual effects from their records to their end: waiting out a delay, playing,
 * completing, and either chaining to the next effect or destroying the object. Some tests build an
 * effect and update it by hand, which pins down the exact update of each change; others create it
 * through the visual system and tick the scene, which also covers the effect list and running
 * moves. The rest check the curve arithmetic, the conversion to UI space and the lifetime of the
 * global instance. An effect sees its age as it was before the current frame, so its first update
 * is at age 0.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "tests/view/world/support/VisualTestScene.h"
#include "view/world/visual/V_BezierCurveVisualEffect.h"
#include "view/world/visual/V_SimpleMoveVisualEffect.h"

namespace {

using WorldViewTest::VisualTestScene;

class V_VisualEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // All times are in seconds. Records without a $type make the plain effect, and the two typed
    // kinds add a move towards a target.
    scene.Records(R"({
      "instant": { "Lifetime": 0 },
      "late": { "Delay": 0.5, "Lifetime": 1 },
      "first": { "Lifetime": 0.25, "NextVisualEffectId": "second" },
      "second": { "Delay": 0.25, "Lifetime": 0.25 },
      "move": { "$type": "SD_SimpleMoveVisualEffect, WorldView", "Lifetime": 5,
                "SpeedEase": "Linear", "MoveDuration": 0.2 },
      "lateMove": { "$type": "SD_SimpleMoveVisualEffect, WorldView", "Delay": 0.1,
                    "Lifetime": 5, "MoveDuration": 0.2 },
      "curve": { "$type": "SD_BezierCurveVisualEffect, WorldView", "Lifetime": 5,
                 "SpeedEase": "Linear", "MoveDuration": 1, "CurveValue": 0.5,
                 "BezierPointsCount": 4, "CurveDirectionY": 1 }
    })");
  }

  // Updates `effect` once with a frame of `dt` seconds.
  void Update(V_VisualEffect& effect, float dt) {
    // Calls the effect directly, past the system, so exactly one update runs and nothing else in
    // the scene moves.
    scene.runtime.Clock().SetDeltaTime(dt);
    effect.Update();
  }

  VisualTestScene scene;
};

TEST_F(V_VisualEffectTest, ADelayHidesTheObjectUntilItsAgeReachesItAndTheLifetimeCountsAfter) {
  struct Case {
    const char* id;
    bool shownAtStart;
    int playingAtUpdate;    // the update (from 1) that starts it
    int completedAtUpdate;  // the update that completes it
  };
  // Frames of 0.25 s: the n-th update sees the age 0.25 (n - 1).
  const Case cases[] = {
      {"instant", true, 1, 2},
      {"late", false, 3, 7},
  };
  // For late, the delay of 0.5 is reached at age 0.5, the third update, and the lifetime of 1 is
  // counted from there: age 1.5, the seventh. For instant, a lifetime of 0 still takes two
  // updates, as starting and completing do not share one.
  for (const Case& c : cases) {
    Engine::SceneObject& object = scene.CreateObject(c.id);
    V_VisualEffect effect(SD_VisualEffectsData::Find(c.id), object, nullptr);
    // The constructor itself hides a delayed object, so it is not seen for a frame before its
    // time.
    EXPECT_EQ(object.ActiveSelf(), c.shownAtStart) << c.id;
    int playing = 0;
    int completed = 0;
    // The bound keeps an effect that never completes from hanging the test; completed then stays 0
    // and the check below fails.
    for (int n = 1; n <= 10 && completed == 0; ++n) {
      Update(effect, 0.25f);
      if (effect.IsPlaying() && playing == 0) {
        playing = n;
        EXPECT_TRUE(object.ActiveSelf()) << c.id;
      }
      if (!effect.IsPlaying()) {
        EXPECT_FALSE(object.ActiveSelf()) << c.id << " at " << n;
      }
      if (effect.IsCompleted())
        completed = n;
    }
    EXPECT_EQ(playing, c.playingAtUpdate) << c.id;
    EXPECT_EQ(completed, c.completedAtUpdate) << c.id;
    // Completed without a next effect: the object is destroyed.
    EXPECT_EQ(effect.VisualObject(), nullptr) << c.id;
    const float age = effect.Lifetime();
    Update(effect, 0.25f);
    EXPECT_FLOAT_EQ(effect.Lifetime(), age) << c.id << ": a completed effect does nothing";
  }
}

TEST_F(V_VisualEffectTest, AnObjectDestroyedUnderItsEffectEndsTheEffectQuietly) {
  Engine::SceneObject& object = scene.CreateObject("fx");
  V_VisualEffect effect(SD_VisualEffectsData::Find("late"), object, nullptr);
  // Destroyed while the effect is still in its delay: the next update must notice this and
  // complete without starting.
  Engine::Destroy(&object);
  Update(effect, 0.25f);
  EXPECT_TRUE(effect.IsCompleted());
  EXPECT_FALSE(effect.IsPlaying());
}

// A configs reload reads the records anew and frees the old ones: an effect
// made from an old record ends at its next update without reading it.
TEST_F(V_VisualEffectTest, AReadOfTheRecordsEndsTheEffectsMadeFromTheEarlierOnes) {
  Engine::SceneObject& object = scene.CreateObject("fx");
  V_VisualEffect effect(SD_VisualEffectsData::Find("late"), object, nullptr);
  Update(effect, 0.25f);
  ASSERT_FALSE(effect.IsCompleted());
  // The records are read again with the same contents, so it is the new read that ends the effect,
  // not a changed value. The update before it shows that the effect was merely waiting.
  SD_VisualEffectsData::CreateInstance();
  Update(effect, 0.25f);
  EXPECT_TRUE(effect.IsCompleted());
  EXPECT_EQ(effect.VisualObject(), nullptr) << "its object is destroyed";
}

TEST_F(V_VisualEffectTest, TheSystemDropsCompletedEffectsAtItsNextTickAndChainsOnTheSameObject) {
  Engine::SceneObject& object = scene.CreateObject("fx");
  V_VisualEffectTarget target;
  target.Name = "hud";
  scene.system->CreateVisualEffect_Impl("first", object, &target);
  // A reference to the system's live list, so its size and entries change with each tick below.
  const auto& effects = scene.system->VisualEffects();
  ASSERT_EQ(effects.size(), 1u);
  scene.Tick(0.25f);  // starts "first" (age 0 -> 0.25)
  EXPECT_TRUE(effects[0]->IsPlaying());
  scene.Tick(0.25f);  // completes it: "second" takes the object over in the same cycle
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_TRUE(effects[0]->IsCompleted());
  // Bound to the effect itself rather than to its place in the list: the first effect leaves on
  // the next tick and this one moves from index 1 to 0.
  const V_VisualEffect& second = *effects[1];
  EXPECT_EQ(&second.StaticData(), &SD_VisualEffectsData::Find("second"));
  EXPECT_EQ(second.VisualObject(), &object);
  EXPECT_EQ(second.Target(), &target);
  EXPECT_FALSE(object.ActiveSelf()) << "the next record's delay hides it again";
  EXPECT_FLOAT_EQ(second.Lifetime(), 0.25f) << "fresh age, first update in the same cycle";
  // The second effect enters this tick at age 0.25, which equals its delay, so it starts and shows
  // the object again.
  scene.Tick(0.25f);
  ASSERT_EQ(effects.size(), 1u) << "the completed one left on the next tick";
  EXPECT_EQ(effects[0].get(), &second);
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(V_VisualEffectTest, EachRecordKindGetsItsOwnEffectClass) {
  for (const char* id : {"instant", "move", "curve"}) {
    scene.system->CreateVisualEffect_Impl(id, scene.CreateObject(id), nullptr);
  }
  const auto& effects = scene.system->VisualEffects();
  ASSERT_EQ(effects.size(), 3u);
  const V_VisualEffect& e0 = *effects[0];
  EXPECT_EQ(typeid(e0), typeid(V_VisualEffect));
  const V_VisualEffect& e1 = *effects[1];
  EXPECT_EQ(typeid(e1), typeid(V_SimpleMoveVisualEffect));
  const V_VisualEffect& e2 = *effects[2];
  EXPECT_EQ(typeid(e2), typeid(V_BezierCurveVisualEffect));
  // An unknown id throws and leaves the list as it was.
  EXPECT_THROW(scene.system->CreateVisualEffect_Impl("missing", scene.CreateObject("m"), nullptr),
               CoreGame::Exception);
  EXPECT_EQ(effects.size(), 3u);
}

TEST_F(V_VisualEffectTest, AMoveToATargetEndsThereAndALateStartShortensIt) {
  Engine::SceneObject& hud = scene.CreateObject("hud");
  hud.GetTransform().SetPosition({100, 50, 7});
  V_VisualEffectTarget target;
  target.Name = "hud";
  target.TargetSpace = eSpace::UI;
  target.SetCachedTransform(&hud.GetTransform());
  Engine::SceneObject& object = scene.CreateObject("fx");
  // The depths differ on purpose, 3 here and 7 at the target: the move takes over x and y only.
  object.GetTransform().SetPosition({0, 0, 3});
  scene.system->CreateVisualEffect_Impl("move", object, &target);
  // Starts, and the move of 0.2 s takes its first step in the same cycle.
  scene.Tick(0.1f);
  EXPECT_EQ(scene.system->RunningMovesCount(), 1u);
  // Linear easing over 0.2 s, so a step of 0.1 s covers half of the way from (0, 0) to (100, 50).
  const glm::vec3 half = object.GetTransform().Position();
  EXPECT_NEAR(half.x, 50.0f, 1e-3f);
  EXPECT_NEAR(half.y, 25.0f, 1e-3f);
  EXPECT_NEAR(half.z, 3.0f, 1e-6f) << "the move keeps the object's depth";
  scene.Tick(0.1f);
  EXPECT_NEAR(object.GetTransform().Position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(object.GetTransform().Position().y, 50.0f, 1e-3f);
  EXPECT_EQ(scene.system->RunningMovesCount(), 0u);

  // Started later than the whole move lasts: it lands at once.
  Engine::SceneObject& late = scene.CreateObject("late");
  late.GetTransform().SetPosition({0, 0, 3});
  scene.system->CreateVisualEffect_Impl("lateMove", late, &target);
  scene.Tick(0.5f);  // age 0: still waiting for its delay of 0.1
  EXPECT_EQ(late.GetTransform().Position(), glm::vec3(0, 0, 3));
  // This update sees the age 0.5. Less the delay of 0.1 that is 0.4 s of lateness, more than the
  // 0.2 s move, so the object is put at its end and no running move is registered.
  scene.Tick(0.5f);  // starts 0.4 s late, past the move's 0.2 s
  EXPECT_EQ(late.GetTransform().Position(), glm::vec3(100, 50, 3));
  EXPECT_EQ(scene.system->RunningMovesCount(), 0u);
}

TEST_F(V_VisualEffectTest, ACurveBendsAwayFromTheScreenMiddle) {
  Engine::SceneObject& hud = scene.CreateObject("hud");
  V_VisualEffectTarget target;
  target.SetCachedTransform(&hud.GetTransform());
  struct Case {
    float startX;
    float endX;
  };
  // Screen 800 wide: x 100 is on the left half, 700 on the right.
  float bend[2] = {0.0f, 0.0f};
  const Case cases[] = {{100.0f, 300.0f}, {700.0f, 500.0f}};
  for (size_t i = 0; i < 2; ++i) {
    // Start and end share y 300, so any difference in y comes from the bend alone. Both flights
    // cover 200 towards the middle, as mirror images.
    hud.GetTransform().SetPosition({cases[i].endX, 300, 0});
    Engine::SceneObject& object = scene.CreateObject("fx");
    object.GetTransform().SetPosition({cases[i].startX, 300, 0});
    scene.system->CreateVisualEffect_Impl("curve", object, &target);
    scene.Tick(0.1f);  // starts the move
    scene.Tick(0.5f);  // half way along the path
    bend[i] = object.GetTransform().Position().y - 300.0f;
  }
  // The record's upward direction holds on the right half and is turned round on the left. The
  // margin of 1 keeps rounding from passing as a bend.
  EXPECT_LT(bend[0], -1.0f) << "left half: the direction is reversed";
  EXPECT_GT(bend[1], 1.0f);
}

TEST(V_VisualSystemPath, Bezier2PathAndLerp) {
  const glm::vec3 s(0, 0, 0);
  const glm::vec3 e(4, 0, 0);
  const glm::vec3 up(0, 2, 0);
  // curveValue 0.5: M = (2, 0, 0), C = M + (0, 1, 0) * |M - S| = (2, 2, 0).
  const std::vector<glm::vec3> path = V_VisualSystem::GetBezier2Path(s, e, 0.5f, up, 4);
  ASSERT_EQ(path.size(), 4u);
  const glm::vec3 c(2, 2, 0);
  const float ts[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (size_t i = 0; i < 4; ++i) {
    const glm::vec3 want = V_VisualSystem::Bezier2Lerp(s, e, c, ts[i]);
    EXPECT_NEAR(path[i].x, want.x, 1e-6f) << i;
    EXPECT_NEAR(path[i].y, want.y, 1e-6f) << i;
  }
  EXPECT_NEAR(path[1].y, 1.0f, 1e-6f);  // 2 t (1 - t) * 2 at t = 0.5
  EXPECT_NEAR(path[3].x, 4.0f, 1e-5f);

  // curveValue 0 (or a null axis): C = S, a straight line to E.
  for (const auto& line : {V_VisualSystem::GetBezier2Path(s, e, 0.0f, up, 3),
                           V_VisualSystem::GetBezier2Path(s, e, 0.5f, glm::vec3(0), 3),
                           V_VisualSystem::GetBezier2Path(s, e, -2.0f, up, 3)}) {
    // The third line has a curveValue of -2: a negative value is flattened like 0 and does not
    // bend the other way.
    ASSERT_EQ(line.size(), 3u);
    for (const glm::vec3& p : line)
      EXPECT_FLOAT_EQ(p.y, 0.0f);
  }
  EXPECT_TRUE(V_VisualSystem::GetBezier2Path(s, e, 0.5f, up, 0).empty());

  // Values of t outside 0 to 1 are clamped, so they give the start or the end and never a point
  // beyond the curve.
  EXPECT_EQ(V_VisualSystem::Bezier2Lerp(s, e, c, -1.0f), s);
  EXPECT_EQ(V_VisualSystem::Bezier2Lerp(s, e, c, 2.0f), e);
}

// A burst is ordered with a weak reference to its owner, which may be gone when the call comes.
// Both a dead and an empty reference return before the view data is touched. The live owner at the
// end is the counter-check: it throws, so the silence before it comes from the skip.
TEST_F(V_VisualEffectTest, AnOrderBurstWhoseOwnerIsGoneIsSkipped) {
  Engine::SceneObject& visitor = scene.CreateObject("visitor");
  const CoreGame::WeakRef<Engine::Transform> owner(&visitor.GetTransform());
  Engine::Destroy(&visitor);
  scene.Tick(0.1f);
  ASSERT_EQ(owner.Target(), nullptr);
  // No view data is loaded here: reaching for it would throw.
  EXPECT_NO_THROW(scene.system->SpawnOrderCompletedVisualEffect(owner));
  EXPECT_NO_THROW(scene.system->SpawnOrderCompletedVisualEffect({}));
  EXPECT_TRUE(scene.system->VisualEffects().empty());
  Engine::SceneObject& alive = scene.CreateObject("alive");
  EXPECT_THROW(scene.system->SpawnOrderCompletedVisualEffect(&alive.GetTransform()),
               CoreGame::NullReferenceException)
      << "a live owner does ask for the effect";
}

TEST_F(V_VisualEffectTest, UISpaceComesFromTheUIManagerAndIsScreenSpaceWithoutOne) {
  // No UI manager: the overlay UI, screen points as they are with z 1.
  EXPECT_EQ(scene.system->ScreenToUIPosition({10, 20, 5}), glm::vec3(10, 20, 1));
  EXPECT_EQ(scene.system->VisualEffectsCanvas(), nullptr);

  // Constructing the manager is enough for the system to find it; nothing is passed over.
  WorldViewTest::RecordingWorldUiManager ui;
  Engine::SceneObject& canvas = scene.CreateObject("FxCanvas", Engine::TransformKind::Rect);
  ui.AllowCanvas(&canvas);
  ui.AllowScreenToUI(0.5f);
  // x and y are scaled by 0.5, while the depth given as 5 is dropped for a fixed 1, just as
  // without a manager.
  EXPECT_EQ(scene.system->ScreenToUIPosition({10, 20, 5}), glm::vec3(5, 10, 1));
  EXPECT_EQ(scene.system->VisualEffectsCanvas(), &canvas);
  // One entry for each call made since the manager exists, in order: the system asks it every
  // time.
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"ScreenToUIPosition", "VisualEffectsCanvas"}));
}

TEST(V_VisualSystemSeam, TheSystemStandsBehindTheSimulationsSeamWhileItLives) {
  IV_VisualSystem* seen = nullptr;
  {
    VisualTestScene scene;
    seen = IV_VisualSystem::Instance();
    EXPECT_EQ(seen, scene.system);
    // Only the system's object is destroyed, with the scene still alive, so the cleared instance
    // is the work of the system itself and not of the scene's teardown.
    Engine::Destroy(&scene.system->GetSceneObject());
    scene.Tick(0.1f);
    EXPECT_EQ(IV_VisualSystem::Instance(), nullptr);
  }
  // Compares the pointer's value only. The system it named no longer exists, so it must not be
  // followed here.
  EXPECT_NE(seen, nullptr);
}

}  // namespace
