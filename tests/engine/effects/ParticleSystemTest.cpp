/*
 * Checks particle playback, its call history and bursts, on systems made from templates. Stepping
 * the runtime by 0.5 s frames moves the playback time, while calls such as Play, Pause and Emit
 * are also written to the history with the time they left behind. Bursts are counted apart from
 * playback and work on a stopped system. The history is bounded, the emitted count is not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

namespace {

using Engine::SceneObject;
using Engine::Template;
using ::testing::ElementsAre;

TEST(ParticleSystem, CopiesPlayOnAwakeAndRunTheirDurationFromData) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.5f});
  auto t = Template::Parse("Fx", std::string_view(R"({"components": [
      {"type": "ParticleSystem", "fields": {"duration": 1.2, "loop": false}}]})"));
  SceneObject& copy = t->Instantiate();
  auto* fx = copy.GetComponent<Engine::ParticleSystem>();
  EXPECT_TRUE(fx->IsPlaying());
  // Two frames of 0.5 s give 1.0 s, still inside the 1.2 s duration.
  runtime.StepFrames(2);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_FLOAT_EQ(fx->PlaybackTime(), 1.0f);
  // A third frame would reach 1.5 s; without looping, the time is held at 1.2 s and the system
  // stops by itself.
  runtime.StepFrames(1);
  EXPECT_TRUE(fx->IsStopped());
  EXPECT_FLOAT_EQ(fx->PlaybackTime(), 1.2f);

  // What a pool does with a stored and a reused instance.
  fx->SetPlaybackTime(0.0f);
  fx->Pause();
  fx->SetPlaybackTime(0.0f);
  fx->Play();
  using Engine::ParticleCall;
  // The first Play comes from waking up, as the template leaves playOnAwake at its default.
  // Running out of time adds no entry, so the stop at 1.2 s is missing here. The first SetTime
  // shows the new time, 0, not the 1.2 it replaced.
  EXPECT_THAT(fx->History(), ElementsAre(Engine::ParticleRecord{ParticleCall::Play, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::SetTime, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::Pause, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::SetTime, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::Play, 0.0f}));
  fx->SetLoop(true);
  runtime.StepFrames(3);  // 1.5 s into a 1.2 s loop
  EXPECT_NEAR(fx->PlaybackTime(), 0.3f, 1e-5f);
  // An explicit stop rewinds to 0, unlike reaching the end, which leaves the time at the duration.
  fx->Stop();
  EXPECT_TRUE(fx->IsStopped());
  EXPECT_EQ(fx->PlaybackTime(), 0.0f);
}

TEST(ParticleSystem, PoolsCollectThemFromInactivePartsToo) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.5f});
  auto t = Template::Parse("Fx", std::string_view(R"({
      "components": [{"type": "ParticleSystem"}],
      "children": [{"name": "Off", "active": false,
                    "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]})"));
  SceneObject& copy = t->Instantiate();
  std::vector<Engine::ParticleSystem*> found;
  // The parent's system comes before the child's, and the checks below rely on that order. Without
  // the inactive flag the child named Off would not be counted.
  copy.GetComponentsInChildren(found, /*includeInactive=*/true);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0]->IsPlaying());
  EXPECT_FALSE(found[1]->IsPlaying());
  EXPECT_TRUE(found[1]->History().empty());
}

}  // namespace

namespace {

TEST(ParticleSystem, EmitsBurstsOfAColourFromItsShape) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.5f});
  auto t = Template::Parse("Burst", std::string_view(R"({"components": [
      {"type": "ParticleSystem", "fields": {"playOnAwake": false, "shape": "Sphere",
                                            "shapeRadius": 0.5}}]})"));
  auto* fx = t->Instantiate().GetComponent<Engine::ParticleSystem>();
  EXPECT_EQ(fx->Shape(), Engine::ParticleShape::Sphere);
  EXPECT_FLOAT_EQ(fx->ShapeRadius(), 0.5f);
  const glm::vec4 gold(1.0f, 0.8f, 0.1f, 1.0f);
  fx->Emit(12, gold);
  // A negative count emits nothing and leaves the total at 12, yet the call is still recorded,
  // with its count raised to 0.
  fx->Emit(-3, gold);  // nothing
  EXPECT_EQ(fx->EmittedCount(), 12);
  EXPECT_TRUE(fx->IsStopped()) << "a burst needs no playback";
  EXPECT_THAT(fx->History(),
              ElementsAre(Engine::ParticleRecord{Engine::ParticleCall::Emit, 0.0f, 12, gold},
                          Engine::ParticleRecord{Engine::ParticleCall::Emit, 0.0f, 0, gold}));
  fx->SetSkinnedMeshShape("Body");
  EXPECT_EQ(fx->Shape(), Engine::ParticleShape::SkinnedMesh);
  EXPECT_EQ(fx->ShapeMesh(), "Body");
}

// An effect that bursts all session keeps only its latest calls, in order,
// in a room that stops growing; the emitted count is still the whole.
TEST(ParticleSystem, AHistoryOfAWholeSessionKeepsTheLatestCallsInAFixedRoom) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.5f});
  auto t = Template::Parse("Burst", std::string_view(R"({"components": [
      {"type": "ParticleSystem", "fields": {"playOnAwake": false}}]})"));
  auto* fx = t->Instantiate().GetComponent<Engine::ParticleSystem>();
  const glm::vec4 white(1.0f);
  size_t room = 0;
  int64_t total = 0;
  for (int i = 1; i <= 1000; ++i) {
    // The burst size equals the call number, so a kept entry tells which call it came from.
    fx->Emit(i, white);
    total += i;
    ASSERT_LE(fx->History().size(), Engine::ParticleSystem::cHistoryLimit) << "call " << i;
    // By call 200 the storage must have its final size; the check after the loop fails if any of
    // the next 800 calls makes it grow.
    if (i == 200)
      room = fx->History().capacity();
  }
  EXPECT_EQ(fx->History().capacity(), room);
  EXPECT_EQ(fx->EmittedCount(), total);
  // Old entries may be dropped in blocks, so the exact size is left open, but at least half the
  // limit must remain.
  ASSERT_GE(fx->History().size(), Engine::ParticleSystem::cHistoryLimit / 2);
  // The latest calls, oldest first, ending with the last.
  const auto& history = fx->History();
  // With 100 entries kept, for example, the first would be 1000 - 100 + 1 = 901 and the last 1000;
  // a gap or a swap breaks the run.
  for (size_t k = 0; k < history.size(); ++k)
    EXPECT_EQ(history[k].count, static_cast<int>(1000 - history.size() + 1 + k)) << k;
}

}  // namespace
