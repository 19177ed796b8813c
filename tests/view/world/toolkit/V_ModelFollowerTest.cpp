// Following the model across reloads: a desync ends the subscriptions to the
// old model and releases it; the new model is mounted once the reload's
// main part has built it, and not by the main part's report of the load the
// desync ended. The app state's events are raised here as the lobby raises
// them (the main part's listeners are dropped after it fires).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/events/WeakEvent.h"
#include "view/world/toolkit/V_ModelFollower.h"

namespace {

using CoreGame::AppState;

class ModelFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    follower.Follow(
        [this] {
          journal.push_back("mount");
          model.AddListener(follower.Callbacks(), [this] { journal.push_back("heard"); });
        },
        [this] { journal.push_back("release"); });
  }
  static void Desync() {
    AppState::StateEnterToDesyncEvent().Invoke(nullptr, CoreGame::eDesyncStateReason::Testing);
  }
  static void StartLoading() { AppState::StateStartLoadingEvent().Invoke(nullptr); }
  static void MainPart() {
    AppState::StateMainPartLoadingEvent().Invoke(nullptr);
    AppState::StateMainPartLoadingEvent().Clear();
  }

  CoreGame::WeakEventArgs0 model;
  std::vector<std::string> journal;
  V_ModelFollower follower;
};

TEST_F(ModelFollowerTest, EachReloadReleasesTheOldModelAndMountsOnceAfterItsMainPart) {
  model.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"mount", "heard"}));

  journal.clear();
  Desync();
  model.Invoke();
  // The main part of the load the desync ended is no reason to mount.
  MainPart();
  EXPECT_EQ(journal, (std::vector<std::string>{"release"})) << "the old model is no longer heard";

  journal.clear();
  StartLoading();
  EXPECT_TRUE(journal.empty());
  MainPart();
  model.Invoke();
  // A later loading without a desync mounts nothing again.
  StartLoading();
  MainPart();
  EXPECT_EQ(journal, (std::vector<std::string>{"mount", "heard"}));
}

TEST_F(ModelFollowerTest, ADesyncBeforeTheMainPartReleasesAgainAndWaitsForTheNextLoading) {
  journal.clear();
  Desync();
  StartLoading();
  Desync();
  MainPart();
  EXPECT_EQ(journal, (std::vector<std::string>{"release", "release"}));
  StartLoading();
  MainPart();
  EXPECT_EQ(journal, (std::vector<std::string>{"release", "release", "mount"}));
}

TEST_F(ModelFollowerTest, AfterStopNothingIsHeardReleasedOrMounted) {
  journal.clear();
  follower.Stop();
  model.Invoke();
  Desync();
  StartLoading();
  MainPart();
  EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);
}

}  // namespace
