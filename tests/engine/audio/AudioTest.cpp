/*
 * Checks the audio event log, the global parameters and how one camera copies another's
 * projection. Audio is driven through static calls, so its records outlive a single test and the
 * fixture clears them on both sides. Scene objects post events, and each record keeps whether a
 * working listener existed at that moment. The camera test needs no audio and builds its own
 * runtime.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace {

using Engine::Audio;

// Members are built in the order written: the clock's address goes into the runtime, and the scene
// is a reference into that runtime, so neither line may move up.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() { Audio::Reset(); }
  ~AudioTest() override { Audio::Reset(); }

  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
};

TEST_F(AudioTest, EventsAreRecordedWithTheirTargetAndWhetherAListenerHeard) {
  Engine::SceneObject& speaker = scene.CreateObject("speaker");
  // Posted before a listener exists, so its record says unheard; a listener added later does not
  // change it.
  Audio::PostEvent("ButtonClick", speaker);
  Engine::AudioListener& ears = scene.CreateObject("ears").AddComponent<Engine::AudioListener>();
  EXPECT_TRUE(Audio::HasListener());
  Audio::PostEvent("WindowOpen", speaker);
  ears.SetEnabled(false);
  Audio::PostEvent("WindowClose", speaker);
  ears.SetEnabled(true);
  ears.GetSceneObject().SetActive(false);  // an inactive object hears nothing
  EXPECT_FALSE(Audio::HasListener());

  const std::vector<Engine::AudioEventRecord> expected{
      {"ButtonClick", speaker.InstanceId(), "speaker", false},
      {"WindowOpen", speaker.InstanceId(), "speaker", true},
      {"WindowClose", speaker.InstanceId(), "speaker", false},
  };
  EXPECT_EQ(Audio::PostedEvents(), expected);
}

TEST_F(AudioTest, ParametersKeepTheirLastValueAndTheirHistory) {
  EXPECT_FALSE(Audio::GlobalParameter("Music").has_value());
  Audio::SetGlobalParameter("Music", 100.0f);
  Audio::SetGlobalParameter("SFX", 100.0f);
  // Overwrites the 100 but still adds an entry, hence two parameters and a history of three.
  Audio::SetGlobalParameter("Music", 0.0f);
  EXPECT_EQ(Audio::GlobalParameter("Music"), 0.0f);
  EXPECT_EQ(Audio::GlobalParameter("SFX"), 100.0f);
  EXPECT_EQ(Audio::ParameterHistory().size(), 3u);
  Audio::Reset();
  EXPECT_FALSE(Audio::GlobalParameter("SFX").has_value());
  EXPECT_TRUE(Audio::ParameterHistory().empty());
}

TEST(CameraProjectionCopyTest, ADependentCameraTakesTheProjectionOnly) {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::Camera& main = scene.CreateObject("main").AddComponent<Engine::Camera>();
  Engine::Camera& overlay = scene.CreateObject("overlay").AddComponent<Engine::Camera>();
  main.SetOrthographic(true);
  main.SetOrthographicSize(7.0f);
  // Set although the camera is orthographic, to show that both kinds of projection value are
  // copied.
  main.SetFieldOfView(61.0f);
  main.SetNearClipPlane(2.0f);
  overlay.CopyProjectionFrom(main);
  EXPECT_TRUE(overlay.Orthographic());
  EXPECT_EQ(overlay.OrthographicSize(), 7.0f);
  EXPECT_EQ(overlay.FieldOfView(), 61.0f);
  EXPECT_EQ(overlay.NearClipPlane(), 0.3f);  // clip planes stay the camera's own
}

}  // namespace
