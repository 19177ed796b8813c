// The player's group and its members as the group lists deliver them.
#include <gtest/gtest.h>

#include "schemas/service_rules/GroupsListReading.h"
#include "schemas/service_rules/PDataDiffReader.h"
#include "schemas/support/MessageEquality.h"

namespace {

using namespace ServiceRules;

// With a null document no ProfileTypeGroup profile is added and version is not used. The internal
// profile is added either way, so the reader has to pick the document by its key and not take
// whichever profile it finds.
groups::GroupsSelfListResponse::Entry GroupEntry(const std::string& id,
                                                 uint32_t state,
                                                 uint64_t version,
                                                 const pdata::PDataGroup* document) {
  groups::GroupsSelfListResponse::Entry entry;
  entry.set_state(state);
  entry.mutable_group()->set_groupid(id);
  if (document) {
    auto& profile = (*entry.mutable_group()->mutable_profiles())[groups::ProfileTypeGroup];
    profile.set_version(version);
    profile.set_payload(document->SerializeAsString());
  }
  (*entry.mutable_group()->mutable_profiles())[groups::ProfileTypeGroupInternal].set_payload(
      "internal");
  return entry;
}

TEST(GroupsListReading, NoEntryMeansNoGroup) {
  const auto reading = ReadGroupsSelfList(groups::GroupsSelfListResponse());
  EXPECT_EQ(reading.outcome, SelfListOutcome::NoGroup);
  // held is an optional result, so callers must check the outcome before they read it.
  EXPECT_FALSE(reading.held);
}

// Both entries carry the same document, so the id, the member type and the version are what show
// that the first one was taken. Being archived does not make the reader skip it.
TEST(GroupsListReading, OnlyTheFirstGroupIsHeldWithItsDocumentAndVersion) {
  pdata::PDataGroup doc;
  doc.mutable_tokens()->add_actualtokens()->set_count(4);
  groups::GroupsSelfListResponse response;
  *response.add_groups() = GroupEntry("first", groups::MemberTypeArchived, 11, &doc);
  *response.add_groups() = GroupEntry("second", groups::MemberTypeAdmin, 99, &doc);

  groups::GroupsSelfListResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(response.SerializeAsString()));
  auto reading = ReadGroupsSelfList(parsed);
  ASSERT_EQ(reading.outcome, SelfListOutcome::Held);
  ASSERT_TRUE(reading.held);
  EXPECT_EQ(reading.held->group.groupid(), "first");
  EXPECT_EQ(reading.held->memberType, 3u);
  EXPECT_EQ(reading.held->version, 11u);
  EXPECT_TRUE(reading.held->hasDocument);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(reading.held->document, doc));

  // Pushed diffs continue from the delivered version.
  pdata::PDataGroup delta;
  // Number 3 is tokens in PDataGroup. It is listed without a value, so applying the diff removes
  // the tokens from the held document.
  delta.mutable_changedfields()->add_changedfields(3);
  events::PDataDiff diff;
  auto& entry = (*diff.mutable_diffs())[1];
  // One above the delivered 11. ReadGroupDiff receives the held document and version by reference
  // and moves both forward.
  entry.set_version(12);
  entry.set_payload(delta.SerializeAsString());
  ASSERT_TRUE(ReadGroupDiff(diff, reading.held->document, reading.held->version).applied);
  EXPECT_FALSE(reading.held->document.has_tokens());
  EXPECT_EQ(reading.held->version, 12u);
}

// A missing document is acceptable and a broken one is not: the first still gives a held group,
// with hasDocument false and version 0, while the second rejects the whole reading.
TEST(GroupsListReading, MissingOrBrokenDocument) {
  groups::GroupsSelfListResponse without;
  *without.add_groups() = GroupEntry("g", groups::MemberTypeMember, 0, nullptr);
  auto held = ReadGroupsSelfList(without);
  ASSERT_EQ(held.outcome, SelfListOutcome::Held);
  EXPECT_FALSE(held.held->hasDocument);
  EXPECT_EQ(held.held->version, 0u);

  // The payload 1A 05 01 announces field 3 with five bytes but delivers only one, so parsing it
  // fails.
  groups::GroupsSelfListResponse broken;
  auto* entry = broken.add_groups();
  (*entry->mutable_group()->mutable_profiles())[groups::ProfileTypeGroup].set_payload(
      std::string("\x1A\x05\x01", 3));
  const auto reading = ReadGroupsSelfList(broken);
  EXPECT_EQ(reading.outcome, SelfListOutcome::BadDocument);
  EXPECT_FALSE(reading.held);
}

TEST(GroupsListReading, MembersInAnswerOrder) {
  // An answer without users gives no list at all instead of an empty one.
  EXPECT_FALSE(MembersOf(groups::GroupUsersListResponse()));
  groups::GroupUsersListResponse users;
  // The ids are deliberately unsorted, because the result must keep the order of the answer. State
  // 7 has to come through as the plain number.
  for (auto [id, state] : {std::pair{"b", 1u}, std::pair{"a", 0u}, std::pair{"c", 7u}}) {
    auto* user = users.add_users();
    user->set_userid(id);
    user->set_state(state);
  }
  const auto members = MembersOf(users);
  ASSERT_TRUE(members);
  ASSERT_EQ(members->size(), 3u);
  EXPECT_EQ((*members)[0].userId, "b");
  EXPECT_EQ((*members)[1].memberType, 0u);
  EXPECT_EQ((*members)[2].userId, "c");
  EXPECT_EQ((*members)[2].memberType, 7u);
}

}  // namespace
