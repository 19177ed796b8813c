/*
 * Checks the comparison of a locally predicted PDataGameBase with the one from the back end.
 * StripUnpredictedFields removes the parts that are not predicted, and PredictionMatches,
 * StrippedForPredictionCheck and PredictionCheckHash must all agree with that one rule. The tests
 * start from Document(), which fills every top-level field, and change one thing at a time to see
 * on which side of the rule it falls. CopyUnpredictedTaskContainers covers the other direction,
 * taking task containers from the back end into the own document and reporting whether anything
 * changed.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "schemas/pdata_rules/PredictionCheck.h"
#include "schemas/support/MessageEquality.h"

namespace {

using pdata::PDataGameBase;

// Appends, so the order of calls fixes the index at which later code finds a balance. Ids are not
// checked for duplicates, which OnlyTheFirstUnpredictedBalanceIsRemoved relies on.
void AddToken(pdata::Tokens& tokens, const std::string& id, uint32_t count) {
  auto* e = tokens.add_actualtokens();
  e->set_tokentypeid(id);
  e->set_count(count);
}

// The group id is the only part that varies, so two containers built with different ids differ and
// two built with the same id are equal.
pdata::TaskSystemProgress Container(const std::string& group) {
  pdata::TaskSystemProgress c;
  auto* entry = c.add_groupsdata();
  entry->set_grouptypeid(group);
  entry->add_groupentries()->set_entrytypeid("e");
  return c;
}

// A document with something in every top-level field.
PDataGameBase Document() {
  // Tests that expect a field to survive stripping depend on its being set here. A new top-level
  // field therefore needs a value here and a place in one of the two number lists in
  // StripInPlaceAgreesWithStrippedCopy.
  PDataGameBase d;
  d.mutable_changedfields()->add_changedfields(3);
  d.mutable_version()->set_ver(11);
  auto& stats = *d.mutable_stats();
  stats.set_accountlevel(5);
  stats.set_rewardedaccountlevel(4);
  stats.set_accountcreationtime(1600000000);
  stats.set_inbattletime(30);
  stats.set_lastsimpletoken("tutorial_done");
  stats.set_battlescount(2);
  d.mutable_inventory()->add_envobjects()->set_envobjtypeid("chair");
  d.mutable_chests()->add_chests()->set_chesttypeid(3);
  d.mutable_recipes()->add_list()->set_recipetypeid(7);
  AddToken(*d.mutable_tokens(), "coins", 100);
  // Sits at index 1 between two predicted balances; the mutations below address the balances by
  // these positions, so reordering the calls would change what they test.
  AddToken(*d.mutable_tokens(), "energy_for_pizzas", 3);
  AddToken(*d.mutable_tokens(), "gems", 5);
  d.mutable_tokens()->add_historytokens()->set_tokentypeid("coins");
  d.mutable_environments()->set_environmentidcounter(10);
  d.mutable_achievements()->add_progress()->set_achievementtypeid(1);
  d.mutable_simpletokens()->add_bitarraysimpletokens(1);
  d.mutable_production()->add_list()->set_chargescount(2);
  d.mutable_boxes()->set_boxescapacity(10);
  d.mutable_hand()->add_items()->set_tokentypeid("dough");
  *d.mutable_passiverevenuetasksprogress() = Container("passive");
  *d.mutable_visitortasksprogress() = Container("visitors");
  *d.mutable_regulartasksprogress() = Container("regular");
  *d.mutable_narrativetasksprogress() = Container("narrative");
  *d.mutable_phonetasksprogress() = Container("phone");
  d.mutable_eventsprogress()->add_activeevents()->set_eventtypeid("ev");
  *d.mutable_eventsprogress()->mutable_tasksystemprogress() = Container("events");
  *d.mutable_groupprogress()->mutable_tasksystemprogress() = Container("group");
  *d.mutable_competitionsprogress()->mutable_tasksystemprogress() = Container("competition");
  d.mutable_energy()->set_startrestoretime(1600000100);
  return d;
}

using Mutation = std::function<void(PDataGameBase&)>;
// A named edit to the back end's copy. The name is printed when an expectation fails, since the
// cases run in one loop and would otherwise look alike.
struct MutationCase {
  const char* what;
  Mutation change;
};

// Writes a field number the schema does not define, the way a parser keeps data from a newer
// schema. Reflection is used so that it works for the document as well as for a nested record.
void AddUnknownVarint(google::protobuf::Message& m, int number, uint64_t value) {
  m.GetReflection()->MutableUnknownFields(&m)->AddVarint(number, value);
}

// Each edit touches only data the check leaves out, either a whole top-level field or a part of
// Stats, Tokens or EventsProgress.
TEST(PredictionCheck, UnpredictedDifferencesPass) {
  const MutationCase cases[] = {
      {"ChangedFields", [](PDataGameBase& d) { d.clear_changedfields(); }},
      {"Version", [](PDataGameBase& d) { d.mutable_version()->set_ver(12); }},
      {"Chests",
       [](PDataGameBase& d) { d.mutable_chests()->mutable_chests(0)->set_rewards("{}"); }},
      {"Achievements", [](PDataGameBase& d) { d.clear_achievements(); }},
      {"SimpleTokens",
       [](PDataGameBase& d) { d.mutable_simpletokens()->add_bitarraysimpletokens(8); }},
      {"Production",
       [](PDataGameBase& d) { d.mutable_production()->mutable_list(0)->set_chargescount(1); }},
      {"PassiveRevenueTasksProgress",
       [](PDataGameBase& d) { d.clear_passiverevenuetasksprogress(); }},
      {"VisitorTasksProgress",
       [](PDataGameBase& d) { *d.mutable_visitortasksprogress() = Container("x"); }},
      {"RegularTasksProgress", [](PDataGameBase& d) { d.clear_regulartasksprogress(); }},
      {"NarrativeTasksProgress",
       [](PDataGameBase& d) { d.mutable_narrativetasksprogress()->clear_groupsdata(); }},
      {"PhoneTasksProgress", [](PDataGameBase& d) { d.clear_phonetasksprogress(); }},
      // The back end regenerates an event's tasks when they run out.
      {"EventsProgress.TaskSystemProgress",
       [](PDataGameBase& d) {
         *d.mutable_eventsprogress()->mutable_tasksystemprogress() = Container("regenerated");
       }},
      {"EventsProgress.TaskSystemProgress gone",
       [](PDataGameBase& d) { d.mutable_eventsprogress()->clear_tasksystemprogress(); }},
      {"GroupProgress", [](PDataGameBase& d) { d.clear_groupprogress(); }},
      {"Energy", [](PDataGameBase& d) { d.mutable_energy()->set_generationindex(4); }},
      {"Stats.AccountCreationTime",
       [](PDataGameBase& d) { d.mutable_stats()->set_accountcreationtime(1); }},
      {"Stats.InBattleTime", [](PDataGameBase& d) { d.mutable_stats()->set_inbattletime(0); }},
      {"Stats.LastSimpleToken",
       [](PDataGameBase& d) { d.mutable_stats()->set_lastsimpletoken("other"); }},
      {"Tokens.HistoryTokens", [](PDataGameBase& d) { d.mutable_tokens()->clear_historytokens(); }},
      {"energy_for_pizzas balance",
       [](PDataGameBase& d) { d.mutable_tokens()->mutable_actualtokens(1)->set_count(99); }},
      {"energy_for_pizzas gone",
       [](PDataGameBase& d) { d.mutable_tokens()->mutable_actualtokens()->DeleteSubrange(1, 1); }},
  };
  const PDataGameBase predicted = Document();
  for (const MutationCase& c : cases) {
    // Built anew for each case, so the edits do not add up.
    PDataGameBase backEnd = Document();
    c.change(backEnd);
    // Without this guard an edit that has no effect would pass the next check and prove nothing,
    // for example one that sets a value Document() already holds.
    ASSERT_FALSE(SchemaSupport::MessagesEqual(predicted, backEnd))
        << c.what << ": the case changes nothing";
    EXPECT_TRUE(PDataRules::PredictionMatches(predicted, backEnd)) << c.what;
  }
}

// The counterpart of the test above: an edit to predicted data must be noticed, and so must a
// change of order, a missing record or an unknown field. No guard is needed here, because an edit
// without effect would leave equal documents and fail the expectation.
TEST(PredictionCheck, PredictedDifferencesFail) {
  const MutationCase cases[] = {
      {"Stats.AccountLevel", [](PDataGameBase& d) { d.mutable_stats()->set_accountlevel(6); }},
      {"Stats.BattlesCount", [](PDataGameBase& d) { d.mutable_stats()->set_battlescount(3); }},
      {"Stats absent", [](PDataGameBase& d) { d.clear_stats(); }},
      {"another balance",
       [](PDataGameBase& d) { d.mutable_tokens()->mutable_actualtokens(2)->set_count(6); }},
      {"balance order",
       [](PDataGameBase& d) { d.mutable_tokens()->mutable_actualtokens()->SwapElements(0, 2); }},
      {"Inventory",
       [](PDataGameBase& d) { d.mutable_inventory()->mutable_envobjects(0)->set_count(1); }},
      {"Recipes", [](PDataGameBase& d) { d.mutable_recipes()->add_list()->set_recipetypeid(7); }},
      {"Environments",
       [](PDataGameBase& d) { d.mutable_environments()->set_environmentidcounter(11); }},
      {"Boxes", [](PDataGameBase& d) { d.clear_boxes(); }},
      {"Hand", [](PDataGameBase& d) { d.mutable_hand()->add_items()->set_tokentypeid("salt"); }},
      {"EventsProgress",
       [](PDataGameBase& d) {
         // Only the task container inside eventsprogress is left out of the check; the active
         // events beside it are compared.
         d.mutable_eventsprogress()->mutable_activeevents(0)->set_stagelevel(1);
       }},
      {"CompetitionsProgress tasks",
       [](PDataGameBase& d) {
         *d.mutable_competitionsprogress()->mutable_tasksystemprogress() = Container("y");
       }},
      {"unknown top-level field", [](PDataGameBase& d) { AddUnknownVarint(d, 40, 1); }},
      {"unknown field inside Tokens",
       [](PDataGameBase& d) { AddUnknownVarint(*d.mutable_tokens(), 9, 1); }},
  };
  const PDataGameBase predicted = Document();
  for (const MutationCase& c : cases) {
    PDataGameBase backEnd = Document();
    c.change(backEnd);
    EXPECT_FALSE(PDataRules::PredictionMatches(predicted, backEnd)) << c.what;
  }
}

TEST(PredictionCheck, StripInPlaceAgreesWithStrippedCopy) {
  PDataGameBase d = Document();
  // Unknown fields at two depths, in the document and inside Tokens. Both ways of stripping must
  // treat them alike for the comparison below to hold.
  AddUnknownVarint(d, 40, 1);
  AddUnknownVarint(*d.mutable_tokens(), 9, 2);
  // Taken before any stripping, to show that making a stripped copy and hashing leave their source
  // as it was.
  const PDataGameBase original = d;
  const PDataGameBase copy = PDataRules::StrippedForPredictionCheck(d);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(d, original)) << "the copy must not touch its source";

  PDataRules::StripUnpredictedFields(d);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(d, copy));
  // The hash of the full document must equal the plain message hash of the stripped one, so a
  // stored hash can be compared without stripping first.
  EXPECT_EQ(PDataRules::PredictionCheckHash(original), SchemaSupport::MessageHash(d));
  EXPECT_EQ(PDataRules::PredictionCheckHash(original), SchemaSupport::MessageHash(copy));
  // Hashing borrows the source's records and must hand every one back.
  PDataGameBase again = Document();
  // The reference is rebuilt from scratch. A copy of original taken after hashing would share any
  // loss and hide it.
  AddUnknownVarint(again, 40, 1);
  AddUnknownVarint(*again.mutable_tokens(), 9, 2);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(original, again));
  EXPECT_TRUE(original.has_inventory() && original.has_hand() &&
              original.has_competitionsprogress());

  // Top-level fields that stripping removes. Together with the list of kept ones below, this
  // covers the numbers 1 to 22 once each.
  for (int n : {1, 2, 5, 9, 10, 11, 14, 15, 16, 17, 18, 20, 22}) {
    const auto* f = PDataGameBase::descriptor()->FindFieldByNumber(n);
    EXPECT_FALSE(d.GetReflection()->HasField(d, f)) << n;
  }
  // These must be present after stripping, which also depends on Document() having set them.
  // FindFieldByNumber returns null for an unknown number and HasField needs a real descriptor, so
  // list only numbers the schema has.
  for (int n : {3, 4, 6, 7, 8, 12, 13, 19, 21}) {
    const auto* f = PDataGameBase::descriptor()->FindFieldByNumber(n);
    EXPECT_TRUE(d.GetReflection()->HasField(d, f)) << n;
  }
  // The stats record itself is kept; only these three members fall back to their defaults, while
  // accountlevel still reads 5.
  EXPECT_EQ(d.stats().accountcreationtime(), 0u);
  EXPECT_EQ(d.stats().inbattletime(), 0u);
  EXPECT_EQ(d.stats().lastsimpletoken(), "");
  EXPECT_EQ(d.stats().accountlevel(), 5u);
  // Three balances went in and the one at index 1 was removed, so gems moves from index 2 to 1 and
  // the order of the rest is unchanged.
  ASSERT_EQ(d.tokens().actualtokens_size(), 2);
  EXPECT_EQ(d.tokens().actualtokens(0).tokentypeid(), "coins");
  EXPECT_EQ(d.tokens().actualtokens(1).tokentypeid(), "gems");
  EXPECT_EQ(d.tokens().historytokens_size(), 0);
  EXPECT_FALSE(d.eventsprogress().has_tasksystemprogress());
  EXPECT_EQ(d.eventsprogress().activeevents_size(), 1);
}

// Stripping removes one energy_for_pizzas balance, the first. A second entry with the same id
// stays in the document and is compared like any other balance.
TEST(PredictionCheck, OnlyTheFirstUnpredictedBalanceIsRemoved) {
  PDataGameBase d;
  AddToken(*d.mutable_tokens(), "energy_for_pizzas", 1);
  AddToken(*d.mutable_tokens(), "coins", 2);
  AddToken(*d.mutable_tokens(), "energy_for_pizzas", 3);
  PDataGameBase other = d;
  // After stripping, d holds coins 2 and energy 3 while other holds coins 2 and energy 4, so they
  // differ.
  other.mutable_tokens()->mutable_actualtokens(2)->set_count(4);
  EXPECT_FALSE(PDataRules::PredictionMatches(d, other));
  // Now the difference is in the first entry, 1 against 9, and the later entry is set back to 3.
  // Stripping removes the first, leaving equal documents.
  other.mutable_tokens()->mutable_actualtokens(0)->set_count(9);
  other.mutable_tokens()->mutable_actualtokens(2)->set_count(3);
  EXPECT_TRUE(PDataRules::PredictionMatches(d, other));

  PDataRules::StripUnpredictedFields(d);
  ASSERT_EQ(d.tokens().actualtokens_size(), 2);
  EXPECT_EQ(d.tokens().actualtokens(0).tokentypeid(), "coins");
  EXPECT_EQ(d.tokens().actualtokens(1).count(), 3u);
}

// Stripping must look before it edits: calling mutable_stats() or mutable_tokens() on an absent
// record would create it and make the document differ from one that never had it.
TEST(PredictionCheck, AbsentRecordsStayAbsent) {
  PDataGameBase empty;
  PDataRules::StripUnpredictedFields(empty);
  // A record that is present but empty still takes a tag and a length on the wire, so zero bytes
  // proves that none was created.
  EXPECT_EQ(empty.ByteSizeLong(), 0u);
  EXPECT_EQ(PDataRules::StrippedForPredictionCheck(PDataGameBase()).ByteSizeLong(), 0u);
  // Present-but-empty differs from absent.
  PDataGameBase withStats;
  withStats.mutable_stats();
  EXPECT_FALSE(PDataRules::PredictionMatches(empty, withStats));
}

TEST(PredictionCheck, TaskContainersAreTakenOverWhole) {
  PDataGameBase own = Document();
  // Holds a single task container at first, so the other containers in own are tested for removal.
  PDataGameBase backEnd;
  *backEnd.mutable_visitortasksprogress() = Container("from-back-end");
  // Outside the task containers, so it must not be copied; own keeps its level of 5.
  backEnd.mutable_stats()->set_accountlevel(99);
  // The source comes first and the target second. Containers are replaced, not merged: own ends
  // with one group entry, not two.
  EXPECT_TRUE(PDataRules::CopyUnpredictedTaskContainers(backEnd, own));
  EXPECT_EQ(own.visitortasksprogress().groupsdata(0).grouptypeid(), "from-back-end");
  EXPECT_EQ(own.visitortasksprogress().groupsdata_size(), 1);
  // Absence is copied as well. The back end has none of these four containers, so own loses its
  // versions.
  EXPECT_FALSE(own.has_passiverevenuetasksprogress());
  EXPECT_FALSE(own.has_regulartasksprogress());
  EXPECT_FALSE(own.has_narrativetasksprogress());
  EXPECT_FALSE(own.has_phonetasksprogress());
  EXPECT_EQ(own.stats().accountlevel(), 5u);
  // The tasks of competitions are predicted and stay as they are. groupprogress stays too,
  // although the prediction check ignores it.
  EXPECT_TRUE(own.has_competitionsprogress());
  EXPECT_TRUE(own.has_groupprogress());
  // backEnd has no eventsprogress at all, yet only the nested container is cleared in own; the
  // record and its active events remain.
  EXPECT_FALSE(own.eventsprogress().has_tasksystemprogress());
  EXPECT_EQ(own.eventsprogress().activeevents_size(), 1) << "the events' own records stay";
  *backEnd.mutable_eventsprogress()->mutable_tasksystemprogress() = Container("regenerated");
  EXPECT_TRUE(PDataRules::CopyUnpredictedTaskContainers(backEnd, own));
  EXPECT_EQ(own.eventsprogress().tasksystemprogress().groupsdata(0).grouptypeid(), "regenerated");
  EXPECT_EQ(own.eventsprogress().activeevents_size(), 1);
  // Taken over again, nothing changes and the merge says so.
  EXPECT_FALSE(PDataRules::CopyUnpredictedTaskContainers(backEnd, own));
  // One container differing, or present on one side only, is a change.
  backEnd.mutable_visitortasksprogress()->mutable_groupsdata(0)->set_grouptypeid("other");
  EXPECT_TRUE(PDataRules::CopyUnpredictedTaskContainers(backEnd, own));
  // An empty container on the own side against none in backEnd counts as a change, so the call
  // reports true and removes it.
  own.mutable_phonetasksprogress();
  EXPECT_TRUE(PDataRules::CopyUnpredictedTaskContainers(backEnd, own));
  EXPECT_FALSE(own.has_phonetasksprogress());
  // Source and target may be the same object, and the result is then no change.
  EXPECT_FALSE(PDataRules::CopyUnpredictedTaskContainers(own, own));
}

}  // namespace
