/*
 * Checks that the animation, clip and video content on disk can be read by the engine's own
 * loaders. The files are found by walking folders or the video manifest, so an added asset is
 * covered without a change here. Parsing works on the text of a file alone, while loading by
 * resource path first needs a runtime rooted at the content folder. Failures print the path of the
 * asset concerned.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/VideoPlayer.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimStorage.h"

namespace {

using TestSupport::ReadWholeFile;

TEST(ContentPlayers, EveryUiAnimationAssetReads) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           TestSupport::ContentResources() / "Animations" / "Data")) {
    // The recursive walk also yields the folders themselves, which have no text to parse.
    if (!entry.is_regular_file())
      continue;
    ++count;
    EXPECT_NO_THROW(CoreGame::VA_AnimStorage::ReadAnimData(ReadWholeFile(entry.path())))
        << entry.path();
  }
  // Without this an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(count, 0u);
  CoreGameTest::CoreTestRuntime runtime(TestSupport::ContentResources());
  // The same kind of data by resource path: relative to the resources and without a file
  // extension.
  const auto click = CoreGame::VA_AnimStorage::LoadAnimData("Ui/Tweens/Punch/Scale/ClickInNormal2");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->AnimName, "ClickInNormal2");
}

TEST(ContentPlayers, EveryClipSetReadsAndTheDropClipTellsItsLandingAndItsEnd) {
  for (const auto& entry : std::filesystem::directory_iterator(TestSupport::ContentResources() /
                                                               "Animations" / "Clips")) {
    EXPECT_NO_THROW(Engine::Animation::ClipsFromJson(ReadWholeFile(entry.path()), "content"))
        << entry.path();
  }
  const auto clips = Engine::Animation::ClipsFromJson(
      ReadWholeFile(TestSupport::ContentResources() / "Animations" / "Clips" / "PlacedObject.json"),
      "PlacedObject");
  const auto drop = std::find_if(clips.begin(), clips.end(),
                                 [](const Engine::AnimationClip& c) { return c.name == "Drop"; });
  // Stops the test before the iterator is used, in case the clip is not in the set.
  ASSERT_NE(drop, clips.end());
  ASSERT_EQ(drop->events.size(), 2u);
  // The drop effect puffs as the object lands, before the clip ends.
  EXPECT_EQ(drop->events[0].stringParameter, "DropObjectNow");
  EXPECT_GT(drop->events[0].time, 0.0f);
  EXPECT_LT(drop->events[0].time, drop->length);
  EXPECT_EQ(drop->events[1].stringParameter, "DropObjectAnimEnd");
  // The end event sits exactly on the clip's length, so it marks the last moment of the animation.
  EXPECT_FLOAT_EQ(drop->events[1].time, drop->length);
}

TEST(ContentPlayers, EveryVideoOfTheManifestLoads) {
  CoreGameTest::CoreTestRuntime runtime(TestSupport::ContentResources());
  const nlohmann::json manifest = nlohmann::json::parse(
      ReadWholeFile(TestSupport::ContentResources() / "Video" / "VideoManifest.json"));
  ASSERT_FALSE(manifest.at("clips").empty());
  for (const auto& [path, entry] : manifest.at("clips").items()) {
    // The manifest's keys are themselves the paths to load by; the entry's value is not used.
    const auto clip = Engine::VideoClip::Load(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_GT(clip->length, 0.0f) << path;
  }
}

}  // namespace
