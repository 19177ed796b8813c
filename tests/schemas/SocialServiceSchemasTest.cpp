// Groups, ratings, chat topics, friends, offers, invite codes and referrals.
#include <gtest/gtest.h>

#include "friends/friends.pb.h"
#include "groups/groups.pb.h"
#include "invites/invites.pb.h"
#include "pdata/pdata_group.pb.h"
#include "pdata/pdata_invites.pb.h"
#include "ratings/ratings.pb.h"
#include "referrals/referrals.pb.h"
#include "relations/relations.pb.h"
#include "topics/topics.pb.h"

#include "schemas/service_rules/TopicsJoinEntry.h"
#include "schemas/support/MessageEquality.h"
#include "tests/schemas/WireHex.h"

namespace {

using ServiceSchemaTest::Hex;

// Descriptor indexes follow the order of declaration in the .proto and count top-level types only.
// Inserting or moving a message, enum or method shifts the later indexes and fails here, even when
// the wire bytes stay the same.
TEST(GroupsSchema, FileLayout) {
  const auto* file = groups::Group::descriptor()->file();
  EXPECT_EQ(file->message_type_count(), 32);
  EXPECT_EQ(file->message_type(0)->name(), "ProfileEntry");
  EXPECT_EQ(file->message_type(11)->name(), "GroupsFetchResponse");
  EXPECT_EQ(file->message_type(12)->name(), "GroupUsersListRequest");
  EXPECT_EQ(file->message_type(31)->name(), "TestPrepareCompetitionResponse");
  // This one is an ASSERT because the lines after it index into the enums, and an index out of
  // range is not a plain test failure.
  ASSERT_EQ(file->enum_type_count(), 3);
  EXPECT_EQ(file->enum_type(0)->name(), "MemberType");
  EXPECT_EQ(file->enum_type(1)->name(), "GroupJoinType");
  EXPECT_EQ(file->enum_type(2)->name(), "ProfileType");
  const auto* service = file->service(0);
  ASSERT_EQ(service->method_count(), 15);
  EXPECT_EQ(service->method(3)->name(), "GroupsSelfList");
  EXPECT_EQ(service->method(12)->name(), "TestPrepareCompetition");
  EXPECT_EQ(service->method(14)->name(), "TestStopCompetition");
  EXPECT_EQ(groups::ProfileTypeGroup, 1);
  EXPECT_EQ(groups::MemberTypeArchived, 3);
}

// The same three values take different field numbers in the two requests, so the bytes of one
// group cannot be read as the other. Create has name 1, lang 4 and private 5; update has private
// 2, name 3 and lang 6.
TEST(GroupsSchema, CreateAndUpdateNumberTheirFieldsDifferently) {
  groups::GroupsCreateRequest create;
  auto* c = create.mutable_group();
  c->set_name("N");
  c->set_lang("en");
  c->set_private_(true);
  // The inner length 9 is 3 bytes for the name, 4 for the language and 2 for the flag.
  EXPECT_EQ(create.SerializeAsString(),
            Hex("0A 09 0A 01") + "N" + Hex("22 02") + "en" + Hex("28 01"));

  groups::GroupsUpdateRequest update;
  auto* u = update.mutable_group();
  u->set_name("N");
  u->set_lang("en");
  u->set_private_(true);
  // Fields are written by number, not in the order they were set, so private (10 01) now leads,
  // before name (1A) and lang (32).
  EXPECT_EQ(update.SerializeAsString(), Hex("0A 09 10 01 1A 01") + "N" + Hex("32 02") + "en");
  // A false flag is not written at all. The update gives the same bytes as one whose flag was
  // cleared, so a receiver cannot tell "make it public" from "not mentioned".
  u->set_private_(false);
  groups::GroupsUpdateRequest without = update;
  without.mutable_group()->clear_private_();
  EXPECT_EQ(update.SerializeAsString(), without.SerializeAsString());
}

// The group document travels as serialized bytes inside a profile's payload, so reading it takes
// two parses: first the response, then the payload. The outer parse does not check the payload's
// content.
TEST(GroupsSchema, SelfListCarriesTheGroupDocument) {
  EXPECT_EQ(groups::GroupsSelfListRequest().SerializeAsString(), "");
  pdata::PDataGroup doc;
  doc.mutable_version()->set_ver(3);
  groups::GroupsSelfListResponse list;
  auto* entry = list.add_groups();
  entry->set_state(groups::MemberTypeArchived);
  auto* group = entry->mutable_group();
  group->set_groupid("g");
  // The map is keyed by the number of the profile type, which is why the checks below look the
  // entries up as 1 and 2.
  auto& profile = (*group->mutable_profiles())[groups::ProfileTypeGroup];
  profile.set_version(12);
  profile.set_payload(doc.SerializeAsString());
  (*group->mutable_profiles())[groups::ProfileTypeGroupInternal].set_payload("x");

  groups::GroupsSelfListResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(list.SerializeAsString()));
  ASSERT_EQ(parsed.groups_size(), 1);
  EXPECT_EQ(parsed.groups(0).state(), 3u);
  // Unlike operator[], at() does not insert a missing key but ends the process, so a lost entry
  // cannot pass as an empty one.
  const auto& held = parsed.groups(0).group().profiles().at(1);
  EXPECT_EQ(held.version(), 12u);
  pdata::PDataGroup heldDoc;
  ASSERT_TRUE(heldDoc.ParseFromString(held.payload()));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(heldDoc, doc));
  EXPECT_EQ(parsed.groups(0).group().profiles().at(2).payload(), "x");
}

