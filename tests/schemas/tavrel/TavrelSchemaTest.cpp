// The shape of the game-logic schema file: message order (the descriptor
// index is part of the protocol), nested types, enums, service order and the
// validator constraints of the request fields.
#include <string>
#include <type_traits>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"
#include "validator/validator.pb.h"

#include "schemas/support/SchemaNamespaces.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Reaches the file descriptor through one of its own messages. BaseTaskRequest is just the handle
// here: a top-level message of the same schema file would lead to the same descriptor.
const FileDescriptor* File() {
  return tavrel::BaseTaskRequest::descriptor()->file();
}

// A name's position here is the descriptor index the message must have, counted from 0. The 89
// names are 44 request/response pairs plus BaseTaskRequest, which has no response and sits at
// index 38. Requests therefore stand at even indexes before it and at odd ones after it:
// PlaceEnvObjRequest is 18, OpenCookingSlotRequest is 79. A new message placed anywhere but at the
// end shifts the index of all that follow.
const std::vector<std::string> kMessageOrder = {"TryOpenRecipeRequest",
                                                "TryOpenRecipeResponse",
                                                "OpenEventRequest",
                                                "OpenEventResponse",
                                                "LevelUpRequest",
                                                "LevelUpResponse",
                                                "GetProfileRequest",
                                                "GetProfileResponse",
                                                "MakeInGamePurchaseRequest",
                                                "MakeInGamePurchaseResponse",
                                                "MakeExternalPurchaseRequest",
                                                "MakeExternalPurchaseResponse",
                                                "OpenChestRequest",
                                                "OpenChestResponse",
                                                "ReOpenChestRequest",
                                                "ReOpenChestResponse",
                                                "GetAchievementRewardRequest",
                                                "GetAchievementRewardResponse",
                                                "PlaceEnvObjRequest",
                                                "PlaceEnvObjResponse",
                                                "MoveEnvObjRequest",
                                                "MoveEnvObjResponse",
                                                "RemoveEnvObjRequest",
                                                "RemoveEnvObjResponse",
                                                "SkipGroupTaskCooldownRequest",
                                                "SkipGroupTaskCooldownResponse",
                                                "UseEnvObjRequest",
                                                "UseEnvObjResponse",
                                                "SkipEnvObjCooldownRequest",
                                                "SkipEnvObjCooldownResponse",
                                                "ChangeStyleEnvObjsRequest",
                                                "ChangeStyleEnvObjsResponse",
                                                "ChangeStyleEnvLevelRequest",
                                                "ChangeStyleEnvLevelResponse",
                                                "RemoveItemFromHandRequest",
                                                "RemoveItemFromHandResponse",
                                                "TakeSpicesWithHandRequest",
                                                "TakeSpicesWithHandResponse",
                                                "BaseTaskRequest",
                                                "AcceptTaskRequest",
                                                "AcceptTaskResponse",
                                                "SkipTaskRequest",
                                                "SkipTaskResponse",
                                                "CompleteSubTaskRequest",
                                                "CompleteSubTaskResponse",
                                                "SkipSubTaskRequest",
                                                "SkipSubTaskResponse",
                                                "CompleteTaskRequest",
                                                "CompleteTaskResponse",
                                                "RemoveTaskRequest",
                                                "RemoveTaskResponse",
                                                "MoveUnallocatedSpicesRequest",
                                                "MoveUnallocatedSpicesResponse",
                                                "DispersionUnallocatedSpicesRequest",
                                                "DispersionUnallocatedSpicesResponse",
                                                "MoveSpicesRequest",
                                                "MoveSpicesResponse",
                                                "MoveSpicesToUnallocatedRequest",
                                                "MoveSpicesToUnallocatedResponse",
                                                "UpSpicesBoxesCapacityRequest",
                                                "UpSpicesBoxesCapacityResponse",
                                                "OpenSpicesBoxRequest",
                                                "OpenSpicesBoxResponse",
                                                "BuyRecipeRequest",
                                                "BuyRecipeResponse",
                                                "RefreshCompetitionTasksRequest",
                                                "RefreshCompetitionTasksResponse",
                                                "ExchangeTokensRequest",
                                                "ExchangeTokensResponse",
                                                "UpdateTasksRequest",
                                                "UpdateTasksResponse",
                                                "RegenerateTasksRequest",
                                                "RegenerateTasksResponse",
                                                "ResetTaskGenerationRequest",
                                                "ResetTaskGenerationResponse",
                                                "StartCookingRequest",
                                                "StartCookingResponse",
                                                "SkipCookingRequest",
                                                "SkipCookingResponse",
                                                "OpenCookingSlotRequest",
                                                "OpenCookingSlotResponse",
                                                "EnterCompetitionRequest",
                                                "EnterCompetitionResponse",
                                                "CompleteCompetitionRequest",
                                                "CompleteCompetitionResponse",
                                                "GetCompetitionRewardRequest",
                                                "GetCompetitionRewardResponse",
                                                "AddRewardRequest",
                                                "AddRewardResponse"};

