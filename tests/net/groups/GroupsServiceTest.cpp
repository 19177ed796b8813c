/*
 * Checks how the groups client loads a group in two steps and keeps it current from pushed events.
 * A test queues a call, lets Frame send it and gives the reply with Answer; the self list comes
 * first, then the member list, and only then is a group visible and the load reported. Notify
 * feeds pushed diffs and changes straight into the client without a socket, and the loads vector
 * records each report in order.
 */
#include <gtest/gtest.h>

#include "net/groups/GroupsService.h"
#include "tests/net/support/CallFixture.h"
#include "tests/net/support/DiffBuilder.h"

namespace {

groups::GroupsSelfListResponse SelfList(const std::string& id, uint64_t version) {
  groups::GroupsSelfListResponse answer;
  auto* entry = answer.add_groups();
  entry->mutable_group()->set_groupid(id);
  entry->set_state(1);
  // The version set here is the one pushed diffs are measured against.
  auto& profile = (*entry->mutable_group()->mutable_profiles())[groups::ProfileTypeGroup];
  profile.set_version(version);
  profile.set_payload(pdata::PDataGroup().SerializeAsString());
  return answer;
}

// An empty list of ids gives a valid answer without users, which is a case of its own for the
// client.
groups::GroupUsersListResponse Members(std::initializer_list<const char*> ids) {
  groups::GroupUsersListResponse answer;
  for (const char* id : ids) {
    auto* user = answer.add_users();
    user->set_userid(id);
    user->set_state(1);
  }
  return answer;
}

class GroupsServiceTest : public NetTest::CallFixture {
 protected:
  void SetUp() override {
    groups.OnGroupsLoaded().AddListener(storage, [this](bool loaded) { loads.push_back(loaded); });
  }
  // Lists the methods of all calls made so far, oldest first, so the last entry is the newest
  // call.
  std::vector<std::string> Routes() const {
    std::vector<std::string> out;
    for (const auto& c : factory.socketContainers)
      out.push_back(c.Method);
    return out;
  }
  KelvraLib::Impl::GroupsService groups{&socket, &worker, &session, 5};
  CoreGame::WeakCallbacksStorage storage;
  std::vector<bool> loads;
};

TEST_F(GroupsServiceTest, SelfListThenMembersThenLoaded) {
  groups.GroupsSelfList();
  Frame();
  Answer(200, SelfList("g-1", 4).SerializeAsString());
  // The self list alone must not publish anything: the group stays null until its members are
  // known.
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(groups.Group(), nullptr);
  // The member request was only queued by the previous answer; this frame sends it.
  Frame();
  EXPECT_EQ(Routes(),
            (std::vector<std::string>{"/groups/GroupsSelfList", "/groups/GroupUsersList"}));
  Answer(200, Members({"u-1", "u-2"}).SerializeAsString());
  EXPECT_EQ(loads, std::vector<bool>{true});
  ASSERT_NE(groups.Group(), nullptr);
  EXPECT_EQ(groups.Group()->Members->size(), 2u);
  EXPECT_EQ(groups.Group()->Version, 4u);
}

TEST_F(GroupsServiceTest, EmptyMemberListDropsTheGroupAndNoGroupIsKnownToo) {
  groups.GroupsSelfList();
  Frame();
  Answer(200, SelfList("g-1", 4).SerializeAsString());
  Frame();
  Answer(200, Members({}).SerializeAsString());
  // A group without members is dropped, yet the load counts as a success, so listeners must be
  // ready for true with a null group.
  EXPECT_EQ(loads, std::vector<bool>{true});
  EXPECT_EQ(groups.Group(), nullptr);
  groups.GroupsSelfList();
  Frame();
  // With no group in the list there are no members to ask for, and the load is reported right
  // after this one answer.
  Answer(200, groups::GroupsSelfListResponse().SerializeAsString());
  EXPECT_EQ(loads, (std::vector<bool>{true, true}));
}

TEST_F(GroupsServiceTest, PushedDiffsFollowTheVersionAndChangesReact) {
  groups.GroupsSelfList();
  Frame();
  Answer(200, SelfList("g-1", 4).SerializeAsString());
  Frame();
  Answer(200, Members({"u-1"}).SerializeAsString());
  events::Event push;
  push.set_type(events::ETGroupPDataDiff);
  push.set_payload(
      NetTest::Diff(1, 5, NetTest::Delta(pdata::PDataGroup(), {})).SerializeAsString());
  groups.Notify(push);
  // The group was at 4 and the diff brings 5, the next version, so it is applied.
  EXPECT_EQ(groups.Group()->Version, 5u);
  push.set_payload(
      NetTest::Diff(1, 7, NetTest::Delta(pdata::PDataGroup(), {})).SerializeAsString());
  groups.Notify(push);
  // Version 7 does not follow 5, so the diff is left out and the group keeps its version. The
  // client asks for the self list again to catch up.
  EXPECT_EQ(groups.Group()->Version, 5u);
  EXPECT_EQ(Routes().back(), "/groups/GroupsSelfList");

  events::GroupChanged change;
  change.set_changetype(events::GroupChangedTypeKicked);
  push.set_type(events::ETGroupChanged);
  push.set_payload(change.SerializeAsString());
  groups.Notify(push);
  // Being kicked clears the group at once, without waiting for an answer.
  EXPECT_EQ(groups.Group(), nullptr);
  // The cast makes a change type that the client has no case for; it must be logged by its number.
  change.set_changetype(static_cast<events::GroupChangedType>(9));
  push.set_payload(change.SerializeAsString());
  groups.Notify(push);
  EXPECT_EQ(logs.EventsOf("Kelvra.GroupsService").back().Msg(), "unsupported group change type 9");
}

TEST_F(GroupsServiceTest, FailedSelfListReportsFalse) {
  groups.GroupsSelfList();
  Frame();
  Answer(400);
  // A refusal is reported as false, so those waiting for the load are told either way.
  EXPECT_EQ(loads, std::vector<bool>{false});
  EXPECT_EQ(logs.EventsOf("Kelvra.GroupsService").back().Msg(), "failed to get self groups 400");
}

}  // namespace
