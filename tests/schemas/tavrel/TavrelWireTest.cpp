// Wire bytes of the game-logic protocol messages.
#include <cstdint>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "schemas/support/MessageEquality.h"
#include "tests/schemas/WireHex.h"

namespace {

using namespace tavrel;

using ServiceSchemaTest::Hex;

// A sample task address shared by several tests. It serialises to 18 bytes: two for each number
// and seven for each "Phone" (tag, length, five letters). Messages that embed it show that size as
// length 12 hex, and any change here changes their expected bytes.
BaseTaskRequest PhoneTask() {
  BaseTaskRequest base;
  base.set_taskcontainerid(3);
  base.set_taskinvid(12);
  base.set_grouptypeid("Phone");
  base.set_groupentrytypeid("Phone");
  return base;
}

TEST(TavrelWire, DefaultAddressWritesNothing) {
  EXPECT_EQ(BaseTaskRequest().SerializeAsString(), "");
}

// A message field has presence, unlike a plain number: merely touching it with mutable_base writes
// tag 0A (field 1, length-delimited) and length 0.
TEST(TavrelWire, PresenceOfAnEmptyBaseIsOnTheWire) {
  AcceptTaskRequest with;
  with.mutable_base();
  EXPECT_EQ(with.SerializeAsString(), Hex("0A 00"));

  AcceptTaskRequest parsed;
  ASSERT_TRUE(parsed.ParseFromString(Hex("0A 00")));
  EXPECT_TRUE(parsed.has_base());

  EXPECT_EQ(AcceptTaskRequest().SerializeAsString(), "");
  // Parsing clears the target first, so the base from the earlier parse must be gone.
  ASSERT_TRUE(parsed.ParseFromString(""));
  EXPECT_FALSE(parsed.has_base());
}

TEST(TavrelWire, TaskAndPortionFormBytes) {
  // A tag is the field number times 8 plus the wire type: 2A is field 5 and 32 is field 6, both
  // with type 2, a length and then the text.
  EXPECT_EQ(PhoneTask().SerializeAsString(),
            Hex("08 03 10 0C 2A 05 50 68 6F 6E 65 32 05 50 68 6F 6E 65"));

  BaseTaskRequest portion = PhoneTask();
  portion.set_subtaskinvid(0);  // the first sub-task: position 0 is not written
  portion.set_ordersubtaskid(1);
  EXPECT_EQ(portion.SerializeAsString(),
            Hex("08 03 10 0C 20 01 2A 05 50 68 6F 6E 65 32 05 50 68 6F 6E 65"));
}

// Tag 18 is field 3 as a varint. 1500 is 11 * 128 + 92, and the low seven bits go first: 92 with
// the continuation bit is DC, then 0B.
TEST(TavrelWire, SkipSubTaskMillisecondsTravelUnderNumberThree) {
  SkipSubTaskRequest request;
  request.mutable_base();
  request.set_milliseconds(1500);
  EXPECT_EQ(request.SerializeAsString(), Hex("0A 00 18 DC 0B"));
}

TEST(TavrelWire, UnusedNumberTwoOfSkipSubTaskSurvivesAsUnknown) {
  // Field 2 (varint 7) arrives before the known fields; it is written back after them.
  SkipSubTaskRequest request;
  ASSERT_TRUE(request.ParseFromString(Hex("10 07 0A 00 18 DC 0B")));
  EXPECT_TRUE(request.has_base());
  EXPECT_EQ(request.milliseconds(), 1500);
  EXPECT_EQ(request.SerializeAsString(), Hex("0A 00 18 DC 0B 10 07"));
}

TEST(TavrelWire, CompleteSubTaskForceWrittenOnlyWhenTrue) {
  CompleteSubTaskRequest request;
  request.mutable_base();
  EXPECT_EQ(request.SerializeAsString(), Hex("0A 00"));
  // False is the proto3 default and leaves no bytes; true adds field 2 as 10 01.
  request.set_force(true);
  EXPECT_EQ(request.SerializeAsString(), Hex("0A 00 10 01"));
}

TEST(TavrelWire, UpdateTasksRequestsAreEmptyAndEqualUnlessUnknownFields) {
  using SchemaSupport::MessagesEqual;
  UpdateTasksRequest a;
  UpdateTasksRequest b;
  EXPECT_EQ(a.SerializeAsString(), "");
  EXPECT_TRUE(MessagesEqual(a, b));
  // The bytes of field 1 are kept and written back, and they are enough to make the two requests
  // unequal.
  ASSERT_TRUE(b.ParseFromString(Hex("08 01")));
  EXPECT_EQ(b.SerializeAsString(), Hex("08 01"));
  EXPECT_FALSE(MessagesEqual(a, b));
}

TEST(TavrelWire, RegenerateTasksGroupFormBytes) {
  RegenerateTasksRequest daily;
  BaseTaskRequest* group = daily.add_groupsdata();
  group->set_taskcontainerid(1);
  group->set_grouptypeid("DailyTask");
  // The outer length 0D is 13: two bytes for the container, then tag, length and nine letters for
  // the group.
  EXPECT_EQ(daily.SerializeAsString(), Hex("0A 0D 08 01 2A 09 44 61 69 6C 79 54 61 73 6B"));

  RegenerateTasksRequest phone;
  group = phone.add_groupsdata();
  group->set_taskcontainerid(3);
  group->set_grouptypeid("Phone");
  EXPECT_EQ(phone.SerializeAsString(), Hex("0A 09 08 03 2A 05 50 68 6F 6E 65"));
}

TEST(TavrelWire, ResetTaskGenerationQueues) {
  ResetTaskGenerationRequest request;
  EXPECT_EQ(request.SerializeAsString(), "");
  request.set_isspecial(true);
  EXPECT_EQ(request.SerializeAsString(), Hex("08 01"));
}

TEST(TavrelWire, StartCookingBytes) {
  StartCookingRequest request;
  *request.mutable_base() = PhoneTask();
  request.mutable_base()->set_ordersubtaskid(1);
  request.set_envobjslotidx(2);
  request.set_cookingitemid(0);
  // The base grows from 18 to 20 bytes (14 hex) through the sub-task id 20 01. Slot 2 follows as
  // 10 02, while the item id 0 is a default and leaves no trace.
  EXPECT_EQ(request.SerializeAsString(),
            Hex("0A 14 08 03 10 0C 20 01 2A 05 50 68 6F 6E 65 32 05 50 68 6F 6E 65 10 02"));
}

TEST(TavrelWire, SkipCookingBytes) {
  SkipCookingRequest request;
  request.set_cookingitemid(3);
  request.set_remainingcookingtimems(42000);
  // 42000 is 16 + 72 * 128 + 2 * 16384, which gives the varint bytes 90 C8 02.
  EXPECT_EQ(request.SerializeAsString(), Hex("08 03 10 90 C8 02"));
}

TEST(TavrelWire, HandResponsesCarryTheDiffInFieldTwo) {
  TakeSpicesWithHandResponse spices;
  spices.set_pdatadiff("d");
  EXPECT_EQ(spices.SerializeAsString(), Hex("12 01 64"));

  UseEnvObjResponse use;
  ASSERT_TRUE(use.ParseFromString(Hex("12 01 64")));
  // Field 1 is absent from the input, so the index reads as 0 and is again left out when written.
  EXPECT_EQ(use.lasthandidx(), 0u);
  EXPECT_EQ(use.pdatadiff(), "d");
  EXPECT_EQ(use.SerializeAsString(), Hex("12 01 64"));
}

TEST(TavrelWire, RewardedResponsesCarryRewardsThenDiff) {
  OpenChestResponse chest;
  // Set in reverse on purpose of the test: the bytes follow the field numbers, not the order of
  // the setters.
  chest.set_pdatadiff("d");
  chest.set_rewards("r");
  EXPECT_EQ(chest.SerializeAsString(), Hex("0A 01 72 12 01 64"));
}

TEST(TavrelWire, LevelUpWithoutTypeIsAccount) {
  LevelUpRequest request;
  ASSERT_TRUE(request.ParseFromString(Hex("0A 02 65 31")));
  EXPECT_EQ(request.type(), LevelUpTypeAccount);
  EXPECT_EQ(request.eventtypeid(), "e1");

  // Without the clear, the event id "e1" would still be written ahead of the type.
  request.Clear();
  request.set_type(LevelUpTypeFlow);
  *request.add_nonrefreshabletasks() = PhoneTask();
  EXPECT_EQ(request.SerializeAsString(),
            Hex("10 03 1A 12 08 03 10 0C 2A 05 50 68 6F 6E 65 32 05 50 68 6F 6E 65"));
}

// Proto3 enums are open: 9 lies outside the known 0 to 3, yet it is stored and written back
// unchanged.
TEST(TavrelWire, UnknownLevelUpTypeSurvivesAsItsNumber) {
  LevelUpRequest request;
  ASSERT_TRUE(request.ParseFromString(Hex("10 09")));
  EXPECT_EQ(static_cast<int>(request.type()), 9);
  EXPECT_FALSE(LevelUpType_IsValid(request.type()));
  EXPECT_EQ(request.SerializeAsString(), Hex("10 09"));
}

TEST(TavrelWire, MessagesWithoutFieldsWriteNothing) {
  EXPECT_EQ(ReOpenChestRequest().SerializeAsString(), "");
  EXPECT_EQ(OpenSpicesBoxRequest().SerializeAsString(), "");
  EXPECT_EQ(GetProfileRequest().SerializeAsString(), "");
  EXPECT_EQ(RefreshCompetitionTasksResponse().SerializeAsString(), "");
}

TEST(TavrelWire, ProfileEntryUnderGameBase) {
  // Profiles {2: {ProfileID 5, Version 0 (absent), Payload "p"}}.
  const std::string bytes = Hex("0A 09 08 02 12 05 08 05 1A 01 70");
  GetProfileResponse response;
  ASSERT_TRUE(response.ParseFromString(bytes));
  // Must hold before the call to at below, which needs the key to be present.
  ASSERT_EQ(response.profiles().count(ProfileTypeGameBase), 1u);
  const GetProfileResponse::Entry& entry = response.profiles().at(ProfileTypeGameBase);
  EXPECT_EQ(entry.profileid(), 5u);
  EXPECT_EQ(entry.version(), 0u);
  EXPECT_EQ(entry.payload(), "p");
  // Comparing bytes works because the map has one entry; with several, the order of writing is not
  // fixed.
  EXPECT_EQ(response.SerializeAsString(), bytes);
}

TEST(TavrelWire, PlacementPositionsAreInt32Varints) {
  // A negative int32 takes ten varint bytes (sign-extended), not a zigzag form.
  PlaceEnvObjRequest request;
  PlaceEnvObjRequest::Entry* entry = request.add_objects();
  entry->set_envgridinvid(7);
  entry->set_objecttypeid("a");
  entry->set_posx(-1);
  entry->set_rotation(1);
  // Length 12 hex is 18: two bytes for the grid, three for the type, eleven for the position and
  // two for the rotation.
  EXPECT_EQ(request.SerializeAsString(),
            Hex("0A 12 08 07 12 01 61 18 FF FF FF FF FF FF FF FF FF 01 28 01"));
}

TEST(TavrelWire, SpiceMovesAsTheStorageScreenSendsThem) {
  MoveSpicesRequest move;
  move.set_outspiceboxinvid(1);
  move.set_inspiceboxinvid(2);
  move.set_count(99);
  EXPECT_EQ(move.SerializeAsString(), Hex("08 01 10 02 18 63"));

  MoveUnallocatedSpicesRequest fromTable;
  fromTable.set_inspiceboxinvid(3);
  fromTable.set_tokentypeid("salt");
  fromTable.set_count(99);
  EXPECT_EQ(fromTable.SerializeAsString(), Hex("08 03 12 04 73 61 6C 74 18 63"));
}

TEST(TavrelWire, RemoveEnvObjIdsArePacked) {
  RemoveEnvObjRequest request;
  request.add_objectinvids(5);
  request.add_objectinvids(300);
  // Packed form has one tag and one length for both ids: 05, then 300 as AC 02. The unpacked form
  // below repeats tag 08 before each id.
  EXPECT_EQ(request.SerializeAsString(), Hex("0A 03 05 AC 02"));
  // Accepted unpacked as well.
  RemoveEnvObjRequest unpacked;
  ASSERT_TRUE(unpacked.ParseFromString(Hex("08 05 08 AC 02")));
  ASSERT_EQ(unpacked.objectinvids_size(), 2);
  EXPECT_EQ(unpacked.objectinvids(1), 300u);
}

}  // namespace
