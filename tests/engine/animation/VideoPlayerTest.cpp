/*
 * Tests video clips and their playback by stepping a runtime by hand. The fixture writes a
 * manifest of four clips, then puts a player on an object in the runtime's active scene. The tests
 * load clips by path, give them to the player and count its end callbacks while quarter-second
 * frames pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/VideoPlayer.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/TestSupport.h"
#include "tests/engine/assets/TemplateFixtures.h"

namespace {

using Engine::VideoClip;
using Engine::VideoPlayer;
using ::testing::ElementsAre;

// Members are built from top to bottom and destroyed in reverse, so error capture starts before
// the runtime exists, and the clock and folder outlive the runtime that was given them.
class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    folder.Write("Video/VideoManifest.json", R"({"clips": {
        "Video/Clips/Intro": {"duration": 0.75},
        "Video/Clips/Blink": {"duration": 0},
        "Video/Clips/Bad": {"duration": -2},
        "Video/Clips/Huge": {"duration": 1e39}}})");
  }

  EngineTest::CapturedErrors errors;
  EngineTest::ContentFolder folder{"video"};
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, folder.Root(), 0.25f}};
  Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateObject("screen");
  VideoPlayer& player = object.AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, ClipsComeFromTheManifestOnly) {
  const auto intro = VideoClip::Load("Video/Clips/Intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->name, "Video/Clips/Intro");
  EXPECT_FLOAT_EQ(intro->length, 0.75f);
  EXPECT_NE(VideoClip::Load("Video/Clips/Blink"), nullptr);
  EXPECT_EQ(VideoClip::Load("Video/Clips/Bad"), nullptr);
  // 1e39 is a valid JSON number but lies above the largest float, about 3.4e38, so it has no
  // finite length.
  EXPECT_EQ(VideoClip::Load("Video/Clips/Huge"), nullptr);
  EXPECT_EQ(VideoClip::Load("Video/Clips/Missing"), nullptr);
  EXPECT_EQ(VideoClip::Load("../Video/Clips/Intro"), nullptr);
  EXPECT_TRUE(errors.entries.empty());
  folder.Write("Video/VideoManifest.json", "{\"clips\": [1]}");
  // The same path loaded a moment ago, so this load has to see the rewritten manifest, not an
  // answer kept from before.
  EXPECT_EQ(VideoClip::Load("Video/Clips/Intro"), nullptr);
  EXPECT_THAT(errors.entries,
              ElementsAre("VideoPlayer: Video manifest 'Video/VideoManifest' is not a clip table"));
}

TEST_F(VideoPlayerTest, PlaysForTheClipsDurationThenReportsTheEndOnce) {
  int ends = 0;
  player.AddLoopPointReached([&](VideoPlayer& p) {
    ++ends;
    EXPECT_FALSE(p.IsPlaying());
  });
  player.Play();  // no clip: nothing plays
  EXPECT_FALSE(player.IsPlaying());
  player.clip = VideoClip::Load("Video/Clips/Intro");
  player.Play();
  runtime.Step(0.25f);
  runtime.Step(0.25f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(ends, 0);
  // Three steps of 0.25 add up to exactly 0.75, with no rounding in binary; after two the clip
  // stands at 0.5 and still plays.
  runtime.Step(0.25f);
  EXPECT_EQ(ends, 1);
  runtime.StepFrames(4);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, LoopingRestartsAndAHandlerMayRemoveAnother) {
  std::vector<std::string> journal;
  int second = 0;
  player.AddLoopPointReached([&](VideoPlayer& p) {
    journal.push_back("first");
    p.RemoveLoopPointReached(second);
  });
  // The first handler captured this variable by reference, so it sees the id assigned here.
  // Removal takes effect within the same round, so "second" is never written; in the next round
  // the id is already gone and removing it again does no harm.
  second = player.AddLoopPointReached([&](VideoPlayer&) { journal.push_back("second"); });
  // With a duration of 0 the looping clip ends in each frame, so two steps give two entries.
  player.clip = VideoClip::Load("Video/Clips/Blink");
  player.isLooping = true;
  player.Play();
  runtime.Step(0.25f);
  runtime.Step(0.25f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_THAT(journal, ElementsAre("first", "first"));
}

}  // namespace