TEST(GroupsSchema, MembersAndEmptyMessages) {
  groups::GroupUsersListResponse users;
  // Two entries of repeated field 1. The first is 5 bytes long, with userid "a" and state 5; the
  // second is 3 bytes, with userid "b" and no state, which therefore reads as 0.
  ASSERT_TRUE(
      users.ParseFromString(Hex("0A 05 0A 01") + "a" + Hex("10 05") + Hex("0A 03 0A 01") + "b"));
  ASSERT_EQ(users.users_size(), 2);
  EXPECT_EQ(users.users(0).userid(), "a");
  EXPECT_EQ(users.users(0).state(), 5u);
  EXPECT_EQ(users.users(1).state(), 0u);

  // The default instances live as long as the program, so plain pointers to them need no owner.
  const google::protobuf::Message* empties[] = {
      &groups::GroupsJoinResponse::default_instance(),
      &groups::GroupsLeaveResponse::default_instance(),
      &groups::GroupUsersAddResponse::default_instance(),
      &groups::GroupUsersKickResponse::default_instance(),
      &groups::GroupUsersPromoteResponse::default_instance(),
      &groups::GetCompetitionRoomInfoRequest::default_instance(),
      &groups::TestStartCompetitionRequest::default_instance(),
      &groups::TestStopCompetitionResponse::default_instance(),
  };
  for (const auto* m : empties) {
    // The type name is added to the failure text because the loop would not otherwise show which
    // message gained a field.
    EXPECT_EQ(m->GetDescriptor()->field_count(), 0) << m->GetTypeName();
    EXPECT_EQ(m->SerializeAsString(), "");
  }
}

