// Following the model across reloads: a desync ends the subscriptions to the
// old model and releases it; the new model is mounted once the reload's
// main part has built it, and not by the main part's report of the load the
// desync ended. The app state's events are raised here as the lobby raises
// them (the main part's listeners are dropped after it fires). An owner that
// mounted the model itself is first mounted after the next reload.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/app/ModelFollower.h"
#include "core/events/WeakEvent.h"

namespace {

using CoreGame::AppState;

class ModelFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override { Follow(CoreGame::ModelFollower::Mount::AtOnce); }
  void Follow(CoreGame::ModelFollower::Mount first) {
    follower.Follow(
        [this] {
          journal.push_back("mount");
          model.AddListener(follower.Callbacks(), [this] { journal.push_back("heard"); });
        },
        [this] { journal.push_back("release"); }, first);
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
  CoreGame::ModelFollower follower;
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

TEST_F(ModelFollowerTest, AnOwnerThatMountedItselfIsFirstMountedAfterTheNextReload) {
  follower.Stop();
  journal.clear();
  Follow(CoreGame::ModelFollower::Mount::AtTheNextMainPart);
  model.Invoke();
  StartLoading();
  MainPart();
  EXPECT_TRUE(journal.empty()) << "no mount before a reload: " << ::testing::PrintToString(journal);
  Desync();
  StartLoading();
  MainPart();
  model.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"release", "mount", "heard"}));
}

}  // namespace