TEST(TavrelSchema, FileFacts) {
  const FileDescriptor* file = File();
  EXPECT_EQ(file->name(), "tavrel/tavrel.proto");
  EXPECT_EQ(file->package(), "tavrel");
  EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
  // Fatal on a mismatch, because the next line reads dependency 0 and needs it to exist.
  ASSERT_EQ(file->dependency_count(), 1);
  EXPECT_EQ(file->dependency(0)->name(), "validator/validator.proto");
  EXPECT_EQ(file->options().csharp_namespace(), "MSTavrel");
  // The namespace is the only file option.
  std::vector<const FieldDescriptor*> set;
  // ListFields reports just the options that are set, so a size of 1 together with the namespace
  // check above means that a further standard option, such as a Java package, would fail the test.
  file->options().GetReflection()->ListFields(file->options(), &set);
  EXPECT_EQ(set.size(), 1u);
}

// Checked while compiling: both names must denote one and the same type. A separate class with
// equal fields would not do, and a mismatch stops the build instead of failing a test at run time.
static_assert(std::is_same_v<MSTavrel::BaseTaskRequest, tavrel::BaseTaskRequest>);

TEST(TavrelSchema, TopLevelMessagesInPrescribedOrder) {
  const FileDescriptor* file = File();
  // The sizes must agree before the loop starts, since it uses the schema's message count to index
  // kMessageOrder. A longer schema would otherwise read past the end of the vector.
  ASSERT_EQ(file->message_type_count(), static_cast<int>(kMessageOrder.size()));
  for (int i = 0; i < file->message_type_count(); ++i) {
    EXPECT_EQ(file->message_type(i)->name(), kMessageOrder[static_cast<std::size_t>(i)])
        << "index " << i;
  }
  // Positions other schemas and descriptor lookups rely on.
  EXPECT_EQ(tavrel::PlaceEnvObjRequest::descriptor()->index(), 18);
  // These numbers are written out apart from kMessageOrder on purpose of the check: if a message
  // were inserted at the front of both the schema and the list, the loop above would still pass,
  // but index 51 would have become 52 and fail here.
  EXPECT_EQ(tavrel::MoveUnallocatedSpicesRequest::descriptor()->index(), 51);
  EXPECT_EQ(tavrel::OpenSpicesBoxResponse::descriptor()->index(), 62);
  EXPECT_EQ(tavrel::OpenCookingSlotRequest::descriptor()->index(), 79);
}

// Walks the top-level messages in file order and the nested types of each in declaration order, so
// the comparison at the end covers order as well as names. The walk goes one level deep; a type
// nested inside a nested type would not be seen here.
TEST(TavrelSchema, NestedMessages) {
  // Eight nested messages in seven parents, besides the map entry type.
  std::vector<std::string> nested;
  int mapEntries = 0;
  const FileDescriptor* file = File();
  for (int i = 0; i < file->message_type_count(); ++i) {
    const Descriptor* message = file->message_type(i);
    for (int j = 0; j < message->nested_type_count(); ++j) {
      // For a map field protobuf generates a hidden nested entry type with the map_entry option
      // set. It has to be counted apart, or the map behind GetProfileResponse's profiles would
      // show up in the list as a message of its own.
      if (message->nested_type(j)->options().map_entry()) {
        ++mapEntries;
      } else {
        nested.push_back(message->nested_type(j)->full_name());
      }
    }
  }
  EXPECT_EQ(mapEntries, 1);
  // Full names are needed because the short name Entry occurs in five different parents.
  // AddRewardRequest appears twice, with TokenEntry declared before ChestEntry.
  const std::vector<std::string> expected = {
      "tavrel.GetProfileResponse.Entry",
      "tavrel.PlaceEnvObjRequest.Entry",
      "tavrel.MoveEnvObjRequest.Entry",
      "tavrel.RemoveItemFromHandRequest.ItemEntry",
      "tavrel.DispersionUnallocatedSpicesRequest.Entry",
      "tavrel.ExchangeTokensRequest.Entry",
      "tavrel.AddRewardRequest.TokenEntry",
      "tavrel.AddRewardRequest.ChestEntry",
  };
  EXPECT_EQ(nested, expected);
  // The index of a nested type counts within its parent, not within the file, so both Entry types
  // are number 0 although their parents are at 18 and 20.
  EXPECT_EQ(tavrel::PlaceEnvObjRequest::Entry::descriptor()->index(), 0);
  EXPECT_EQ(tavrel::MoveEnvObjRequest::Entry::descriptor()->index(), 0);
}