TEST(RatingsSchema, BytesFromTheRecords) {
  ratings::GetRecordsRequest page;
  page.set_ratingtype(1);
  page.set_region("US");
  page.set_skiprecords(0);
  page.set_limit(10);
  page.set_prevresultsonly(false);
  // Region is field 2 (55 53 is "US") and limit is field 4 (20 0A, 10). The zero skip count and
  // the false flag leave no bytes, so setting them is the same as leaving them out.
  EXPECT_EQ(page.SerializeAsString(), Hex("08 01 12 02 55 53 20 0A"));

  ratings::TestBuildRatingRequest build;
  for (uint32_t t : {1u, 2u, 3u})
    build.add_ratingtypes(t);
  // The list is packed: one tag, a length of 3, then the values. Reading must also accept one tag
  // per value, as the next message does, and both forms have to give equal messages.
  EXPECT_EQ(build.SerializeAsString(), Hex("0A 03 01 02 03"));
  ratings::TestBuildRatingRequest unpacked;
  ASSERT_TRUE(unpacked.ParseFromString(Hex("08 01 08 02 08 03")));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(unpacked, build));
  ratings::TestBuildRatingRequest mixed;
  // Both forms in one message: 08 04 is a single value, 0A 02 05 06 a packed pair, 08 07 a single
  // one again. Each piece is appended, so the order on the wire is kept: 4, 5, 6, 7.
  ASSERT_TRUE(mixed.ParseFromString(Hex("08 04 0A 02 05 06 08 07")));
  EXPECT_EQ(std::vector<uint32_t>(mixed.ratingtypes().begin(), mixed.ratingtypes().end()),
            (std::vector<uint32_t>{4, 5, 6, 7}));

  ratings::GetRecordsResponse::Entry minus;
  minus.set_rating(-1);
  // A negative rating is sign-extended to 64 bits before it is written, so -1 takes ten varint
  // bytes: nine FF with 7 bits each, and 01 for the last bit. A zigzag type would write a single
  // byte here and break the format.
  EXPECT_EQ(minus.SerializeAsString(), Hex("10 FF FF FF FF FF FF FF FF FF 01"));
  ratings::GetRecordsResponse::Entry back;
  ASSERT_TRUE(back.ParseFromString(minus.SerializeAsString()));
  EXPECT_EQ(back.rating(), -1);

  ratings::GetRoomRecordsRequest room;
  room.set_room(5);
  room.set_startedat(7);
  // Room is field 1 and startedat field 4. The fields between them are unset and take no bytes.
  EXPECT_EQ(room.SerializeAsString(), Hex("08 05 20 07"));
}

// A message field has presence, unlike the plain numbers and strings here: absent and present but
// empty are different states, and both must survive the wire.
TEST(RatingsSchema, MeIsAMessageField) {
  ratings::GetBoardOverviewResponse none;
  ASSERT_TRUE(none.ParseFromString(""));
  EXPECT_FALSE(none.has_me());
  ratings::GetBoardOverviewResponse me;
  // Calling mutable_me() is enough to create the field. It is written as tag 12 with length 0.
  me.mutable_me();
  EXPECT_EQ(me.SerializeAsString(), Hex("12 00"));
  ratings::GetBoardOverviewResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(Hex("12 00")));
  EXPECT_TRUE(parsed.has_me());
  EXPECT_EQ(ratings::GetRecordsResponse().SerializeAsString(), "");
  EXPECT_EQ(ratings::TestSendRatingRequest::Entry::Value::descriptor()->full_name(),
            "ratings.TestSendRatingRequest.Entry.Value");
  // Methods are looked up by name, so these checks do not depend on their order in the service.
  const auto* service = ratings::GetRecordsRequest::descriptor()->file()->service(0);
  EXPECT_EQ(service->FindMethodByName("GetFriendsRatingRecords")->output_type()->name(),
            "GetRecordsResponse");
  EXPECT_EQ(service->FindMethodByName("GetRatingRecordsHaystack")->input_type()->name(),
            "GetRecordsHaystackRequest");
}

