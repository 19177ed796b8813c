/*
 * Checks how granting simple tokens changes a saved document and which narrative stages that
 * completes. The fixture configures five tokens and three stages linked through their rewards, and
 * the tests pass grants to HandlersUtils and read back the stored words, the tasks and the refresh
 * flag. A token that forces a stage completes it, and the stage's reward is granted in turn, which
 * may force the next stage. Configuration edits come before configs.Install(), and the tasks are
 * added after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"

#include "rules/tokens/SimpleTokensChecker.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::SimpleTokensChecker;
using RulesTest::HandlersUtils;

google::protobuf::RepeatedPtrField<config_game::SimpleTokenRewardEntry> Grant(
    std::initializer_list<const char*> ids) {
  google::protobuf::RepeatedPtrField<config_game::SimpleTokenRewardEntry> list;
  for (const char* id : ids)
    list.Add()->set_simpletokentypeid(id);
  return list;
}

// Stage a is forced by skip_a and grants done_a, which forces b; b grants done_b, which forces c.
// One granted token can therefore run through all three stages.
class SimpleTokenGrantsTest : public RulesTest::RulesFixture {
 protected:
  SimpleTokenGrantsTest() {
    configs.SimpleToken("intro", 0);
    configs.SimpleToken("kitchen", 5);
    configs.SimpleToken("skip_a", 6);
    configs.SimpleToken("done_a", 7);
    configs.SimpleToken("done_b", 8);
    Stage("a", "skip_a", {"done_a"});
    Stage("b", "done_a", {"done_b"});
    Stage("c", "done_b", {});
  }

  // The map's operator[] creates the stage or returns the existing one, and rewards are appended.
  // A second call for the same id thus overwrites the forcing token but adds to the earlier
  // grants.
  void Stage(const std::string& id, const std::string& forcedBy, std::vector<std::string> grants) {
    auto& stage = (*configs.narrative.mutable_narrativestagetypes())[id];
    stage.set_forcecompletebythistoken(forcedBy);
    for (const auto& g : grants)
      stage.mutable_reward()->add_simpletokens()->set_simpletokentypeid(g);
  }

  // The task is tied to its stage by unique id. Finish time starts at 0 so that a test can see the
  // completion stamp it. The reference stays valid while more tasks are added, because a repeated
  // message field holds pointers to its elements.
  pdata::TaskProgressEntry& StageTask(const std::string& stageId, uint32_t id) {
    auto& task = AddTask(pdata::TaskContainerType_Narrative, "Narrative", "Main", id);
    task.set_uniqueid(stageId);
    task.set_finishtime(0);
    return task;
  }

  // Builds a new checker on each call, so the answer comes from the words now stored in the
  // document.
  bool IsSet(const std::string& id) {
    return SimpleTokensChecker(&document.simpletokens()).IsTrue(id);
  }
};

TEST_F(SimpleTokenGrantsTest, GrantedBitsAreWrittenBackAsWords) {
  configs.Install();
  HandlersUtils::AddRewardSimpleTokens(document, Grant({"kitchen", "unknown", "intro"}), true);
  // The first word holds 31 token bits from bit 30 downwards: number 0 is 0x40000000 and number 5
  // is 0x02000000, together 0x42000000. The second has its top bit set and is a run of zeros with
  // the count 0x1F, which is 31. The unknown id leaves no bit.
  EXPECT_EQ(std::vector<uint32_t>(document.simpletokens().bitarraysimpletokens().begin(),
                                  document.simpletokens().bitarraysimpletokens().end()),
            (std::vector<uint32_t>{0x42000000u, 0x8000001Fu}));
  EXPECT_FALSE(HandlersUtils::IsNeedRefreshGameState());

  // Only unconfigured ids: the words are rewritten all the same (the closing
  // zero fill grows once), the flag is set.
  HandlersUtils::AddRewardSimpleTokens(document, Grant({"unknown"}), false);
  // The token bits are the same, while the run count went from 31 to 62 (0x3E).
  EXPECT_EQ(std::vector<uint32_t>(document.simpletokens().bitarraysimpletokens().begin(),
                                  document.simpletokens().bitarraysimpletokens().end()),
            (std::vector<uint32_t>{0x42000000u, 0x8000003Eu}));
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());

  // An empty grant does nothing at all.
  pdata::PDataGameBase untouched;
  HandlersUtils::AddRewardSimpleTokens(untouched, Grant({}), false);
  EXPECT_FALSE(untouched.has_simpletokens());
}

TEST_F(SimpleTokenGrantsTest, AForcingTokenCompletesAChainOfStages) {
  configs.Install();
  auto& a = StageTask("a", 1);
  auto& b = StageTask("b", 2);
  auto& c = StageTask("c", 3);
  // No configured stage has the id x, so this task must stay open while the chain runs.
  auto& other = StageTask("x", 4);
  HandlersUtils::AddRewardSimpleTokens(document, Grant({"skip_a"}), false);
  for (auto* task : {&a, &b, &c}) {
    EXPECT_TRUE(task->iscompleted()) << task->uniqueid();
    EXPECT_EQ(task->finishtime(), RulesTest::kNow);
  }
  EXPECT_FALSE(other.iscompleted());
  EXPECT_TRUE(IsSet("done_a"));
  EXPECT_TRUE(IsSet("done_b"));
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
}

TEST_F(SimpleTokenGrantsTest, AnInitialGrantForcesNothing) {
  configs.Install();
  auto& a = StageTask("a", 1);
  HandlersUtils::AddRewardSimpleTokens(document, Grant({"skip_a"}), true);
  EXPECT_TRUE(IsSet("skip_a"));
  EXPECT_FALSE(a.iscompleted());
  EXPECT_FALSE(IsSet("done_a"));
}

TEST_F(SimpleTokenGrantsTest, ACycleOfForcingTokensStopsInsteadOfRecursingForever) {
  // c's reward grants skip_a again: a -> b -> c -> a.
  Stage("c", "done_b", {"skip_a"});
  configs.Install();
  auto& a = StageTask("a", 1);
  // Stage b has no task here. The chain must still pass through it and grant done_b, or c would
  // not complete.
  auto& c = StageTask("c", 3);
  HandlersUtils::AddRewardSimpleTokens(document, Grant({"skip_a"}), false);
  EXPECT_TRUE(a.iscompleted());
  EXPECT_TRUE(c.iscompleted());
  // One event for the whole grant: the repeat is noticed when skip_a reaches stage a the second
  // time.
  ASSERT_EQ(log.Events().size(), 1u);
  EXPECT_EQ(log.Events()[0].Msg(),
            "Narrative stage 'a' is forced again by its own chain of forced completions; the "
            "chain stops there.");
}

// A saved profile brought up to date: the start's tokens it lacks are set
// as initial (forcing nothing); once it lacks none (an unconfigured id does
// not count) its words stay exactly as they are.
TEST_F(SimpleTokenGrantsTest, ASavedProfileGetsTheStartTokensItLacksAndNothingElse) {
  configs.Install();
  auto& a = StageTask("a", 1);
  config_game::Reward start;
  *start.mutable_simpletokens() = Grant({"intro", "skip_a", "unknown"});
  const auto words = [](const pdata::PDataGameBase& d) {
    return std::vector<uint32_t>(d.simpletokens().bitarraysimpletokens().begin(),
                                 d.simpletokens().bitarraysimpletokens().end());
  };

  HandlersUtils::AddRewardSimpleTokens(document, Grant({"intro", "kitchen"}), true);
  // Of the start's tokens just skip_a is missing, which is enough for a true result. The kitchen
  // token is not in the start and has to survive.
  EXPECT_TRUE(HandlersUtils::GrantMissingInitialSimpleTokens(document, start));
  EXPECT_TRUE(IsSet("intro"));
  EXPECT_TRUE(IsSet("kitchen"));
  EXPECT_TRUE(IsSet("skip_a"));
  EXPECT_FALSE(a.iscompleted()) << "an initial grant forces no stage";
  EXPECT_FALSE(HandlersUtils::IsNeedRefreshGameState());

  const std::vector<uint32_t> upToDate = words(document);
  EXPECT_FALSE(HandlersUtils::GrantMissingInitialSimpleTokens(document, start));
  // Comparing raw words matters, since a needless rewrite would lengthen the closing zero run even
  // with the same tokens set.
  EXPECT_EQ(words(document), upToDate);

  // A document with no simple token record at all gets one, with both configured start tokens set.
  pdata::PDataGameBase bare;
  EXPECT_TRUE(HandlersUtils::GrantMissingInitialSimpleTokens(bare, start));
  EXPECT_TRUE(SimpleTokensChecker(&bare.simpletokens()).IsTrue("intro"));
  EXPECT_TRUE(SimpleTokensChecker(&bare.simpletokens()).IsTrue("skip_a"));
}

}  // namespace