// Checks the number of values and then the name behind each number. With three values counted and
// the numbers 0, 1 and 2 each found under its own name, there is no room for a further value. The
// numbers matter because they are what travels on the wire.
TEST(TavrelSchema, Enums) {
  const FileDescriptor* file = File();
  ASSERT_EQ(file->enum_type_count(), 2);
  const auto* profile = tavrel::ProfileType_descriptor();
  ASSERT_EQ(profile->value_count(), 3);
  EXPECT_EQ(profile->FindValueByNumber(0)->name(), "ProfileTypeReserved");
  EXPECT_EQ(profile->FindValueByNumber(1)->name(), "ProfileTypeKelvraInternal");
  EXPECT_EQ(profile->FindValueByNumber(2)->name(), "ProfileTypeGameBase");
  const auto* levelUp = tavrel::LevelUpType_descriptor();
  ASSERT_EQ(levelUp->value_count(), 4);
  // Number 0 is what an unset proto3 enum field reads as, so a LevelUpRequest without a type means
  // LevelUpTypeAccount. Giving 0 to another value would change the meaning of such requests.
  EXPECT_EQ(levelUp->FindValueByNumber(0)->name(), "LevelUpTypeAccount");
  EXPECT_EQ(levelUp->FindValueByNumber(1)->name(), "LevelUpTypeBeauty");
  EXPECT_EQ(levelUp->FindValueByNumber(2)->name(), "LevelUpTypeEvent");
  EXPECT_EQ(levelUp->FindValueByNumber(3)->name(), "LevelUpTypeFlow");
}

// Ties the service to the message names: a call named LevelUp must take LevelUpRequest and return
// LevelUpResponse. Method names are unique within a service, so the 43 calls use 86 different
// messages. Of the 89 in kMessageOrder that leaves BaseTaskRequest, which is a part of other
// requests, and the AddReward pair.
TEST(TavrelSchema, ServiceCallsPairRequestAndResponseByName) {
  const FileDescriptor* file = File();
  ASSERT_EQ(file->service_count(), 1);
  const auto* service = file->service(0);
  EXPECT_EQ(service->full_name(), "tavrel.Tavrel");
  ASSERT_EQ(service->method_count(), 43);
  for (int i = 0; i < service->method_count(); ++i) {
    const auto* method = service->method(i);
    EXPECT_EQ(method->input_type()->name(), method->name() + "Request");
    EXPECT_EQ(method->output_type()->name(), method->name() + "Response");
    // Neither side streams: each call is one request answered by one response.
    EXPECT_FALSE(method->client_streaming());
    EXPECT_FALSE(method->server_streaming());
  }
  // The debug grant has no call.
  EXPECT_EQ(service->FindMethodByName("AddReward"), nullptr);
}

// Every validator constraint of the file, and nothing else.
struct Constraint {
  // Nested messages are part of the path, as in
  // tavrel.ExchangeTokensRequest.Entry.ResultTokenCount. The name is looked up in the descriptor
  // pool as it stands, so a renamed field makes the lookup fail.
  const char* Field;  // full name
  // Compared as exact text, so spacing and the order of the parts count. A bound explicitly set to
  // zero still prints, which is why "repeated_count_min: 0" is a row of its own and not the same
  // as having no constraint.
  const char* Text;   // the option as protobuf prints it
};