TEST(TopicsSchema, JoinEntryType) {
  using ServiceRules::BuildTopicsJoinRequest;
  // With no group, user or name there is nothing to join, and no request is built.
  EXPECT_FALSE(BuildTopicsJoinRequest("", "", ""));

  struct Case {
    const char* group;
    const char* user;
    const char* name;
    topics::TopicType type;
  };
  // A user always makes the topic direct, whether a group or a name is given as well. Without a
  // user, a group makes it a group topic, and a name alone makes it a room.
  const Case cases[] = {
      {"g", "u", "", topics::TTDirect},
      {"g", "", "room", topics::TTGroup},
      {"", "", "room", topics::TTRoom},
      {"", "u", "room", topics::TTDirect},
  };
  for (const Case& c : cases) {
    auto request = BuildTopicsJoinRequest(c.group, c.user, c.name);
    // The result may be empty, so it has to be checked before it is dereferenced.
    ASSERT_TRUE(request);
    ASSERT_EQ(request->topics_size(), 1);
    const auto& e = request->topics(0);
    EXPECT_EQ(e.type(), c.type);
    EXPECT_EQ(e.groupid(), c.group);
    EXPECT_EQ(e.userid(), c.user);
    EXPECT_EQ(e.name(), c.name);
  }
  // The entry is 6 bytes: group in field 1 and user in field 2. The type is missing because
  // TTDirect is the zero value, and so is the empty name.
  EXPECT_EQ(BuildTopicsJoinRequest("g", "u", "")->SerializeAsString(),
            Hex("0A 06 0A 01") + "g" + Hex("12 01") + "u");
}

TEST(TopicsSchema, PresenceAndPushedMessages) {
  topics::GetPresencesResponse::Entry presence;
  ASSERT_TRUE(presence.ParseFromString(Hex("10 01 18 01")));
  EXPECT_TRUE(ServiceRules::IsOnline(presence));
  // ParseFromString clears the message first, so field 3 from the bytes before is gone too, and
  // only status 2 is left.
  ASSERT_TRUE(presence.ParseFromString(Hex("10 02")));
  EXPECT_EQ(static_cast<int>(presence.status()), 2);
  EXPECT_FALSE(ServiceRules::IsOnline(presence));
  // An entry with nothing set counts as offline.
  EXPECT_FALSE(ServiceRules::IsOnline(topics::GetPresencesResponse::Entry()));

  EXPECT_EQ(topics::TopicsListRequest().SerializeAsString(), "");
  topics::TopicPresence empty;
  empty.set_topicid("t");
  topics::TopicPresence parsed;
  ASSERT_TRUE(parsed.ParseFromString(empty.SerializeAsString()));
  EXPECT_EQ(parsed.joins_size(), 0);
  EXPECT_EQ(parsed.leaves_size(), 0);

  topics::TopicMessage message;
  message.set_type(topics::TMTGroupPromote);
  message.set_data("hi");
  // Type is field 7 with value 5 and data is field 8. The topic and the other unset fields add
  // nothing.
  EXPECT_EQ(message.SerializeAsString(), Hex("38 05 42 02") + "hi");

  const auto* file = topics::TopicMessage::descriptor()->file();
  EXPECT_EQ(file->message_type_count(), 16);
  EXPECT_EQ(file->enum_type(0)->name(), "UserStatus");
  EXPECT_EQ(file->enum_type(3)->name(), "TopicType");
  EXPECT_EQ(file->service(0)->method(5)->name(), "GetPresences");
}

TEST(FriendsSchema, StateIsAPlainNumber) {
  friends::Friend friendEntry;
  friendEntry.set_userid("u");
  friendEntry.set_state(friends::FriendStateFriend);
  // FriendStateFriend is zero, so a confirmed friend is sent as the userid alone.
  EXPECT_EQ(friendEntry.SerializeAsString(), Hex("0A 01") + "u");
  friends::Friend parsed;
  // State is a number rather than an enum, so 7 is kept and written back unchanged.
  ASSERT_TRUE(parsed.ParseFromString(Hex("10 07")));
  EXPECT_EQ(parsed.state(), 7u);
  EXPECT_EQ(parsed.SerializeAsString(), Hex("10 07"));

  friends::FriendsListRequest list;
  EXPECT_EQ(list.SerializeAsString(), "");
  list.set_indetails(true);
  EXPECT_EQ(list.SerializeAsString(), Hex("08 01"));
  EXPECT_EQ(friends::RecentsListRequest().SerializeAsString(), "");
  EXPECT_EQ(friends::FriendsAddByInviteCodesResponse().SerializeAsString(), "");
  // FindFieldByName is case-sensitive and takes the name as declared, not the lower-case accessor
  // name.
  EXPECT_EQ(friends::Friend::ExtraInfo::descriptor()->FindFieldByName("ExtendedInfo")->number(),
            11);
}

