/*
 * Pins the schema of the task, environment, grade and preset configs in two ways: by walking
 * descriptors for names, order and options, and by comparing serialized messages with literal
 * bytes. The byte tests build a message or parse hand-written input, then serialize it again or
 * compare it with MessagesEqual. Together they fix what stored configs depend on: field numbers,
 * oneof behaviour, packed lists, map entries and the keeping of unknown fields. The tests share no
 * state, so they can run in any order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_group_task_types.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_presets.pb.h"
#include "config_game/config_skill_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_tasks.pb.h"
#include "config_game/config_units.pb.h"
#include "validator/validator.pb.h"

#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"

namespace {

using namespace config_game;
namespace pb = google::protobuf;

// Takes ints so that values above 0x7F and character literals can be mixed without narrowing
// errors; each is cut to one byte, so pass 0 to 255.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values)
    s.push_back(static_cast<char>(v));
  return s;
}

TEST(TaskWorldSchema, FilesCarryPackageOptionsAndMessageOrder) {
  // Any message leads to the descriptor of its whole file, so SubTask stands in for
  // config_tasks.proto here.
  const pb::FileDescriptor* tasks = SubTask::descriptor()->file();
  EXPECT_EQ(tasks->name(), "config_game/config_tasks.proto");
  EXPECT_EQ(tasks->options().csharp_namespace(), "MSConfigGame");
  EXPECT_EQ(tasks->options().go_package(), "kelvra/game_config/proto/config;config_game");
  // The count is an ASSERT because the indexed lookups below need those positions to exist;
  // message 26 is the last of 27.
  ASSERT_EQ(tasks->message_type_count(), 27);
  EXPECT_EQ(tasks->message_type(0)->name(), "TaskTemplateRandomEntry");
  EXPECT_EQ(tasks->message_type(2)->name(), "SubTaskDetails_Order");
  EXPECT_EQ(tasks->message_type(9)->name(), "SubTaskDetails_MakeRecipesByTag");
  EXPECT_EQ(tasks->message_type(24)->name(), "SubTaskDetails_OpenChests");
  EXPECT_EQ(tasks->message_type(25)->name(), "SubTask");
  EXPECT_EQ(tasks->message_type(26)->name(), "TasksEntry");

  const pb::FileDescriptor* templates = TaskTemplateType::descriptor()->file();
  const std::vector<std::string> templateOrder = {"EnergyQueue",      "RandomLifeTime",
                                                  "VisitorQueue",     "DailyWithOffset",
                                                  "TaskTemplateType", "ConfigTaskTemplateTypes"};
  ASSERT_EQ(templates->message_type_count(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(templates->message_type(i)->name(), templateOrder[static_cast<std::size_t>(i)]);

  const pb::FileDescriptor* objects = EnvObjType::descriptor()->file();
  EXPECT_EQ(objects->message_type(0)->name(), "EnvObj_StyleData");
  EXPECT_EQ(objects->message_type(4)->name(), "EnvObjType");
  EXPECT_EQ(objects->enum_type(0)->name(), "EnvGridGroupType");

  const pb::Descriptor* areas = ConfigEnvAreaTypes::descriptor();
  // Protobuf gives a map field a hidden nested message named after the field plus "Entry", so
  // these two nested types stand for two map fields.
  ASSERT_EQ(areas->nested_type_count(), 2);
  EXPECT_EQ(areas->nested_type(0)->name(), "EnvStructureTypesEntry");
  EXPECT_EQ(areas->nested_type(1)->name(), "EnvGridTypesEntry");
  EXPECT_EQ(PresetType::Item::descriptor()->full_name(), "config_game.PresetType.Item");
  EXPECT_EQ(PresetType::GridItemsGroup::descriptor()->full_name(),
            "config_game.PresetType.GridItemsGroup");
}

TEST(TaskWorldSchema, SubTaskDescriptorListsOneofMembersFirst) {
  const pb::Descriptor* d = SubTask::descriptor();
  ASSERT_EQ(d->field_count(), 27);
  // Descriptor order follows the declaration, not the numbers: the 23 oneof members (1 to 20, then
  // 41 to 43) precede the plain fields 21, 22, 23 and 25. Code that uses a field's index relies on
  // this order.
  const std::vector<int> numbers = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                    15, 16, 17, 18, 19, 20, 41, 42, 43, 21, 22, 23, 25};
  for (int i = 0; i < d->field_count(); ++i)
    EXPECT_EQ(d->field(i)->number(), numbers[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(d->oneof_decl(0)->name(), "Details");
  EXPECT_EQ(d->oneof_decl(0)->field_count(), 23);
}

TEST(TaskWorldSchema, SubTaskWritesInFieldNumberOrder) {
  // The fields are set in roughly reverse order on purpose, so the ascending tags in the result
  // can't come from the call order.
  SubTask s;
  s.set_isautocomplete(true);
  s.set_isoptional(true);
  // Calling the accessor without using its result still makes the message present; it is then
  // written with length 0.
  s.mutable_reward();
  s.mutable_subtaskskipprice();
  s.mutable_openchests()->set_count(2);
  // 21 and 22 empty messages, 23 and 25 true, then member 43 {Count: 2}.
  EXPECT_EQ(s.SerializeAsString(), Bytes({0xAA, 0x01, 0x00, 0xB2, 0x01, 0x00, 0xB8, 0x01, 0x01,
                                          0xC8, 0x01, 0x01, 0xDA, 0x02, 0x02, 0x10, 0x02}));

  SubTask wait;
  wait.mutable_wait()->set_duration(90);
  wait.set_isoptional(true);
  // Wait is member 2, below field 23, so here the oneof comes first. In the message above, member
  // 43 comes last: a oneof has no place of its own on the wire, each member goes by its number.
  EXPECT_EQ(wait.SerializeAsString(), Bytes({0x12, 0x02, 0x08, 0x5A, 0xB8, 0x01, 0x01}));
  EXPECT_EQ(wait.Details_case(), SubTask::kWait);
  wait.clear_Details();
  EXPECT_EQ(wait.Details_case(), SubTask::DETAILS_NOT_SET);
  EXPECT_EQ(static_cast<int>(SubTask::DETAILS_NOT_SET), 0);
}

TEST(TaskWorldSchema, PackedListsWriteAndParseBothForms) {
  // Writers emit the packed form, but a parser has to accept one tag per element too. Both forms
  // must give equal messages.
  VisitorQueue q;
  q.set_sessionsperday(4);
  for (uint32_t d : {60u, 600u, 3600u})
    q.add_delays(d);
  // 60 = 3C, 600 = D8 04, 3600 = 90 1C: packed as one length-delimited field.
  EXPECT_EQ(q.SerializeAsString(), Bytes({0x08, 0x04, 0x12, 0x05, 0x3C, 0xD8, 0x04, 0x90, 0x1C}));

  VisitorQueue unpacked;
  // Tag 0x10 is field 2 as a single varint, repeated three times; the packed form uses 0x12, the
  // same field as a length-delimited block.
  ASSERT_TRUE(unpacked.ParseFromString(
      Bytes({0x08, 0x04, 0x10, 0x3C, 0x10, 0xD8, 0x04, 0x10, 0x90, 0x1C})));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(unpacked, q));

  TaskSystemGenerator_QueueEntryData position;
  // A zero inside a repeated field is an element and must be written, unlike a plain scalar left
  // at its default. Dropping it would shift the later indices.
  position.add_tasksindices(0);
  position.add_tasksindices(5);
  EXPECT_EQ(position.SerializeAsString(), Bytes({0x1A, 0x02, 0x00, 0x05}));

  UnitType unit;
  ASSERT_TRUE(unit.ParseFromString(Bytes({0x20, 0x07, 0x20, 0x09})));
  UnitType packed;
  ASSERT_TRUE(packed.ParseFromString(Bytes({0x22, 0x02, 0x07, 0x09})));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(unit, packed));
  // Input that arrived unpacked leaves packed, so parsing and serializing again may change the
  // bytes while the content stays equal.
  EXPECT_EQ(unit.SerializeAsString(), Bytes({0x22, 0x02, 0x07, 0x09}));
}

TEST(TaskWorldSchema, MapsWriteOneEntryMessagePerKey) {
  // On the wire a map is a repeated message with the key as field 1 and the value as field 2. Only
  // one key is used because protobuf doesn't promise an order between map entries in ordinary
  // serialization.
  ConfigTaskSystemTypes config;
  (*config.mutable_groups())["A"].set_maxacceptedtaskscount(1);
  // Groups entry: key "A" (field 1), value {MaxAcceptedTasksCount: 1} (field 2).
  EXPECT_EQ(config.SerializeAsString(),
            Bytes({0x0A, 0x07, 0x0A, 0x01, 'A', 0x12, 0x02, 0x10, 0x01}));

  ConfigLevelGradeTypes grades;
  (*grades.mutable_levelgrades())[3];
  // Indexing the map with 3 created the entry. Its value is empty but still written as 0x12 0x00,
  // which makes the entry four bytes long.
  EXPECT_EQ(grades.SerializeAsString(), Bytes({0x0A, 0x04, 0x08, 0x03, 0x12, 0x00}));
}

TEST(TaskWorldSchema, SkillTypesKeepTheirLowerCaseJsonName) {
  ConfigSkillTypes skills;
  (*skills.mutable_skilltypes())[2].set_maxgrade(3);
  const std::string json = SchemaSupport::ToJson(skills);
  // A round trip through the same pair of helpers could succeed with any spelling of the name, so
  // the text itself is searched as well.
  EXPECT_NE(json.find("\"skillTypes\""), std::string::npos) << json;
  ConfigSkillTypes back;
  ASSERT_TRUE(SchemaSupport::FromJson(json, back));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(back, skills));
}

TEST(TaskWorldSchema, LastOneofMemberInTheBytesWins) {
  // Decor {Beauty: 4} (field 10), then Prod {ChargesCount: 2} (field 11).
  EnvObjType type;
  // Parsing field 11 switches the oneof and discards the Decor read before it, so Beauty 4 is
  // gone.
  ASSERT_TRUE(type.ParseFromString(Bytes({0x52, 0x02, 0x10, 0x04, 0x5A, 0x02, 0x10, 0x02})));
  EXPECT_EQ(type.Details_case(), EnvObjType::kProd);
  EXPECT_EQ(type.prod().chargescount(), 2u);

  // Two Prod members merge into one.
  EnvObjType merged;
  // When the same member comes twice, the second is merged into the first: it carries only field 3
  // (0x3C is 60), so the ChargesCount of 2 from the first stays.
  ASSERT_TRUE(merged.ParseFromString(Bytes({0x5A, 0x02, 0x10, 0x02, 0x5A, 0x02, 0x18, 0x3C})));
  EXPECT_EQ(merged.prod().chargescount(), 2u);
  EXPECT_EQ(merged.prod().cooldowntime(), 60u);
}

TEST(TaskWorldSchema, UnknownFieldsSurviveRoundTrip) {
  // Field 1000 varint 5, field 1001 bytes "ab".
  const std::string unknown = Bytes({0xC0, 0x3E, 0x05, 0xCA, 0x3E, 0x02, 'a', 'b'});
  // Held by base pointer so that unrelated message types can go through one loop.
  std::vector<std::unique_ptr<pb::Message>> messages;
  messages.push_back(std::make_unique<SubTaskDetails_Empty>());
  messages.push_back(std::make_unique<EnergyQueue>());
  messages.push_back(std::make_unique<ConfigTaskSystemTypes>());
  messages.push_back(std::make_unique<ConfigNarrativeStageTypes>());
  messages.push_back(std::make_unique<ConfigGroupTaskTypes>());
  messages.push_back(std::make_unique<ConfigEnvAreaTypes>());
  messages.push_back(std::make_unique<FlowGradeEntry>());
  messages.push_back(std::make_unique<PresetType::Item>());
  for (const auto& m : messages) {
    ASSERT_TRUE(m->ParseFromString(unknown)) << m->GetTypeName();
    // New() makes an empty message of the same concrete type and hands over ownership, hence the
    // unique_ptr.
    std::unique_ptr<pb::Message> copy(m->New());
    copy->CopyFrom(*m);
    // Serializing the copy rather than the parsed message shows that CopyFrom carries unknown
    // fields along.
    EXPECT_EQ(copy->SerializeAsString(), unknown) << m->GetTypeName();
    std::unique_ptr<pb::Message> empty(m->New());
    // The two messages differ in nothing but unknown fields, so MessagesEqual has to take those
    // into account.
    EXPECT_FALSE(SchemaSupport::MessagesEqual(*copy, *empty)) << m->GetTypeName();
  }

  // Known fields first, then the unknown ones, through a nested message.
  SubTask s;
  // 0x32 is member 6, three bytes long. The unknown field belongs to the nested message and has to
  // be written back inside it, not at the level of SubTask.
  ASSERT_TRUE(s.ParseFromString(Bytes({0x32, 0x03, 0xC0, 0x3E, 0x05})));
  EXPECT_EQ(s.Details_case(), SubTask::kEmpty);
  EXPECT_EQ(s.SerializeAsString(), Bytes({0x32, 0x03, 0xC0, 0x3E, 0x05}));
}

TEST(TaskWorldSchema, ValidatorOptionsStandWhereTheSchemaPutsThem) {
  // Returns a copy of the validator options of one field. The name must match the schema exactly,
  // since the lookup yields null for an unknown name.
  auto option = [](const pb::Descriptor* d, const char* field) {
    return d->FindFieldByName(field)->options().GetExtension(validator::field);
  };
  EXPECT_EQ(option(SubTaskDetails_Wait::descriptor(), "Duration").int_gt(), 0);
  // Zero is also what an unset int_gt reads as, so the has-check is what proves that the limit is
  // there.
  EXPECT_TRUE(option(SubTaskDetails_Wait::descriptor(), "Duration").has_int_gt());
  EXPECT_EQ(option(SubTaskDetails_Order::descriptor(), "OrderTypeIDs").repeated_count_min(), 1);
  EXPECT_TRUE(option(SubTaskDetails_PlaceObjects::descriptor(), "EnvObjTypeID").has_length_gt());
  // These lists may be empty: the schema sets no minimum count on them, unlike OrderTypeIDs above.
  EXPECT_FALSE(
      option(SubTaskDetails_OpenChests::descriptor(), "ChestIDs").has_repeated_count_min());
  EXPECT_FALSE(option(SubTaskDetails_CompleteTasksWithSpices::descriptor(), "GroupTypeIDs")
                   .has_repeated_count_min());
  EXPECT_EQ(option(DailyWithOffset::descriptor(), "StartHour").length_lt(), 24);
  EXPECT_EQ(option(DailyWithOffset::descriptor(), "DayHourLength").length_lt(), 25);
  EXPECT_TRUE(option(TaskTemplateRandomEntry::descriptor(), "TemplateTypeID").has_length_gt());
  EXPECT_FALSE(option(TaskTemplateRandomEntry::descriptor(), "BalanceValue").has_int_gt());
}

}  // namespace
