/*
 * Checks how a highlight fades over stepped frames and when its end listeners run. A profile gives
 * the fade times, SetHighlighted picks the direction, and each frame moves the fade by 0.1 s.
 * Listeners run when a fade-out completes, not when the highlight is switched off, and one of them
 * may destroy the component while being called.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/effects/HighlightEffect.h"
#include "engine/runtime/Runtime.h"

namespace {

TEST(HighlightEffect, FadesInAndOutAndTellsItsListenersOnceTheFadeOutEnds) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.1f});
  Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateObject("chair");
  auto& h = object.AddComponent<Engine::HighlightEffect>();
  EXPECT_TRUE(h.Profile().IsEmpty());
  // Fade-in takes 0.2 s and fade-out 0.3 s, so one frame of 0.1 s reaches 0.1 / 0.2 = 0.5, and the
  // way back needs three frames.
  h.ProfileLoad({"outline", 0.2f, 0.3f});
  EXPECT_EQ(h.Profile().name, "outline");

  std::vector<std::string> ended;
  const int first =
      h.AddHighlightEndListener([&](Engine::SceneObject& o) { ended.push_back(o.Name()); });
  const int second =
      h.AddHighlightEndListener([&](Engine::SceneObject&) { ended.push_back("second"); });
  EXPECT_NE(first, second);

  h.SetHighlighted(true);
  runtime.StepFrames(1);
  EXPECT_NEAR(h.Fade(), 0.5f, 1e-5f);
  // One frame more than the fade-in needs, so the value must stop at 1.
  runtime.StepFrames(2);
  EXPECT_FLOAT_EQ(h.Fade(), 1.0f);

  h.RemoveHighlightEndListener(second);
  h.SetHighlighted(false);
  EXPECT_FALSE(h.Highlighted());
  runtime.StepFrames(2);
  EXPECT_TRUE(ended.empty()) << "still fading out";
  runtime.StepFrames(1);
  EXPECT_EQ(ended, std::vector<std::string>{"chair"});
  runtime.StepFrames(3);
  EXPECT_EQ(ended.size(), 1u) << "once per fade-out";
}

TEST(HighlightEffect, AListenerMayDestroyTheComponentMidCall) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.1f});
  Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateObject("o");
  auto& h = object.AddComponent<Engine::HighlightEffect>();
  h.ProfileLoad({"p", 0.0f, 0.0f});
  int calls = 0;
  h.AddHighlightEndListener([&](Engine::SceneObject& o) {
    ++calls;
    // Destroys the component whose listeners are being run, so the call loop must not go on to the
    // second one.
    Engine::Destroy(o.GetComponent<Engine::HighlightEffect>());
  });
  h.AddHighlightEndListener([&](Engine::SceneObject&) { ++calls; });
  h.SetHighlighted(true);
  runtime.StepFrames(1);
  h.SetHighlighted(false);
  runtime.StepFrames(2);
  EXPECT_EQ(calls, 1) << "the second listener went with the component";
  EXPECT_EQ(object.GetComponent<Engine::HighlightEffect>(), nullptr);
}

}  // namespace
