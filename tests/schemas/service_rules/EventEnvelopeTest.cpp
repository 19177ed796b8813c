// The WebSocket envelope: its wire form, the request it carries, the match
// of answers and where pushed envelopes go.
#include <cctype>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "events/base_events.pb.h"

#include "schemas/service_rules/PushedEventRouting.h"
#include "schemas/service_rules/RequestEnvelope.h"
#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"
#include "tests/schemas/WireHex.h"

namespace {

using namespace ServiceRules;
using ServiceSchemaTest::Hex;
using Headers = std::map<std::string, std::string, std::less<>>;

// The letters must be lower case, because a later test turns them into capitals to show that ids
// are compared exactly.
const std::string kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Fixes the declaration order of the messages and enums in the schema, which their descriptor
// indexes follow. Moving a declaration fails here even though the wire format would stay the same.
TEST(EventEnvelope, DescriptorOrderOfTheFile) {
  const auto* file = events::Event::descriptor()->file();
  const char* messages[] = {"Event",
                            "Test",
                            "PDataDiff",
                            "TopicMessage",
                            "TopicPresense",
                            "TopicStatus",
                            "MatchmakeResult",
                            "MatchmakeKickNotification",
                            "MatchmakeLeaveConfirmation",
                            "GroupChanged",
                            "ArenaHeartbeat",
                            "ArenaPresence",
                            "ArenaError"};
  ASSERT_EQ(file->message_type_count(), 13);
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(file->message_type(i)->name(), messages[i]) << i;
  ASSERT_EQ(file->enum_type_count(), 2);
  EXPECT_EQ(file->enum_type(0)->name(), "EventType");
  EXPECT_EQ(file->enum_type(1)->name(), "GroupChangedType");
  EXPECT_EQ(file->dependency_count(), 0);

  const auto* diff = events::PDataDiff::descriptor();
  EXPECT_EQ(diff->nested_type(0)->name(), "ProfileDiff");
  // protobuf generates an entry type such as DiffsEntry for each map field and lists it among the
  // nested types, so it takes part in the order. HeadersEntry below comes from the headers map of
  // Event.
  EXPECT_EQ(diff->nested_type(1)->name(), "DiffsEntry");
  const auto* match = events::MatchmakeResult::descriptor();
  EXPECT_EQ(match->nested_type(0)->name(), "UserSettings");
  EXPECT_EQ(match->nested_type(1)->name(), "UserParams");
  EXPECT_EQ(match->nested_type(2)->name(), "UserEntry");
  EXPECT_EQ(events::Event::descriptor()->nested_type(0)->name(), "HeadersEntry");
}

// The numbers run from 0 to 25 without gaps and in declaration order, so a value's index equals
// its number. The named checks then tie individual constants to their numbers.
TEST(EventEnvelope, EventTypeNumbers) {
  const auto* type = events::EventType_descriptor();
  EXPECT_EQ(type->value_count(), 26);
  for (int i = 0; i < type->value_count(); ++i)
    EXPECT_EQ(type->value(i)->number(), i);
  EXPECT_EQ(events::ETTopicPresence, 4);
  EXPECT_EQ(events::ETResponse, 13);
  EXPECT_EQ(events::ETRequest, 14);
  EXPECT_EQ(events::ETGLPDataDiff, 15);
  EXPECT_EQ(events::ETDisconnect, 17);
  EXPECT_EQ(events::ETGlobalRelations, 25);
  EXPECT_EQ(events::MatchmakeKickNotification::UnavailableFriend, 4);
  EXPECT_EQ(events::ArenaError::InitializationFailed, 6);
}

// Compares the exact bytes. 10 0E is field 2 with type 14, 22 13 is field 4 with the 19 characters
// of the path, and 2A 02 is field 5 with the two-character id. 3A 11 opens one header entry of 17
// bytes: 2 + 9 for the key and 2 + 4 for the value.
TEST(EventEnvelope, RequestEnvelopeBytes) {
  // Only X-Timeout ends up in the header map, since the id has its own field and Content-Type is
  // dropped. With a single entry the bytes do not depend on map order, which protobuf leaves
  // unspecified.
  Headers headers{
      {"X-Request-Id", "ab"}, {"X-Timeout", "5000"}, {"Content-Type", "application/proto"}};
  auto built = BuildRequestEvent("POST", "/tavrel/StartCooking", "", headers);
  ASSERT_TRUE(built.event);
  // Type 14, Path, RequestID, one header entry; no Version, Payload or status.
  EXPECT_EQ(built.event->SerializeAsString(), Hex("10 0E 22 13") + "tavrel/StartCooking" +
                                                  Hex("2A 02") + "ab" + Hex("3A 11 0A 09") +
                                                  "X-Timeout" + Hex("12 04") + "5000");
}

// Of the nine headers supplied, X-Request-Id moves to the RequestID field, four are carried in the
// map and the other four, Authorization among them, are left out.
TEST(EventEnvelope, RequestCarriesOnlyItsFourHeaders) {
  Headers headers{
      {"X-Request-Id", kId},     {"X-Client-Time", "1700000000123"}, {"X-Timeout", "15000"},
      {"x-ab-tag", "B"},         {"x-config-version", "v7"},         {"Authorization", "secret"},
      {"Accept-Language", "en"}, {"Custom-User-Agent", "ua"},        {"X-UTC-Offset", "60"}};
  // The path begins with two slashes and both must go. The payload is binary and has to arrive
  // byte for byte.
  auto built = BuildRequestEvent("POST", "//tavrel/MakeExternalPurchase", "\x0A\x01x", headers);
  ASSERT_TRUE(built.event);
  const events::Event& e = *built.event;
  EXPECT_EQ(e.type(), events::ETRequest);
  EXPECT_EQ(e.path(), "tavrel/MakeExternalPurchase");
  EXPECT_EQ(e.payload(), "\x0A\x01x");
  EXPECT_EQ(e.requestid(), kId);
  EXPECT_EQ(e.version(), 0u);
  EXPECT_EQ(e.statuscode(), 0u);
  // Copied into an ordered map so that the comparison covers the complete set of entries; an extra
  // header fails it just as a missing one does.
  const std::map<std::string, std::string> carried(e.headers().begin(), e.headers().end());
  EXPECT_EQ(carried, (std::map<std::string, std::string>{{"X-Client-Time", "1700000000123"},
                                                         {"X-Timeout", "15000"},
                                                         {"x-ab-tag", "B"},
                                                         {"x-config-version", "v7"}}));

  // A header the caller did not supply must be left out, not sent with an empty value.
  Headers noClientTime{{"X-Request-Id", kId}, {"X-Timeout", "5000"}};
  auto plain = BuildRequestEvent("POST", "/tavrel/GetProfile", "", noClientTime);
  ASSERT_TRUE(plain.event);
  EXPECT_EQ(plain.event->headers().count("X-Client-Time"), 0u);
}

// Any caller has to check event before using it: for GET it is empty and error holds the reason.
TEST(EventEnvelope, OnlyPostIsCarried) {
  auto built = BuildRequestEvent("GET", "/profiles/GetProfile", "", {});
  EXPECT_FALSE(built.event);
  EXPECT_EQ(built.error, "unsupported method");
}

// Leading slashes are removed however many there are, while a trailing one is kept. A route of
// nothing but a slash becomes empty.
TEST(EventEnvelope, RouteTrimming) {
  EXPECT_EQ(TrimRoute("/tavrel/StartCooking"), "tavrel/StartCooking");
  EXPECT_EQ(TrimRoute("///groups/GroupsSelfList/"), "groups/GroupsSelfList/");
  EXPECT_EQ(TrimRoute("/"), "");
}

TEST(EventEnvelope, AnswerMatchesByTypeAndExactId) {
  events::Event answer;
  answer.set_type(events::ETResponse);
  answer.set_requestid(kId);
  answer.set_statuscode(200);
  EXPECT_TRUE(IsAnswerTo(answer, kId));

  // The same id in capitals is a different id here, although UUIDs are often compared without
  // regard to case.
  std::string upper = kId;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(IsAnswerTo(answer, upper));

  // A matching id is not enough. The push carries the same RequestID, but its type is not
  // ETResponse, so it must not complete the request.
  events::Event push = answer;
  push.set_type(events::ETGLPDataDiff);
  EXPECT_FALSE(IsAnswerTo(push, kId));

  // 200 without a payload: a success whose raw response is empty.
  events::Event parsed;
  ASSERT_TRUE(parsed.ParseFromString(answer.SerializeAsString()));
  EXPECT_TRUE(IsAnswerTo(parsed, kId));
  EXPECT_EQ(parsed.payload(), "");
}

// Routes are matched by their whole path, including case. /auth/authenticate goes over HTTP and
// /auth/Authenticate does not; GetTranslations2 does and GetTranslations does not, so a prefix
// test would be wrong.
TEST(EventEnvelope, CarrierAndTimeoutOfRoutes) {
  for (const char* http : {"/auth/authenticate", "/auth/register", "/auth/LinkSocial",
                           "/auth/UnlinkSocial", "/auth/GetSocialInfo", "/config/GetConfig",
                           "/geoip/GetGeoDataByIP", "/internationalization/GetTranslations2"}) {
    EXPECT_TRUE(TravelsOverHttp(http)) << http;
  }
  for (const char* ws :
       {"/tavrel/StartCooking", "/config/GetMetadata", "/internationalization/GetTranslations",
        "/profiles/AgreeWithGDPR", "/groups/GroupsSelfList", "/auth/Authenticate"}) {
    EXPECT_FALSE(TravelsOverHttp(ws)) << ws;
  }
  EXPECT_EQ(EnvelopeTimeoutMs("/tavrel/MakeExternalPurchase"), 15000u);
  EXPECT_EQ(EnvelopeTimeoutMs("/tavrel/StartCooking"), 5000u);
  // Pins the slack at 2000 ms on top of the 5000 ms the envelope allows.
  EXPECT_EQ(EnvelopeTimeoutMs("/tavrel/StartCooking") + kDeadlineSlackMs, 7000u);
}

TEST(EventEnvelope, ReaderOfEachType) {
  struct Case {
    // A plain int, so that the table can also hold 26 and -1, which EventType does not define.
    int type;
    EventReader reader;
  };
  const Case cases[] = {
      {0, EventReader::Ignored},       {1, EventReader::Profiles},
      {2, EventReader::Notifications}, {3, EventReader::Topics},
      {4, EventReader::Topics},        {5, EventReader::Unsupported},
      {10, EventReader::Unsupported},  {11, EventReader::Groups},
      {12, EventReader::Groups},       {13, EventReader::Ignored},
      {14, EventReader::Ignored},      {15, EventReader::GameLogic},
      {16, EventReader::Unsupported},  {17, EventReader::Disconnect},
      {22, EventReader::Unsupported},  {24, EventReader::Unsupported},
      {25, EventReader::Config},       {26, EventReader::Unsupported},
      {-1, EventReader::Unsupported},
  };
  // Numbers outside the enum must give Unsupported like the known types without a reader. Ignored
  // is a separate result, used for types such as 13, the answers, which are matched by request id
  // elsewhere in these rules.
  for (const Case& c : cases)
    EXPECT_EQ(ReaderOf(c.type), c.reader) << c.type;

  // An envelope without Type reads as ETTest.
  events::Event none;
  // Empty input is a valid protobuf message with every field at its default, so type reads 0.
  ASSERT_TRUE(none.ParseFromString(""));
  EXPECT_EQ(ReaderOf(none.type()), EventReader::Ignored);
}

// The enum is open: a number without a name is kept as it is, so a newer type can be reported as
// Unsupported and is written back unchanged.
TEST(EventEnvelope, UnknownEventTypeSurvivesRoundTrip) {
  events::Event e;
  ASSERT_TRUE(e.ParseFromString(Hex("10 1E")));  // type 30
  EXPECT_EQ(static_cast<int>(e.type()), 30);
  EXPECT_EQ(ReaderOf(e.type()), EventReader::Unsupported);
  EXPECT_EQ(e.SerializeAsString(), Hex("10 1E"));
}

// The payload is the bare device id and must match in full and in case; device-12 is a prefix of
// it and is refused.
TEST(EventEnvelope, DisconnectNamesThisDevice) {
  events::Event e;
  e.set_type(events::ETDisconnect);
  e.set_payload("device-123");
  EXPECT_TRUE(IsDisconnectForDevice(e, "device-123"));
  EXPECT_FALSE(IsDisconnectForDevice(e, "DEVICE-123"));
  EXPECT_FALSE(IsDisconnectForDevice(e, "device-12"));
  // The payload still names the device, so only the type can turn the answer to false.
  e.set_type(events::ETTest);
  EXPECT_FALSE(IsDisconnectForDevice(e, "device-123"));
}

// Joining, leaving and promotion refresh the members, being kicked or a deletion drops the group,
// and a data update refreshes the groups. The number 6 stands for a change type that has no
// reaction; it gives Unsupported and appears in the warning text.
TEST(EventEnvelope, GroupChangeReactions) {
  EXPECT_EQ(ReactionTo(events::GroupChangedTypeJoined), GroupChangeReaction::RefreshMembers);
  EXPECT_EQ(ReactionTo(events::GroupChangedTypeLeft), GroupChangeReaction::RefreshMembers);
  EXPECT_EQ(ReactionTo(events::GroupChangedTypePromoted), GroupChangeReaction::RefreshMembers);
  EXPECT_EQ(ReactionTo(events::GroupChangedTypeKicked), GroupChangeReaction::DropGroup);
  EXPECT_EQ(ReactionTo(events::GroupChangedTypeDeleted), GroupChangeReaction::DropGroup);
  EXPECT_EQ(ReactionTo(events::GroupChangedTypeDataUpdated), GroupChangeReaction::RefreshGroups);
  EXPECT_EQ(ReactionTo(6), GroupChangeReaction::Unsupported);
  EXPECT_EQ(UnsupportedGroupChangeWarning(6), "unsupported group change type 6");

  events::GroupChanged kicked;
  // 0A 01 67 is field 1 with the one-byte string g, and 10 02 is field 2 with the value 2, which
  // must lead to DropGroup.
  ASSERT_TRUE(kicked.ParseFromString(Hex("0A 01 67 10 02")));
  EXPECT_EQ(kicked.groupid(), "g");
  EXPECT_EQ(ReactionTo(kicked.changetype()), GroupChangeReaction::DropGroup);
}

// The two maps are filled in opposite order. Equality must ignore that, and equal messages must
// also hash alike, so the hash may not depend on iteration order.
TEST(EventEnvelope, MapOfHeadersComparesByKey) {
  events::Event a;
  (*a.mutable_headers())["x-server-time"] = "1";
  (*a.mutable_headers())["b"] = "2";
  events::Event b;
  (*b.mutable_headers())["b"] = "2";
  (*b.mutable_headers())["x-server-time"] = "1";
  EXPECT_TRUE(SchemaSupport::MessagesEqual(a, b));
  EXPECT_EQ(SchemaSupport::MessageHash(a), SchemaSupport::MessageHash(b));
}

// Names are printed as the schema spells them, enums by name and bytes as Base64: 01 02 becomes
// AQI=. Path, Version and the headers are unset and do not appear.
TEST(EventEnvelope, PrintableFormUsesSchemaNamesAndBase64) {
  events::Event answer;
  answer.set_type(events::ETResponse);
  answer.set_payload(std::string("\x01\x02", 2));
  answer.set_requestid("r");
  answer.set_statuscode(500);
  EXPECT_EQ(
      SchemaSupport::ToJson(answer),
      "{\"Type\":\"ETResponse\",\"Payload\":\"AQI=\",\"RequestID\":\"r\",\"StatusCode\":500}");
  events::Event back;
  // Reading the text back must restore the type from its name and the payload from Base64, so the
  // printed form loses nothing for this message.
  ASSERT_TRUE(SchemaSupport::FromJson(SchemaSupport::ToJson(answer), back));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(back, answer));
}

}  // namespace