// One row per constrained field, 26 in all, with no field listed twice. The test compares the
// number of rows with the number of constrained fields, so a repeated row could hide one that is
// absent. The eight rows with msg_exists are all on Base fields, where an empty message that is
// present differs from an absent one.
const Constraint kConstraints[] = {
    {"tavrel.OpenEventRequest.EventTypeID", "length_gt: 1 length_lt: 1024"},
    {"tavrel.MakeInGamePurchaseRequest.LotTypeID", "length_gt: 1 length_lt: 512"},
    {"tavrel.MakeExternalPurchaseRequest.LotTypeID", "length_gt: 1 length_lt: 512"},
    {"tavrel.MakeExternalPurchaseRequest.Receipt", "length_gt: 1 length_lt: 30000"},
    {"tavrel.MakeExternalPurchaseRequest.ProductID", "length_gt: 1 length_lt: 512"},
    {"tavrel.MakeExternalPurchaseRequest.Currency", "length_lt: 20"},
    {"tavrel.SkipGroupTaskCooldownRequest.Base", "msg_exists: true"},
    {"tavrel.UseEnvObjRequest.EnvObjInvID", "int_gt: 0"},
    {"tavrel.SkipEnvObjCooldownRequest.EnvObjInvID", "int_gt: 0"},
    {"tavrel.SkipEnvObjCooldownRequest.RemainingCooldownTimeMs", "int_gt: 0"},
    {"tavrel.RemoveItemFromHandRequest.ItemEntry.Count", "int_gt: 0"},
    {"tavrel.RemoveItemFromHandRequest.ItemEntries", "repeated_count_min: 0"},
    {"tavrel.TakeSpicesWithHandRequest.SpiceBoxInvID", "int_gt: 0"},
    {"tavrel.TakeSpicesWithHandRequest.Count", "int_gt: 0"},
    {"tavrel.AcceptTaskRequest.Base", "msg_exists: true"},
    {"tavrel.SkipTaskRequest.Base", "msg_exists: true"},
    {"tavrel.CompleteSubTaskRequest.Base", "msg_exists: true"},
    {"tavrel.SkipSubTaskRequest.Base", "msg_exists: true"},
    {"tavrel.CompleteTaskRequest.Base", "msg_exists: true"},
    {"tavrel.RemoveTaskRequest.Base", "msg_exists: true"},
    {"tavrel.ExchangeTokensRequest.Entry.ResultTokenCount", "int_gt: 0"},
    {"tavrel.ExchangeTokensRequest.Entries", "repeated_count_min: 1"},
    {"tavrel.StartCookingRequest.Base", "msg_exists: true"},
    {"tavrel.SkipCookingRequest.RemainingCookingTimeMs", "int_gt: 0"},
    {"tavrel.OpenCookingSlotRequest.EnvObjInvID", "int_gt: 0"},
    {"tavrel.EnterCompetitionRequest.Region", "length_eq: 2"},
};

// Appends to out the fields of a message that carry the validator option, then does the same for
// its nested types at every depth. It never clears out, so one vector can gather the results of
// many calls. A message's own fields come before those of its nested types: ItemEntries is found
// before ItemEntry.Count, the reverse of their order in the table. That does no harm, as the
// caller uses just the size.
void CollectConstrained(const Descriptor* message, std::vector<const FieldDescriptor*>& out) {
  for (int i = 0; i < message->field_count(); ++i) {
    if (message->field(i)->options().HasExtension(validator::field))
      out.push_back(message->field(i));
  }
  for (int i = 0; i < message->nested_type_count(); ++i)
    CollectConstrained(message->nested_type(i), out);
}

// Works in two directions. The equal counts rule out a constrained field that the table lacks, and
// the loop over the table proves that each row exists with the expected text. Either half alone
// would let a difference through: a new constraint passes the loop, and a changed bound passes the
// count.
TEST(TavrelSchema, ValidatorConstraints) {
  std::vector<const FieldDescriptor*> constrained;
  const FileDescriptor* file = File();
  // Top-level messages are enough as starting points, because CollectConstrained descends into the
  // nested ones itself.
  for (int i = 0; i < file->message_type_count(); ++i)
    CollectConstrained(file->message_type(i), constrained);
  // A mismatch here does not end the test, so the loop below still runs and names a row that no
  // longer fits.
  EXPECT_EQ(constrained.size(), std::size(kConstraints));

  for (const Constraint& c : kConstraints) {
    // The lookup gives a null pointer for a name the pool doesn't know. The fatal check that
    // follows keeps the later lines from using it, and prints the name of the row at fault.
    const FieldDescriptor* field =
        google::protobuf::DescriptorPool::generated_pool()->FindFieldByName(c.Field);
    ASSERT_NE(field, nullptr) << c.Field;
    // Needed as a check of its own: reading an absent extension gives a default message, whose
    // text is empty, and the failure would then look like a wrong bound instead of a lost
    // constraint.
    ASSERT_TRUE(field->options().HasExtension(validator::field)) << c.Field;
    EXPECT_EQ(field->options().GetExtension(validator::field).ShortDebugString(), c.Text)
        << c.Field;
  }
}

}  // namespace
