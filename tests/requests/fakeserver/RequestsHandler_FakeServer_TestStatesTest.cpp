/*
 * Checks the two patches that put a player document into a test state: one sets what a finished
 * game has granted, the other what a chosen narrative stage depends on. A test builds stages and
 * flow grades in the shared configs, installs them together with the view data, runs a patch on
 * the document, and then reads back either the set bits or the error. The expected sets hold bit
 * numbers, which are positions in the constructor's name table.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_narrative.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/Exceptions.h"
#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "rules/tokens/WAHBitArray.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "tests/rules/support/RulesFixture.h"
#include "tests/shell/support/ConfigPayloads.h"

namespace {

using CoreGameImpl::Requests::Handlers::RequestsHandler_FakeServer;
using CoreGameImpl::Requests::Handlers::WAHBitArray;

// The constructor does not install anything: each test first fills its stages, grades and views
// and then calls Install itself.
class TestStatesTest : public ::testing::Test {
 protected:
  TestStatesTest() {
    // A token's bit is its position here: "a" is 1, "g" is 7, "pre" is 10, "t_sub" is 13. The
    // expected sets rely on this, so a name inserted in the middle would shift them. Position 0 is
    // a filler that the loop skips.
    const char* names[] = {"",  "a", "b", "c",   "d",       "e",       "f",
                           "g", "x", "y", "pre", "t_intro", "t_logic", "t_sub"};
    for (uint32_t bit = 1; bit < std::size(names); ++bit)
      configs.SimpleToken(names[bit], bit);
    // Gives the document a progress record, so that the later has_narrativetasksprogress checks
    // prove the patch removed it rather than that it was never there.
    document.mutable_narrativetasksprogress()->add_groupsdata()->set_grouptypeid("Narrative");
    SetBits({10});  // "pre", set before any patch
  }

  // Adds to the stage if the id already exists, but lists the id in order again on each call. A
  // stage made without grants gets no reward message at all, because mutable_reward is reached
  // only inside the loop.
  config_game::NarrativeStageType& Stage(const std::string& id,
                                         std::vector<std::string> requires_ = {},
                                         std::vector<std::string> grants = {}) {
    config_game::NarrativeStageType& stage = (*configs.narrative.mutable_narrativestagetypes())[id];
    for (const auto& t : requires_)
      stage.add_requiredsimpletokens(t);
    for (const auto& t : grants)
      stage.mutable_reward()->add_simpletokens()->set_simpletokentypeid(t);
    order.push_back(id);
    return stage;
  }

  // Puts the token in the reward of a new sub-task and leaves the stage's own reward alone, so a
  // patch that reads only stage rewards would miss it.
  static void GrantBySubTask(config_game::NarrativeStageType& stage, const std::string& token) {
    stage.add_subtasks()->mutable_reward()->add_simpletokens()->set_simpletokentypeid(token);
  }

  config_game::FlowGradeEntry& FlowGrade(uint32_t id,
                                         std::vector<std::string> requires_,
                                         std::vector<std::string> grants) {
    config_game::FlowGradeEntry* grade = configs.flowGrades.add_flowgrades();
    grade->set_flowgradetypeid(id);
    for (const auto& t : requires_)
      grade->add_requiredsimpletokens(t);
    // This ordinary token makes the reward present even when grants is empty. A grade with no
    // reward at all has to be added to the configs directly, as the last test does.
    grade->mutable_reward()->add_tokens()->set_tokentypeid("gold");
    for (const auto& t : grants)
      grade->mutable_reward()->add_simpletokens()->set_simpletokentypeid(t);
    return *grade;
  }

  // The view is serialized here, so entries added to it afterwards do not reach the accessor until
  // Install is called again.
  void Install() {
    configs.OrderedNarrative(order);
    configs.Install();
    ShellTest::CacheList cache;
    cache.emplace_back(10, ShellTest::Record(view.SerializeAsString()));
    CoreGameImpl::ClientConfigsAccessor::CreateInstance().Init(cache);
  }

  // Bits below 31 as one literal word (bit i is 1 << (30 - i)).
  void SetBits(std::initializer_list<int32_t> bits) {
    // Takes bits 0 to 30 only; a larger one would make the shift count negative. For example {10}
    // gives 1 << 20, or 0x00100000. The old words are cleared first, since a second word would
    // stand for later bits instead of replacing these.
    uint32_t literal = 0;
    for (int32_t bit : bits)
      literal |= 1u << (30 - bit);
    document.mutable_simpletokens()->clear_bitarraysimpletokens();
    document.mutable_simpletokens()->add_bitarraysimpletokens(literal);
  }

  // Decodes the document's words through WAHBitArray, so the tests do not depend on how the patch
  // splits them into words. The set drops order and would also hide an index reported twice.
  std::set<uint32_t> Bits() const {
    const auto& words = document.simpletokens().bitarraysimpletokens();
    WAHBitArray array(WAHBitArray::TYPE::WAH, {words.begin(), words.end()});
    const std::vector<uint32_t> indexes = array.GetBitIndexes();
    return {indexes.begin(), indexes.end()};
  }

  RulesTest::GameConfigs configs;
  client_view_data::ViewData_Narrative view;
  std::vector<std::string> order;
  pdata::PDataGameBase document;
};

TEST_F(TestStatesTest, TheCompletedGameSetsWhatEveryStageButTheGameLogicOnesGrants) {
  Stage("intro", {"a"}, {"t_intro"});
  Stage("logic", {}, {"t_logic"});
  // This stage has no entry in the view and still counts as an ordinary one, so its sub-task's
  // token, bit 13, is expected. Bit 12 is missing because "logic" is marked as a game logic stage.
  GrantBySubTask(Stage("noview"), "t_sub");
  (*view.mutable_narrativestages())["intro"].set_isgamelogicstage(false);
  (*view.mutable_narrativestages())["logic"].set_isgamelogicstage(true);
  Install();

  RequestsHandler_FakeServer::TryPatchPdataToCompleteGameState(document);

  // Granted tokens only: the stages' requirements ("a") stay unset.
  EXPECT_EQ(Bits(), (std::set<uint32_t>{10, 11, 13}));
  EXPECT_FALSE(document.has_narrativetasksprogress());
  // Nothing in the fixture creates stats, so the patch must have done it.
  EXPECT_TRUE(document.has_stats());
}

TEST_F(TestStatesTest, OneStageSetsItsRequirementsAndEverythingThatLeadsToThem) {
  Stage("target", {"a", "x", "a"});
  Stage("grants_a", {"c"}, {"a"});
  GrantBySubTask(Stage("grants_b_only", {"g"}), "b");  // b is not required: untouched
  // The two stages require each other's grant: x leads to y, and y leads back to x. Both bits get
  // set once and the walk must end there instead of looping.
  Stage("cycle_1", {"y"}, {"x"});
  Stage("cycle_2", {"x"}, {"y"});
  // A leaf contributes both sides: its requirement d (bit 4) and its own grant e (bit 5).
  Stage("leaf", {"d"}, {"e"});
  FlowGrade(1, {"f"}, {"c"});       // grants only required tokens: its requirement follows
  FlowGrade(2, {"b"}, {"b", "g"});  // grants a token nothing requires: not followed
  Install();
  google::protobuf::RepeatedPtrField<std::string> leaves;
  leaves.Add("leaf");

  RequestsHandler_FakeServer::TryPatchPdataToSpecificState(document, "target", leaves);

  // a, c (grants_a's requirement), f (flow grade 1), x and y (the cycle
  // ends), d and e (the leaf), and "pre" from before.
  EXPECT_EQ(Bits(), (std::set<uint32_t>{1, 3, 4, 5, 6, 8, 9, 10}));
  EXPECT_FALSE(document.has_narrativetasksprogress());
}

TEST_F(TestStatesTest, AFlowGradeWithoutSimpleTokensInItsRewardHasItsRequirementsFollowed) {
  Stage("target", {"a"});
  // With no simple token granted, there is none that falls outside the required ones, so the grade
  // is followed and g (bit 7) joins a (bit 1).
  FlowGrade(1, {"g"}, {});
  Install();
  RequestsHandler_FakeServer::TryPatchPdataToSpecificState(document, "target", {});
  EXPECT_EQ(Bits(), (std::set<uint32_t>{1, 7, 10}));
}

TEST_F(TestStatesTest, UnknownIdsAndAFlowGradeWithoutRewardStopThePatchWithAClearError) {
  Stage("target", {"a"});
  Stage("bad_requirement", {"no_such_token"});
  Install();
  EXPECT_THROW(RequestsHandler_FakeServer::TryPatchPdataToSpecificState(document, "missing", {}),
               CoreGame::NullReferenceException);
  EXPECT_THROW(
      RequestsHandler_FakeServer::TryPatchPdataToSpecificState(document, "bad_requirement", {}),
      CoreGame::NullReferenceException);
  google::protobuf::RepeatedPtrField<std::string> leaves;
  // The target is a known stage here, so the error can only come from the leaf id.
  leaves.Add("missing_leaf");
  EXPECT_THROW(RequestsHandler_FakeServer::TryPatchPdataToSpecificState(document, "target", leaves),
               CoreGame::NullReferenceException);

  // Added without touching its reward, which leaves the reward unset. The configs are then
  // installed again, as the first Install ran before this grade existed.
  configs.flowGrades.add_flowgrades()->set_flowgradetypeid(4);
  Install();
  try {
    RequestsHandler_FakeServer::TryPatchPdataToSpecificState(document, "target", {});
    // FAIL returns from the test, so a patch that does not throw cannot slip past the message
    // check in the catch block.
    FAIL() << "expected the missing reward to stop the patch";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Flow grade 4 has no reward; the test state cannot follow it.");
  }
}

}  // namespace
