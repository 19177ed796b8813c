// Invites data and own rating records as their answers deliver them.
#include <gtest/gtest.h>

#include "schemas/service_rules/InvitesProfileReading.h"
#include "schemas/service_rules/RatingRecords.h"
#include "schemas/support/MessageEquality.h"

namespace {

using namespace ServiceRules;

TEST(InvitesProfileReading, VersionComesFromInsideTheDocument) {
  pdata::PDataInvites document;
  // The largest 32-bit value, chosen to differ from the 7 in the surrounding entry, so the result
  // shows which of the two versions was read.
  document.mutable_version()->set_ver(4294967295u);
  auto* data = document.mutable_invites();
  data->set_invitecode("ABC123");
  data->set_invitecodeactivationscount(2);
  invites::GetProfileResponse response;
  response.mutable_profileentry()->set_profile(document.SerializeAsString());
  response.mutable_profileentry()->set_version(7);

  const auto read = ReadInvitesProfile(response);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, 4294967295u);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(read->invites, *data));
}

// Three ways to end up without a result: no profile entry at all, a document whose version is not
// set, and bytes that don't parse.
TEST(InvitesProfileReading, NothingToKeep) {
  EXPECT_FALSE(ReadInvitesProfile(invites::GetProfileResponse()));

  invites::GetProfileResponse noVersion;
  pdata::PDataInvites document;
  document.mutable_invites()->set_invitecode("ABC123");
  noVersion.mutable_profileentry()->set_profile(document.SerializeAsString());
  EXPECT_FALSE(ReadInvitesProfile(noVersion));

  invites::GetProfileResponse broken;
  // Field 1 claims four bytes, but only one follows.
  broken.mutable_profileentry()->set_profile(std::string("\x0A\x04\x08", 3));
  EXPECT_FALSE(ReadInvitesProfile(broken));
}

TEST(RatingRecords, FirstEntryOfThePlayer) {
  ratings::GetRecordsResponse response;
  EXPECT_EQ(OwnRecord(response, "me"), nullptr);
  // The player has two entries after someone else's. The first of them wins, so -1 is expected and
  // not 9, and a negative rating still counts as a record.
  for (auto [id, rating] : {std::pair{"other", 5}, std::pair{"me", -1}, std::pair{"me", 9}}) {
    auto* entry = response.add_ratingrecorditems();
    entry->set_userid(id);
    entry->set_rating(rating);
  }
  const auto* own = OwnRecord(response, "me");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->rating(), -1);
  // User ids are compared with case, and a player without an entry gives null just as an empty
  // answer does.
  EXPECT_EQ(OwnRecord(response, "ME"), nullptr);
}

}  // namespace
