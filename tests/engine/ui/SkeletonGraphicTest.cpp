/*
 * Checks a skeleton graphic that plays no pictures here but keeps time: it reads sizes and
 * animation durations from a manifest and calls a handler whenever an entry on a track completes.
 * The fixture writes that manifest to a temporary content folder and turns each completion into a
 * line of a journal. The tests then step the runtime by chosen times and compare the journal and
 * the captured errors.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/SkeletonGraphic.h"
#include "tests/engine/TestSupport.h"
#include "tests/engine/assets/TemplateFixtures.h"

namespace {

using Engine::SkeletonData;
using Engine::SkeletonGraphic;
using ::testing::ElementsAre;

constexpr const char* kCook = "Prefabs/UI/Tips/Characters/Cook";

class SkeletonGraphicTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the graphic already exists when the manifest is
  // written and its name set. It must therefore look its data up later than its creation.
  SkeletonGraphicTest() {
    folder.Write("Animations/SkeletonManifest.json", R"({"skeletons": {
        "Prefabs/UI/Tips/Characters/Cook": {"size": [320, 480], "startingAnimation": "Idle",
          "animations": {"Appear": 0.5, "Idle": 0.75, "Blink": 0}},
        "Bad/Size": {"size": [1]},
        "Bad/Duration": {"animations": {"Idle": -1}}}})");
    graphic.skeletonName = kCook;
    // A completion is written as track and animation, with a suffix for loops, such as "0:Appear"
    // or "1:Idle:loop".
    graphic.SetCompleteHandler([this](int track, std::string_view animation, bool loop) {
      journal.push_back(std::to_string(track) + ":" + std::string(animation) +
                        (loop ? ":loop" : ""));
    });
  }

  EngineTest::CapturedErrors errors;
  // Stands before the runtime, which takes the folder's root when it is built, and so is also
  // destroyed after it.
  EngineTest::ContentFolder folder{"skeleton"};
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, folder.Root(), 0.25f}};
  Engine::SceneObject& object =
      runtime.Scenes().ActiveScene().CreateObject("cook", Engine::TransformKind::Rect);
  SkeletonGraphic& graphic = object.AddComponent<SkeletonGraphic>();
  std::vector<std::string> journal;
};

TEST_F(SkeletonGraphicTest, DataComesFromTheManifestAndBrokenEntriesAreReported) {
  const SkeletonData* data = graphic.Data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->size, glm::vec2(320.0f, 480.0f));
  EXPECT_EQ(data->startingAnimation, "Idle");
  EXPECT_FLOAT_EQ(data->durations.at("Appear"), 0.5f);
  // An unknown name, or one that climbs out with "..", gives null without an error; only a broken
  // entry or table is reported.
  EXPECT_EQ(SkeletonData::Load("Missing/Skeleton"), nullptr);
  EXPECT_EQ(SkeletonData::Load("../Prefabs/UI/Tips/Characters/Cook"), nullptr);
  EXPECT_TRUE(errors.entries.empty());
  EXPECT_EQ(SkeletonData::Load("Bad/Size"), nullptr);
  EXPECT_EQ(SkeletonData::Load("Bad/Duration"), nullptr);
  // Valid JSON, but an array where a table is needed. The name loaded before now gives null, so a
  // rewritten manifest must be read anew.
  folder.Write("Animations/SkeletonManifest.json", "[1]");
  EXPECT_EQ(SkeletonData::Load(kCook), nullptr);
  EXPECT_THAT(errors.entries,
              ElementsAre("SkeletonGraphic: Skeleton 'Bad/Size' in 'Animations/SkeletonManifest' "
                          "is broken: size",
                          "SkeletonGraphic: Skeleton 'Bad/Duration' in "
                          "'Animations/SkeletonManifest' is broken: duration of 'Idle'",
                          "SkeletonGraphic: Skeleton manifest 'Animations/SkeletonManifest' is "
                          "not a skeleton table"));
}

TEST_F(SkeletonGraphicTest, EntriesCompleteAfterTheirDurationALoopOncePerLoop) {
  // Both tracks run at once: Appear ends at 0.5 s and Idle completes at each 0.75 s. The steps are
  // sums of quarters, which floats hold exactly, so no completion slips to a later step.
  graphic.SetAnimation(0, "Appear", false);
  graphic.SetAnimation(1, "Idle", true);
  ASSERT_NE(graphic.Track(1), nullptr);
  EXPECT_EQ(graphic.Track(1)->animation, "Idle");
  EXPECT_TRUE(graphic.Track(1)->loop);
  EXPECT_EQ(graphic.Track(2), nullptr);
  runtime.Step(0.25f);
  EXPECT_TRUE(journal.empty());
  runtime.Step(0.25f);
  EXPECT_THAT(journal, ElementsAre("0:Appear"));
  runtime.Step(0.25f);  // 0.75 s: the loop's first round
  EXPECT_THAT(journal, ElementsAre("0:Appear", "1:Idle:loop"));
  runtime.Step(1.5f);  // two more rounds in one update; the finished entry stays quiet
  EXPECT_THAT(journal, ElementsAre("0:Appear", "1:Idle:loop", "1:Idle:loop", "1:Idle:loop"));
  // A finished entry stays on its track and can still be read.
  EXPECT_TRUE(graphic.Track(0)->finished);
  journal.clear();
  // Dividing the time by this length could give no number of rounds, so the rule is one completion
  // for each update, however short.
  graphic.SetAnimation(0, "Blink", true);  // a loop of length 0: once per update
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("0:Blink:loop", "0:Blink:loop"));
  EXPECT_TRUE(errors.entries.empty());
}

TEST_F(SkeletonGraphicTest, AnUnknownAnimationCompletesAtTheNextUpdateAndIsReportedOnce) {
  // The second call replaces the first entry, which leaves one completion for two calls, and the
  // same missing name is not reported again. Although set as a loop, the entry does not complete
  // again in the second step.
  graphic.SetAnimation(0, "Dance", true);
  graphic.SetAnimation(0, "Dance", true);
  runtime.Step(0.01f);
  runtime.Step(0.01f);
  EXPECT_THAT(journal, ElementsAre("0:Dance:loop"));
  EXPECT_THAT(errors.entries,
              ElementsAre("SkeletonGraphic: Skeleton 'Prefabs/UI/Tips/Characters/Cook' has no "
                          "animation 'Dance'"));
}

TEST_F(SkeletonGraphicTest, AHandlerMayReplaceTheEntryThatCompleted) {
  graphic.SetCompleteHandler([this](int track, std::string_view animation, bool) {
    // The name is copied before SetAnimation replaces the entry, since a view does not keep its
    // characters alive.
    journal.push_back(std::string(animation));
    if (animation == "Appear")
      graphic.SetAnimation(track, "Idle", true);
  });
  graphic.SetAnimation(0, "Appear", false);
  runtime.Step(0.5f);
  EXPECT_THAT(journal, ElementsAre("Appear"));
  EXPECT_EQ(graphic.Track(0)->animation, "Idle");
  // The new entry starts at 0: the 0.5 s of the update that ended Appear must not be counted for
  // it as well. Otherwise Idle would complete after another 0.25 s instead of 0.75 s.
  EXPECT_FLOAT_EQ(graphic.Track(0)->time, 0.0f);
  runtime.Step(0.75f);
  EXPECT_THAT(journal, ElementsAre("Appear", "Idle"));
}

}  // namespace
