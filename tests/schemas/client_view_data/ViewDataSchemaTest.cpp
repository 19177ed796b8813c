/*
 * Fixes the wire and text form of thirteen container messages and of types used inside them.
 * Descriptor tests compare names, files, numbers, types and oneofs with tables; later tests build
 * or parse messages and compare exact bytes, presence, unknown fields and JSON. Containers()
 * supplies one empty instance per container and serves both the file table test, which pairs it by
 * position, and the unknown-field test, which needs no fixed order. The containers come from three
 * proto packages but are reached through the one C++ name ClientProto.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_ai_data/ai_data.pb.h"
#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_conversation_screen.pb.h"
#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_environment.pb.h"
#include "client_view_data/view_data_global.pb.h"
#include "client_view_data/view_data_icons.pb.h"
#include "client_view_data/view_data_narrative.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_styles.pb.h"
#include "client_view_data/view_data_ui_settings.pb.h"
#include "client_visualEffect_data/view_data_subtitles.pb.h"
#include "client_visualEffect_data/view_data_visual_effects.pb.h"

#include "schemas/support/MapKeyOrder.h"
#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"
#include "schemas/support/SchemaNamespaces.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Returns new default instances, owned by the caller through the base class, so tests can treat
// unrelated types alike. The order must match the table in ContainersLiveInTheirFilesAndPackages,
// which compares row i with element i; add a new container at the same place in both.
std::vector<std::unique_ptr<Message>> Containers() {
  std::vector<std::unique_ptr<Message>> v;
  v.push_back(std::make_unique<ClientProto::ViewDataIconsCollection>());
  v.push_back(std::make_unique<ClientProto::ViewData_UISettings>());
  v.push_back(std::make_unique<ClientProto::ViewDataPrefabsCollection>());
  v.push_back(std::make_unique<ClientProto::ViewDataGlobal>());
  v.push_back(std::make_unique<ClientProto::ViewDataEnvironmentCollection>());
  v.push_back(std::make_unique<ClientProto::ViewDataStylesCollection>());
  v.push_back(std::make_unique<ClientProto::ViewDataEnvObjectsCollection>());
  v.push_back(std::make_unique<ClientProto::ViewDataVisualEffectsCollection>());
  v.push_back(std::make_unique<ClientProto::ViewData_VideoSubtitlesCollection>());
  v.push_back(std::make_unique<ClientProto::ViewDataCharactersCollection>());
  v.push_back(std::make_unique<ClientProto::ViewDataConversationScreen>());
  v.push_back(std::make_unique<ClientProto::AIData>());
  v.push_back(std::make_unique<ClientProto::ViewData_Narrative>());
  return v;
}

// Each payload's container lives in its own file of its own package.
TEST(ViewDataSchema, ContainersLiveInTheirFilesAndPackages) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"client_view_data.ViewDataIconsCollection", "client_view_data/view_data_icons.proto"},
      {"client_view_data.ViewData_UISettings", "client_view_data/view_data_ui_settings.proto"},
      {"client_view_data.ViewDataPrefabsCollection", "client_view_data/view_data_prefabs.proto"},
      {"client_view_data.ViewDataGlobal", "client_view_data/view_data_global.proto"},
      {"client_view_data.ViewDataEnvironmentCollection",
       "client_view_data/view_data_environment.proto"},
      {"client_view_data.ViewDataStylesCollection", "client_view_data/view_data_styles.proto"},
      {"client_view_data.ViewDataEnvObjectsCollection",
       "client_view_data/view_data_env_objects.proto"},
      {"client_visualEffect_data.ViewDataVisualEffectsCollection",
       "client_visualEffect_data/view_data_visual_effects.proto"},
      {"client_visualEffect_data.ViewData_VideoSubtitlesCollection",
       "client_visualEffect_data/view_data_subtitles.proto"},
      {"client_view_data.ViewDataCharactersCollection",
       "client_view_data/view_data_characters.proto"},
      {"client_view_data.ViewDataConversationScreen",
       "client_view_data/view_data_conversation_screen.proto"},
      {"client_ai_data.AIData", "client_ai_data/ai_data.proto"},
      {"client_view_data.ViewData_Narrative", "client_view_data/view_data_narrative.proto"},
  };
  const auto containers = Containers();
  // Stops before the loop could index past the shorter list, and catches a container added on one
  // side alone.
  ASSERT_EQ(containers.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Descriptor* d = containers[i]->GetDescriptor();
    EXPECT_EQ(d->full_name(), expected[i].first);
    EXPECT_EQ(d->file()->name(), expected[i].second);
    EXPECT_EQ(d->file()->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3)
        << d->full_name();
  }
}

// One expected field per row, filled by position. The number is the lookup key here, so a field
// that moved shows up as a missing or differently named one.
struct FieldCase {
  const Descriptor* message;
  int number;
  const char* name;
  FieldDescriptor::Type type;
  bool repeated;
  const char* oneof;  // nullptr: none
};

// The numbers with gaps and the oneof cases are where a slip would silently
// change the wire format.
TEST(ViewDataSchema, FieldNumbersTypesAndOneofs) {
  using T = FieldDescriptor;
  // Jumps such as 70, 203 and 500 in ViewData_GlobalPrefabs are part of the format: string field
  // 500 has tag 500 * 8 + 2 = 4002, written A2 1F, and closing the gap would change those bytes.
  const std::vector<FieldCase> cases = {
      {ClientProto::ViewData_Icons::descriptor(), 1, "small_icon", T::TYPE_STRING, false, nullptr},
      {ClientProto::ViewData_Icons::descriptor(), 2, "original_image", T::TYPE_STRING, false,
       nullptr},
      {ClientProto::ViewData_GlobalIcons::descriptor(), 5, "OrderTemplatesIcons", T::TYPE_MESSAGE,
       true, nullptr},
      {ClientProto::ViewData_Button::descriptor(), 1, "PrefabName", T::TYPE_STRING, false, nullptr},
      {ClientProto::ViewData_Button::descriptor(), 10, "NormalState", T::TYPE_MESSAGE, false,
       nullptr},
      {ClientProto::ViewData_Button::descriptor(), 14, "NotEnoughMoneyState", T::TYPE_MESSAGE,
       false, nullptr},
      {ClientProto::ViewData_ButtonState::descriptor(), 1, "styleName", T::TYPE_STRING, false,
       nullptr},
      {ClientProto::ViewData_UiGroup::descriptor(), 5, "ElementsTypeIds", T::TYPE_STRING, true,
       nullptr},
      {ClientProto::ViewData_UiTabsDetails::descriptor(), 2, "Tabs", T::TYPE_MESSAGE, true,
       nullptr},
      {ClientProto::ViewData_GlobalPrefabs::descriptor(), 2, "prefab_area_hud", T::TYPE_STRING,
       false, nullptr},
      {ClientProto::ViewData_GlobalPrefabs::descriptor(), 70, "prefab_hud_customTask",
       T::TYPE_STRING, false, nullptr},
      {ClientProto::ViewData_GlobalPrefabs::descriptor(), 203, "prefab_chest_packet_gift",
       T::TYPE_STRING, false, nullptr},
      {ClientProto::ViewData_GlobalPrefabs::descriptor(), 500, "prefab_conversation_player_phone",
       T::TYPE_STRING, false, nullptr},
      {ClientProto::ViewDataPrefabsCollection::descriptor(), 100, "prefabs_global", T::TYPE_MESSAGE,
       false, nullptr},
      {ClientProto::ViewDataGlobal_Grid::descriptor(), 3, "GridCellSize_Slots", T::TYPE_FLOAT,
       false, nullptr},
      {ClientProto::ViewData_EnvGridDescr::descriptor(), 1, "OccupiedMask", T::TYPE_INT32, true,
       nullptr},
      {ClientProto::ViewData_Style::descriptor(), 3, "FloorDecorTokenTypeId", T::TYPE_STRING, false,
       nullptr},
      {ClientProto::ViewData_Style::descriptor(), 7, "TextName", T::TYPE_STRING, false, nullptr},
      {ClientProto::ViewData_EnvObjAnimations::descriptor(), 10, "Phone", T::TYPE_MESSAGE, false,
       "Details"},
      {ClientProto::ViewData_EnvObjAnimations::descriptor(), 11, "Prod", T::TYPE_MESSAGE, false,
       "Details"},
      {ClientProto::ViewData_EnvObjAnimations::descriptor(), 12, "Stove", T::TYPE_MESSAGE, false,
       "Details"},
      {ClientProto::ViewData_EnvObject::descriptor(), 6, "AnimData", T::TYPE_MESSAGE, false,
       nullptr},
      {ClientProto::ViewData_VisualEffect::descriptor(), 3, "targetId", T::TYPE_STRING, false,
       nullptr},
      {ClientProto::ViewDataVisualEffectsCollection::descriptor(), 4, "SkipEnvObjCooldownEffects",
       T::TYPE_MESSAGE, true, nullptr},
      {ClientProto::ViewDataVisualEffectsCollection::descriptor(), 10, "Hand", T::TYPE_MESSAGE,
       false, nullptr},
      {ClientProto::ViewData_Subtitle::descriptor(), 1, "Time", T::TYPE_FLOAT, false, nullptr},
      {ClientProto::ViewData_Subtitle::descriptor(), 3, "Lifetime", T::TYPE_FLOAT, false, nullptr},
      {ClientProto::ViewData_CharacterDescriptionData::descriptor(), 3, "TextName", T::TYPE_STRING,
       false, nullptr},
      {ClientProto::ViewData_CharacterPersonalized::descriptor(), 6, "CustomHudPrefabName",
       T::TYPE_STRING, false, nullptr},
      {ClientProto::ViewData_CharactersGeneratedGroup::descriptor(), 3, "PrefabNames",
       T::TYPE_STRING, true, nullptr},
      {ClientProto::ViewData_SpecificCharactersData::descriptor(), 3, "StoryCharactersTypeIds",
       T::TYPE_STRING, true, nullptr},
      {ClientProto::AIData::descriptor(), 2, "CharacterMessagesAIData", T::TYPE_MESSAGE, true,
       nullptr},
      {ClientProto::AIData::descriptor(), 3, "ItemsAIData", T::TYPE_MESSAGE, true, nullptr},
      {ClientProto::AIData_Item::descriptor(), 2, "CarryAnimType", T::TYPE_ENUM, false, nullptr},
      {ClientProto::ViewData_NarrativeStage::descriptor(), 9, "CutsceneData", T::TYPE_MESSAGE,
       false, nullptr},
      {ClientProto::ViewData_CutsceneData::descriptor(), 10, "CharactersCutscene", T::TYPE_MESSAGE,
       false, "Details"},
      {ClientProto::ViewData_Cutscene_CharacterData::descriptor(), 4, "GoAwayPreferredMovementType",
       T::TYPE_ENUM, false, nullptr},
      {ClientProto::ViewData_Cutscene_CharacterData::descriptor(), 5, "VipPlaceInteraction",
       T::TYPE_MESSAGE, false, "Details"},
      {ClientProto::ViewData_NarrativeStage_GameStateDetails::descriptor(), 9, "BlockedCharacters",
       T::TYPE_STRING, true, nullptr},
      {ClientProto::ViewData_Narrative::descriptor(), 4, "NarrativeStageGameStateDetails",
       T::TYPE_MESSAGE, true, nullptr},
      {ClientProto::ViewData_SeasonChapter::descriptor(), 5, "IconsData_Completed", T::TYPE_MESSAGE,
       false, nullptr},
  };
  for (const auto& c : cases) {
    const FieldDescriptor* f = c.message->FindFieldByNumber(c.number);
    ASSERT_NE(f, nullptr) << c.message->full_name() << " #" << c.number;
    EXPECT_EQ(f->name(), c.name) << c.message->full_name();
    EXPECT_EQ(f->type(), c.type) << c.name;
    EXPECT_EQ(f->is_repeated(), c.repeated) << c.name;
    if (c.oneof == nullptr) {
      // Protobuf wraps an optional proto3 scalar in a synthetic oneof; real_containing_oneof()
      // passes over those, so nullptr means no oneof written in the schema.
      EXPECT_EQ(f->real_containing_oneof(), nullptr) << c.name;
    } else {
      ASSERT_NE(f->real_containing_oneof(), nullptr) << c.name;
      EXPECT_EQ(f->real_containing_oneof()->name(), c.oneof) << c.name;
    }
  }
  EXPECT_EQ(ClientProto::AIData::descriptor()->FindFieldByNumber(1), nullptr);
  EXPECT_EQ(ClientProto::ViewData_CharacterDescriptionData::descriptor()->FindFieldByNumber(2),
            nullptr);
  // With no declared fields, whatever this message receives ends up as unknown fields;
  // UnknownFieldsSurviveRoundTrip covers this type too.
  EXPECT_EQ(ClientProto::ViewData_UISettings::descriptor()->field_count(), 0);
  // The total catches a field added or removed outside the rows above, and has to be updated with
  // the schema.
  EXPECT_EQ(ClientProto::ViewData_GlobalPrefabs::descriptor()->field_count(), 38);
}

// Both enums are nested in a message that scopes their values, so short names such as Up or Run
// need no prefix. 0 is what a proto3 reader reports for an absent field, so NotSpecified and
// Default must keep it.
TEST(ViewDataSchema, EnumsHaveTheirBareNames) {
  EXPECT_EQ(ClientProto::ViewData_CharacterAiEnums::NotSpecified, 0);
  EXPECT_EQ(ClientProto::ViewData_CharacterAiEnums::Walk, 1);
  EXPECT_EQ(ClientProto::ViewData_CharacterAiEnums::Run, 2);
  EXPECT_EQ(ClientProto::ViewData_CharacterAiEnums::eMovementType_Name(
                ClientProto::ViewData_CharacterAiEnums::Run),
            "Run");
  EXPECT_EQ(ClientProto::AIData_Item::Default, 0);
  EXPECT_EQ(ClientProto::AIData_Item::Up, 1);
  EXPECT_EQ(ClientProto::AIData_Item::Down, 2);
  EXPECT_EQ(ClientProto::AIData_Item::eCarryAnimationType_Name(ClientProto::AIData_Item::Down),
            "Down");
}

TEST(ViewDataSchema, WireBytesOfIconsMaskAndMapEntries) {
  ClientProto::ViewData_Icons icons;
  icons.set_small_icon("a");
  icons.set_original_image("bc");
  // 0a is field 1 and 12 field 2, followed by lengths 1 and 2. The literal is split because a hex
  // escape takes all hex digits after it: "\x01a" would be the single byte 1a.
  EXPECT_EQ(icons.SerializeAsString(), std::string("\x0a\x01"
                                                   "a"
                                                   "\x12\x02"
                                                   "bc",
                                                   7));

  // Zeros in a packed list are elements and are written, unlike a zero in a plain field: six
  // values make 0a 06 and six bytes. The explicit length 8 is needed, as the literal would
  // otherwise end at its first zero byte.
  ClientProto::ViewData_EnvGridDescr descr;
  for (int v : {1, 0, 0, 0, 0, 1})
    descr.add_occupiedmask(v);
  // Packed: one length-delimited field 1.
  EXPECT_EQ(descr.SerializeAsString(), std::string("\x0a\x06\x01\x00\x00\x00\x00\x01", 8));
  // The unpacked form reads the same values.
  ClientProto::ViewData_EnvGridDescr unpacked;
  // Three elements with tag 08: 1, 0 and five bytes for 0xffffffff, which is -1 as an int32.
  // Protobuf's own writer sign-extends a negative int32 to ten bytes; the reader keeps the low 32
  // bits and takes both.
  ASSERT_TRUE(
      unpacked.ParseFromString(std::string("\x08\x01\x08\x00\x08\xff\xff\xff\xff\x0f", 10)));
  ASSERT_EQ(unpacked.occupiedmask_size(), 3);
  EXPECT_EQ(unpacked.occupiedmask(2), -1);

  // A map entry: key as field 1, value as field 2.
  ClientProto::ViewDataConversationScreen screen;
  (*screen.mutable_scenes())["PizzaSofa"].set_prefab("p");
  // Outer length 0x10 is 16: 2 + 9 for the key "PizzaSofa" and 2 + 3 for the value, itself a
  // message with field 1 set to "p". With 0a 10 in front that makes 18 bytes.
  EXPECT_EQ(screen.SerializeAsString(), std::string("\x0a\x10\x0a\x09"
                                                    "PizzaSofa"
                                                    "\x12\x03\x0a\x01"
                                                    "p",
                                                    18));

  // A oneof case at number 10 (tag 0x52).
  ClientProto::ViewData_CutsceneData cutscene;
  cutscene.mutable_characterscutscene()->set_areausergroup("x");
  // 10 * 8 + 2 is 0x52. Length 3 covers 1a 01 and "x", so the string is field 3 of the inner
  // message. The oneof itself leaves no mark on the wire.
  EXPECT_EQ(cutscene.SerializeAsString(), std::string("\x52\x03\x1a\x01"
                                                      "x",
                                                      5));

  // Floats are fixed32 little-endian: 0.5f.
  ClientProto::ViewDataGlobal_Grid grid;
  grid.set_gridcellsize_walls(0.5f);
  // Tag 0x15 is 2 * 8 + 5, field 2 with four fixed bytes; 0.5f is 0x3f000000, lowest byte first.
  EXPECT_EQ(grid.SerializeAsString(), std::string("\x15\x00\x00\x00\x3f", 5));
}

// Defaults are not written: an all-default message is empty on the wire and
// presence stays with message fields only.
TEST(ViewDataSchema, DefaultsAreNotWrittenAndMessagesHavePresence) {
  ClientProto::ViewData_Style style;
  // Set explicitly, yet the same as never set: a proto3 string without presence cannot tell the
  // two apart.
  style.set_floordecortokentypeid("");
  EXPECT_TRUE(style.SerializeAsString().empty());
  EXPECT_FALSE(style.has_logoicon());
  // Creating the submessage is enough to make it present, so it is written with length 0 as 0a 00.
  // Calling a mutable accessor just to read would change the bytes.
  style.mutable_logoicon();
  EXPECT_EQ(style.SerializeAsString(), std::string("\x0a\x00", 2));
  ClientProto::ViewDataIconsCollection empty;
  ASSERT_TRUE(empty.ParseFromString(""));
  EXPECT_FALSE(empty.has_globalicons());
}

// Fields a newer schema adds travel through this client unchanged, at the
// top and inside nested messages.
TEST(ViewDataSchema, UnknownFieldsSurviveRoundTrip) {
  // Tag C0 3E is 8000, number 1000 as a varint, here with value 5; CA 3E is 8010, number 1001 with
  // length 2.
  const std::string unknown(
      "\xC0\x3E\x05\xCA\x3E\x02"
      "ab",
      8);
  for (const auto& proto : Containers()) {
    // A separate object keeps proto empty, because proto is the empty side of the inequality
    // below.
    std::unique_ptr<Message> m(proto->New());
    ASSERT_TRUE(m->ParseFromString(unknown)) << proto->GetTypeName();
    std::unique_ptr<Message> copy(m->New());
    copy->CopyFrom(*m);
    EXPECT_EQ(copy->SerializeAsString(), unknown) << proto->GetTypeName();
    EXPECT_FALSE(SchemaSupport::MessagesEqual(*copy, *proto)) << proto->GetTypeName();
  }
  // Nested: a style value with an unknown field inside a map entry.
  ClientProto::ViewDataStylesCollection styles;
  // {StylesData: {"it": {FloorDecorTokenTypeId: "f", #1000: 7}}}
  const std::string payload(
      "\x0a\x0c\x0a\x02"
      "it"
      "\x12\x06\x1a\x01"
      "f"
      "\xC0\x3E\x07",
      14);
  // Lengths count inwards: 0x0c is 12 for the entry, 4 bytes of key and 8 of value; 06 covers the
  // style's three-byte field 3 and the three-byte unknown field.
  ASSERT_TRUE(styles.ParseFromString(payload));
  EXPECT_EQ(styles.stylesdata().at("it").floordecortokentypeid(), "f");
  // Exact bytes can be compared because there is a single map entry, whose order cannot vary, and
  // the unknown field already stands after the known one.
  EXPECT_EQ(styles.SerializeAsString(), payload);
}

TEST(ViewDataSchema, RepeatedMapKeyTakesTheLaterValueAtTheFirstPlace) {
  // Encoded messages joined end to end parse as one merged message. Joining one-entry containers
  // thus gives a payload with a repeated key, which a single map could not hold.
  auto entry = [](const std::string& key, const std::string& token) {
    ClientProto::ViewDataStylesCollection one;
    (*one.mutable_stylesdata())[key].set_walldecortokentypeid(token);
    return one.SerializeAsString();
  };
  const std::string payload = entry("A", "a1") + entry("it", "") + entry("A", "a2");
  ClientProto::ViewDataStylesCollection styles;
  ASSERT_TRUE(styles.ParseFromString(payload));
  EXPECT_EQ(styles.stylesdata().size(), 2u);
  EXPECT_EQ(styles.stylesdata().at("A").walldecortokentypeid(), "a2");
  const auto* field =
      ClientProto::ViewDataStylesCollection::descriptor()->FindFieldByName("StylesData");
  // The parsed map does not keep arrival order, so the order is read from the raw payload: A, it,
  // A gives A, it, with the repeat left at its first place.
  EXPECT_EQ(SchemaSupport::MapKeysInWireOrder<std::string>(payload, *field),
            (std::vector<std::string>{"A", "it"}));
}

TEST(ViewDataSchema, JsonUsesTheSchemaFieldNames) {
  ClientProto::ViewData_Narrative narrative;
  // Each step creates what it reaches: operator[] the map entry, the mutable calls the nested
  // messages, with CharactersCutscene becoming the selected oneof case.
  auto& stage = (*narrative.mutable_narrativestages())["stage_1"];
  stage.set_cutscenename("Prefabs/Cutscenes/intro");
  auto* character = stage.mutable_cutscenedata()->mutable_characterscutscene()->add_characters();
  character->set_characterid("Cook");
  character->set_goawaypreferredmovementtype(ClientProto::ViewData_CharacterAiEnums::Run);
  auto& details = *narrative.add_narrativestagegamestatedetails();
  details.set_isinputlimited_ui(true);
  const std::string json = SchemaSupport::ToJson(narrative);
  // The key has to appear with its underscore and capitals, unlike the accessor
  // set_isinputlimited_ui(), and the enum as the name "Run", not as 2.
  EXPECT_NE(json.find("\"IsInputLimited_Ui\":true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"GoAwayPreferredMovementType\":\"Run\""), std::string::npos) << json;
  ClientProto::ViewData_Narrative back;
  ASSERT_TRUE(SchemaSupport::FromJson(json, back));
  // One round trip covers a map, a oneof, an enum and repeated fields, so a part lost in either
  // direction makes the messages differ.
  EXPECT_TRUE(SchemaSupport::MessagesEqual(back, narrative));
}

}  // namespace
