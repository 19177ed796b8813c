/*
 * Runs a debug component frame by frame with a fake facade supplied through its factory member.
 * The first frame creates and starts the facade, each frame steps it, and a button click sends it
 * a purchase request whose answer ends up in the log. The fixture owns the journal of the fake's
 * last moments, so it can be read after the fake is gone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/requests/support/FakeKelvra.h"
#include "view/world/debug/TestKelvra.h"

namespace {

using ::testing::ElementsAre;

class TestKelvraTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("TestKelvra");
  Engine::Button& button = object.AddComponent<Engine::Button>();
  std::vector<std::string> lifeJournal;
  // Borrowed from the unique_ptr that the factory gives away. It dangles once the component is
  // destroyed, so the last check reads lifeJournal instead.
  RequestsTest::FakeKelvra* fake = nullptr;

  Tests::TestKelvra& Make() {
    auto& test = object.AddComponent<Tests::TestKelvra>();
    test._btn.Set(&button);
    test.createKelvra = [this] {
      auto made = std::make_unique<RequestsTest::FakeKelvra>(&lifeJournal);
      made->tavrel.externalPurchases = true;
      fake = made.get();
      return made;
    };
    return test;
  }
};

TEST_F(TestKelvraTest, StartsTheFacadeStepsItAndLogsThePurchaseAnswerWithoutItsBody) {
  Tests::TestKelvra& test = Make();
  button.OnClick().Invoke();  // not started yet: nothing to ask
  rt.Frame();
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(test.Kelvra(), fake);
  EXPECT_THAT(fake->journal, ElementsAre("StartUp"));
  rt.Frame();
  EXPECT_EQ(fake->updates, 2) << "stepped in every frame, the first included";

  // The capture must list exactly the two answers, so it starts after the start-up frames.
  CoreGame::ScopedLogCapture log("TestKelvra");
  button.OnClick().Invoke();
  ASSERT_EQ(fake->tavrel.calls.size(), 1u);
  EXPECT_EQ(fake->tavrel.calls[0].operation, "MakeExternalPurchase");
  EXPECT_EQ(fake->tavrel.calls[0].value, "folvano.package001/0");
  tavrel::MakeExternalPurchaseResponse answer;
  answer.set_pdatadiff("player-data");
  answer.set_rewards("rewards");
  fake->tavrel.calls[0].answer(200, &answer);
  // Answers the same request again, now with a failure and no message, so the callback has to cope
  // with a null response.
  fake->tavrel.calls[0].answer(500, nullptr);
  std::vector<std::string> lines;
  for (const CoreGame::CapturedLogEvent& e : log.Events())
    lines.push_back(e.Msg());
  EXPECT_THAT(lines, ElementsAre("200, <redacted>", "500, <redacted>"));

  Engine::DestroyImmediate(&test);
  EXPECT_THAT(lifeJournal, ElementsAre("Dispose", "destroyed"));
}

}  // namespace
