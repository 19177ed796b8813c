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
  runtime.StepFrames(2);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_FLOAT_EQ(fx->PlaybackTime(), 1.0f);
  runtime.StepFrames(1);
  EXPECT_TRUE(fx->IsStopped());
  EXPECT_FLOAT_EQ(fx->PlaybackTime(), 1.2f);

  // What a pool does with a stored and a reused instance.
  fx->SetPlaybackTime(0.0f);
  fx->Pause();
  fx->SetPlaybackTime(0.0f);
  fx->Play();
  using Engine::ParticleCall;
  EXPECT_THAT(fx->History(), ElementsAre(Engine::ParticleRecord{ParticleCall::Play, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::SetTime, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::Pause, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::SetTime, 0.0f},
                                         Engine::ParticleRecord{ParticleCall::Play, 0.0f}));
  fx->SetLoop(true);
  runtime.StepFrames(3);  // 1.5 s into a 1.2 s loop
  EXPECT_NEAR(fx->PlaybackTime(), 0.3f, 1e-5f);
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
  copy.GetComponentsInChildren(found, /*includeInactive=*/true);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0]->IsPlaying());
  EXPECT_FALSE(found[1]->IsPlaying());
  EXPECT_TRUE(found[1]->History().empty());
}

}  // namespace
