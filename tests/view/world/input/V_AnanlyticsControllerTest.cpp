/*
 * Checks which analytics calls follow from changes to the player's profile and to the screen
 * shown. The fixture fills the content and a profile document, starts the model, installs a
 * recorder as the analytics manager and then adds the controller. Completing a loading reports the
 * balance and hooks the controller to the model; after that a test edits the document, applies and
 * flushes it, and compares the recorded text lines. Changes made before the first completed
 * loading are therefore not reported as events.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/shell/support/RecordingAnalytics.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/input/V_AnanlyticsController.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

class V_AnanlyticsControllerTest : public EnvViewTest::EnvViewFixture {
 protected:
  // Content and profile must be complete before Start, and the recorder is installed before the
  // controller exists, so that a call made too early would be recorded as well.
  void SetUp() override {
    if (WithTutorial()) {
      // The tests set these tokens by number: holding 0 means the tutorial has begun, holding 0
      // and 1 that it is complete.
      configs.AddSimpleToken("tut_st_0", 0);
      configs.AddSimpleToken("tut_st_11", 1);
    }
    // One object of each kind the controller tells apart: a producing one, a decoration, and one
    // that is neither and must go unreported.
    configs.AddEnvObject("oven").mutable_prod();
    configs.AddEnvObject("vase").mutable_decor();
    configs.AddEnvObject("crate");
    configs.accountGrades.clear();
    // Adds grades 0 to 4, so the profile's level 2 has a level 3 to rise to.
    for (uint32_t level = 0; level < 5; ++level)
      configs.AddAccountGrade(level, level * 10);
    AddTokens(doc, 5, 7);
    doc.mutable_stats()->set_accountlevel(2);
    doc.mutable_stats()->set_rewardedaccountlevel(2);
    Start(doc);
    CoreGame::FolvanoAnalytics::SetManager(&analytics);
    auto& controller =
        rt.Scenes().ActiveScene().CreateObject("analytics").AddComponent<V_AnanlyticsController>();
    CoreGame::BaseUtils::TryInitialize(controller);
  }
  // The recorder is a member of the fixture, so the static manager pointer must be cleared before
  // the fixture is destroyed.
  void TearDown() override { CoreGame::FolvanoAnalytics::SetManager(nullptr); }
  virtual bool WithTutorial() const { return true; }

  // Clears the list first, so a call replaces the balance and does not add to it. Only gems and
  // gold get an entry; a token without one is reported as 0, as starting_tix shows.
  static void AddTokens(pdata::PDataGameBase& d, uint32_t gems, uint32_t gold) {
    d.mutable_tokens()->clear_actualtokens();
    auto* g = d.mutable_tokens()->add_actualtokens();
    g->set_tokentypeid("gems");
    g->set_count(gems);
    auto* c = d.mutable_tokens()->add_actualtokens();
    c->set_tokentypeid("gold");
    c->set_count(gold);
  }
  static void Completed() { CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr); }
  // Changes only the document; the model learns of it with the next ApplyAndFlush. Each call adds
  // a new inventory entry, even for a type that is already there.
  void Own(const std::string& type, uint32_t count) {
    auto* item = doc.mutable_inventory()->add_envobjects();
    item->set_envobjtypeid(type);
    item->set_count(count);
  }

  ModelTest::FakeLobby lobby;  // loaded: the component initialises at once
  pdata::PDataGameBase doc;
  ShellTest::RecordingAnalytics analytics;
};

TEST_F(V_AnanlyticsControllerTest, EachLoadingReportsTheBalanceAndHooksTheModel) {
  EXPECT_THAT(analytics.calls, IsEmpty());  // nothing before loading completes
  Completed();
  EXPECT_THAT(analytics.calls,
              ElementsAre("all init_game starting_gems=I:5 starting_gold=I:7 starting_tix=I:0"));
  analytics.calls.clear();

  // The tutorial starts and ends, the account levels up, objects come in.
  ModelTest::SetSimpleTokens(doc, {0});
  doc.mutable_stats()->set_accountlevel(3);
  doc.mutable_stats()->set_rewardedaccountlevel(3);
  Own("oven", 1);
  Own("vase", 2);
  Own("crate", 1);
  ApplyAndFlush(doc);
  // The model's deferred events come in the order the flush gives them;
  // the crate is neither an appliance nor a decoration.
  EXPECT_THAT(analytics.calls,
              UnorderedElementsAre("all tutorial_begin", "all level_up level_id=U:3",
                                   "property level=3", "all get_env_obj_prod env_obj_id=T:oven",
                                   "all get_env_obj_decor env_obj_id=T:vase"));
  analytics.calls.clear();
  // Token 0 stays in the set, so only the end of the tutorial is new and tutorial_begin is not
  // sent a second time.
  ModelTest::SetSimpleTokens(doc, {0, 1});
  ApplyAndFlush(doc);
  EXPECT_THAT(analytics.calls, ElementsAre("all tutorial_complete"));
}

TEST_F(V_AnanlyticsControllerTest, ATutorialAlreadyUnderWayAtTheLoadIsNotBegunAgain) {
  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc);
  // Token 0 is already in the model when the hooks are made, so the tutorial counts as begun. The
  // calls of the load itself are cleared below to leave only what the next change causes.
  Completed();
  analytics.calls.clear();
  ModelTest::SetSimpleTokens(doc, {0, 1});
  ApplyAndFlush(doc);
  EXPECT_THAT(analytics.calls, ElementsAre("all tutorial_complete"));
}

TEST_F(V_AnanlyticsControllerTest, AnObjectTakenOffTheLevelIsNotReportedAsObtained) {
  configs.AddEnvObject("oven_b").mutable_prod();
  AddGrid(doc, 10, "floor");
  auto* placed = doc.mutable_environments()->add_placedobjects();
  placed->set_envobjtypeid("oven");
  // Stands on the level in grid 10 before the load, so the player already has this oven when the
  // hooks are made.
  placed->set_envobjinvid(1);
  placed->set_parentgridinvid(10);
  ApplyAndFlush(doc);
  Completed();
  analytics.calls.clear();
  // Removed from the level into the inventory in one pass.
  doc.mutable_environments()->clear_placedobjects();
  // Within one pass the level loses its oven and the inventory gains one. The player has one oven
  // before and after, so nothing was obtained.
  Own("oven", 1);
  ApplyAndFlush(doc);
  EXPECT_THAT(analytics.calls, IsEmpty());
}

TEST_F(V_AnanlyticsControllerTest, EachScreenShownIsReportedOnceWhateverTheReloads) {
  WorldViewTest::RecordingWorldUiManager ui;
  ui.currentScreen.SetValue(CoreGame::eScreenType::Ovenry);
  Flush();
  Completed();  // the screen shown now is reported at once
  Completed();  // a reload finds the same screen property: no second listener
  // Shows Shop, then no screen, then the lot screen. With a second listener from the repeated
  // load, Shop and the lot screen would each appear twice.
  for (const std::optional<CoreGame::eScreenType> next :
       {std::optional(CoreGame::eScreenType::Shop), std::optional<CoreGame::eScreenType>(),
        std::optional(CoreGame::eScreenType::BuySingleLotScreen)}) {
    ui.currentScreen.SetValue(next);
    Flush();
  }
  std::vector<std::string> screens;
  for (const std::string& call : analytics.calls)
    if (call.starts_with("screen "))
      screens.push_back(call);
  // No screen (none) sends nothing.
  EXPECT_THAT(screens, ElementsAre("screen Ovenry/Ovenry", "screen Shop/Shop",
                                   "screen BuySingleLotScreen/BuySingleLotScreen"));
}

TEST_F(V_AnanlyticsControllerTest, AUiWithoutScreensYetIsWatchedFromTheNextLoad) {
  WorldViewTest::RecordingWorldUiManager ui;
  ui.hasScreensController = false;
  // This load finds no screens controller and so has nothing to listen to. The Bank screen set
  // afterwards goes unnoticed until the next load, which hooks the property and reports its
  // current value at once.
  Completed();
  ui.hasScreensController = true;
  ui.currentScreen.SetValue(CoreGame::eScreenType::Bank);
  Flush();
  EXPECT_THAT(analytics.calls, Not(Contains("screen Bank/Bank")));
  Completed();
  EXPECT_THAT(analytics.calls, Contains("screen Bank/Bank"));
}

// Runs the same fixture without the tutorial tokens. The override takes effect because SetUp asks
// for it, when the object is fully constructed; a call from the base constructor would get the
// base's answer.
class V_AnanlyticsControllerNoTutorialTest : public V_AnanlyticsControllerTest {
 protected:
  bool WithTutorial() const override { return false; }
};

TEST_F(V_AnanlyticsControllerNoTutorialTest, ContentWithoutATutorialStillGetsTheOtherHooks) {
  Completed();  // no tutorial token to look up: nothing raised
  analytics.calls.clear();
  Own("vase", 1);
  ApplyAndFlush(doc);
  EXPECT_THAT(analytics.calls, ElementsAre("all get_env_obj_decor env_obj_id=T:vase"));
}

}  // namespace