// An internal offer is the lot name alone; only a true flag adds bytes (10 01). Copying the
// internal request shows that nothing else differs.
TEST(RelationsSchema, ExternalFlag) {
  relations::ApplyOfferRequest internal;
  internal.set_lotname("lot");
  EXPECT_EQ(internal.SerializeAsString(), Hex("0A 03") + "lot");
  relations::ApplyOfferRequest external = internal;
  external.set_isexternal(true);
  EXPECT_EQ(external.SerializeAsString(), Hex("0A 03") + "lot" + Hex("10 01"));
  EXPECT_EQ(relations::ApplyOfferResponse().SerializeAsString(), "");
}

// The invite code is field 2 when looking up a user but field 1 when activating. Mixing them up
// raises no error: the parse below succeeds and leaves the code empty.
TEST(InvitesSchema, CodeFieldNumbersAndTheInnerDocument) {
  invites::GetUserIDByInviteCodeRequest byCode;
  byCode.set_invitecode("ABC123");
  EXPECT_EQ(byCode.SerializeAsString(), Hex("12 06") + "ABC123");
  invites::GetUserIDByInviteCodeRequest misplaced;
  ASSERT_TRUE(misplaced.ParseFromString(Hex("0A 06") + "ABC123"));
  EXPECT_EQ(misplaced.invitecode(), "");
  invites::ActivateInviteCodeRequest activate;
  activate.set_invitecode("ABC123");
  EXPECT_EQ(activate.SerializeAsString(), Hex("0A 06") + "ABC123");
  EXPECT_EQ(invites::GetProfileRequest().SerializeAsString(), "");
  EXPECT_EQ(invites::GetReferralRewardRequest().SerializeAsString(), "");

  pdata::PDataInvites doc;
  doc.mutable_version()->set_ver(4);
  doc.mutable_invites()->set_invitecode("XYZ789");
  invites::GetProfileResponse response;
  response.mutable_profileentry()->set_profile(doc.SerializeAsString());
  // The entry's version is separate from the one inside the document: 99 here and 4 there, so
  // neither can be mistaken for the other.
  response.mutable_profileentry()->set_version(99);
  invites::GetProfileResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(response.SerializeAsString()));
  pdata::PDataInvites inner;
  // The profile bytes have to be parsed on their own; the outer parse leaves them untouched.
  ASSERT_TRUE(inner.ParseFromString(parsed.profileentry().profile()));
  EXPECT_EQ(static_cast<uint64_t>(inner.version().ver()), 4u);
  EXPECT_EQ(inner.invites().invitecode(), "XYZ789");
  // Both schemas concern invites but come from different files, so these names keep the service
  // apart from the stored document.
  EXPECT_EQ(invites::ProfileEntry::descriptor()->file()->name(), "invites/invites.proto");
  EXPECT_EQ(pdata::PDataInvites::descriptor()->file()->name(), "pdata/pdata_invites.proto");
}

TEST(ReferralsSchema, RegisterAndCampaign) {
  referrals::RegisterADIDRequest reg;
  reg.set_adid("abc");
  EXPECT_EQ(reg.SerializeAsString(), Hex("0A 03") + "abc");
  EXPECT_EQ(referrals::RegisterADIDResponse().SerializeAsString(), "");
  referrals::Campaign campaign;
  campaign.set_state(-2);
  // Tag 70 is field 14. As -2 is sign-extended to 64 bits, its lowest 7 bits give FE, then come
  // eight FF and a final 01, ten bytes in all.
  EXPECT_EQ(campaign.SerializeAsString(), Hex("70 FE FF FF FF FF FF FF FF FF 01"));
}

}  // namespace
