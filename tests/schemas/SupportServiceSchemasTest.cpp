// Notifications, invoices, logs, translations and the web-app lookup enums.
#include <gtest/gtest.h>

#include "internationalization/internationalization.pb.h"
#include "invoices/invoices.pb.h"
#include "logs/logs.pb.h"
#include "notifications/notifications.pb.h"
#include "webapp/webapp.pb.h"

#include "schemas/service_rules/FinLogEntryBuilder.h"
#include "schemas/service_rules/TranslationsRefresh.h"
#include "schemas/support/MessageEquality.h"
#include "tests/schemas/WireHex.h"

namespace {

using namespace ServiceRules;
using ServiceSchemaTest::Hex;

// The numbers are pinned because callers send them, and the name is compared as text, so its
// spelling is fixed as well. The file has no messages, so its descriptor is reached through an
// enum.
TEST(WebappSchema, LookupEnums) {
  EXPECT_EQ(webapp::FindUserTypeAppleSingInID, 7);
  EXPECT_EQ(webapp::FindUserType_Name(webapp::FindUserTypeAppleSingInID),
            "FindUserTypeAppleSingInID");
  EXPECT_EQ(webapp::FindUserTypeExternalID, 4);
  EXPECT_EQ(webapp::FindGroupTypeID, 1);
  EXPECT_EQ(webapp::FindTopicTypeName, 0);
  EXPECT_EQ(webapp::FindUserType_descriptor()->file()->message_type_count(), 0);
}

TEST(NotificationsSchema, EmptyAnswerIsZeroBytes) {
  notifications::NotificationsResponse empty;
  EXPECT_EQ(empty.SerializeAsString(), "");
  notifications::NotificationsResponse parsed;
  // Zero bytes are a valid message, so an empty answer parses and simply has two empty lists.
  ASSERT_TRUE(parsed.ParseFromString(""));
  EXPECT_EQ(parsed.notifications_size(), 0);
  EXPECT_EQ(parsed.globalnotifications_size(), 0);
}

TEST(NotificationsSchema, ConfirmAsTheClientSendsIt) {
  notifications::ConfirmNotificationRequest confirm;
  confirm.set_notificationid("n");
  confirm.set_isglobal(false);
  // The false flag is not written: confirming a personal notification sends only its id, and the
  // receiver reads the absent flag as false.
  EXPECT_EQ(confirm.SerializeAsString(), Hex("0A 01") + "n");
}

TEST(NotificationsSchema, NotificationWithoutContentStaysWithout) {
  notifications::Notification n;
  // An id of 0 is the default and leaves no bytes, so only the code remains: field 4, value 8.
  n.set_id(0);
  n.set_code(notifications::NotificationsTypeFriendRemove);
  EXPECT_EQ(n.SerializeAsString(), Hex("20 08"));
  notifications::Notification parsed;
  ASSERT_TRUE(parsed.ParseFromString(Hex("20 08")));
  EXPECT_FALSE(parsed.has_content());
  EXPECT_FALSE(parsed.has_condition());

  // Touching the content makes it present even though it is empty, which adds 1A 00 ahead of the
  // code. Code that only wants to read must use content() and has_content(), or it changes what is
  // sent.
  n.mutable_content();
  EXPECT_EQ(n.SerializeAsString(), Hex("1A 00 20 08"));
}

TEST(NotificationsSchema, PushedListsAndCondition) {
  notifications::NotificationsResponse pushed;
  auto* n = pushed.add_globalnotifications();
  n->set_code(notifications::NotificationsTypeCustom);
  // An empty condition inside another message still counts as set, and that presence must survive
  // the round trip at both levels.
  n->mutable_condition()->mutable_intcondition();
  notifications::NotificationsResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(pushed.SerializeAsString()));
  EXPECT_EQ(parsed.notifications_size(), 0);
  // ASSERT, because the next line reads element 0.
  ASSERT_EQ(parsed.globalnotifications_size(), 1);
  EXPECT_TRUE(parsed.globalnotifications(0).condition().has_intcondition());
  EXPECT_EQ(notifications::Notification::descriptor()->FindFieldByName("Condition")->number(), 10);
  EXPECT_EQ(notifications::ConditionName_descriptor()->value_count(), 5);
  EXPECT_EQ(notifications::ClientVersion, 4);
  EXPECT_EQ(notifications::MLScore, 0);
}

TEST(InvoicesSchema, OperationTypeIsAPlainNumber) {
  invoices::Invoice invoice;
  // 58 07 is field 11 with value 7. The field is a number, not an enum, so a value with no named
  // constant is kept and written back as it came.
  ASSERT_TRUE(invoice.ParseFromString(Hex("58 07")));
  EXPECT_EQ(invoice.operationtype(), 7u);
  EXPECT_EQ(invoice.SerializeAsString(), Hex("58 07"));
  EXPECT_EQ(invoices::OperationType_DrawReward, 1);
  EXPECT_EQ(invoices::ClientVersion, 4);
}

TEST(InvoicesSchema, RewardBytesAndEmptyMessages) {
  invoices::Invoice invoice;
  // Empty bytes are the default, so setting them is the same as leaving the reward unset.
  invoice.set_reward("");
  EXPECT_EQ(invoice.SerializeAsString(), "");
  // The length is given because the first byte is zero: without it the string would end there and
  // be empty. The zero and the FF also show that the reward is handled as raw bytes, not as text.
  const std::string reward("\x00\xFF\x0A", 3);
  invoice.set_reward(reward);
  // Copying and merging are separate paths, and both must carry the bytes past the zero.
  invoices::Invoice copy = invoice;
  invoices::Invoice merged;
  merged.MergeFrom(invoice);
  EXPECT_EQ(copy.reward(), reward);
  EXPECT_EQ(merged.reward(), reward);
  EXPECT_EQ(invoice.SerializeAsString(), Hex("42 03 00 FF 0A"));

  EXPECT_EQ(invoices::GetInvoicesRequest().SerializeAsString(), "");
  EXPECT_EQ(invoices::GetInvoicesResponse().SerializeAsString(), "");
  EXPECT_EQ(invoices::ConfirmInvoiceResponse().SerializeAsString(), "");
}

TEST(LogsSchema, EntriesAsTheClientBuildsThem) {
  // The event name loses its underscores, leaving 20 characters (hex 14) in field 2. "S" goes to
  // field 5 and hex 10 to field 9. With no parameters, no value fields are written.
  auto on = BuildFinLogEntry("local_notifications_on", "S", 0x10, {});
  ASSERT_TRUE(on);
  EXPECT_EQ(on->SerializeAsString(),
            Hex("12 14") + "localnotificationson" + Hex("2A 01") + "S" + Hex("48 10"));

  // Here the name becomes "fps", without its "track_" part. The average goes to valueamount (38
  // 1E, 30), the current value to remainingvalueamount (40 1D, 29) and the device model to
  // valueitemid. The parameters have different types, so the literals are typed explicitly.
  auto fps = BuildFinLogEntry("track_fps", "S", 1,
                              {{"fps_average", int32_t{30}},
                               {"fps_current", uint32_t{29}},
                               {"device_model", std::string("Pixel")}});
  ASSERT_TRUE(fps);
  EXPECT_EQ(fps->eventtype(), "fps");
  EXPECT_EQ(fps->valueamount(), 30);
  EXPECT_EQ(fps->remainingvalueamount(), 29u);
  EXPECT_EQ(fps->valueitemid(), "Pixel");
  EXPECT_EQ(fps->SerializeAsString(), Hex("12 03") + "fps" + Hex("2A 01") + "S" + Hex("32 05") +
                                          "Pixel" + Hex("38 1E 40 1D 48 01"));

  // Both string parameters are meant for valueitemid, which has room for one, and "lot_7" is what
  // remains. Its underscore stays: only the event name is stripped.
  auto later = BuildFinLogEntry("offer_show", "S", 1,
                                {{"item_id", std::string("a")}, {"other", std::string("lot_7")}});
  ASSERT_TRUE(later);
  EXPECT_EQ(later->eventtype(), "offershow");
  EXPECT_EQ(later->valueitemid(), "lot_7");

  // Not every event becomes a log entry. For this one the builder returns nothing, so callers must
  // check the result before using it.
  EXPECT_FALSE(BuildFinLogEntry("level_up", "S", 1, {}));

  const logs::SaveFinLogRequest request = SaveFinLogRequestOf(*on);
  ASSERT_EQ(request.events_size(), 1);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(request.events(0), *on));
  EXPECT_EQ(logs::SaveFinLogRequest().SerializeAsString(), "");
}

TEST(TranslationsSchema, EntryMessagesAndEmptyMap) {
  EXPECT_EQ(internationalization::GetTranslationsResponse().SerializeAsString(), "");
  internationalization::GetMetadataResponse meta;
  (*meta.mutable_crcs())["Client:en"] = 1;
  // A map field is written as a repeated entry message with the key in field 1 and the value in
  // field 2. The length is 13: 2 + 9 for "Client:en" and 2 for the CRC.
  EXPECT_EQ(meta.SerializeAsString(), Hex("12 0D 0A 09") + "Client:en" + Hex("10 01"));
  // Entry types are generated from the map field's name, so renaming the field changes this name
  // too. They count as nested types although no one declares them.
  EXPECT_EQ(internationalization::GetTranslationsRequest::descriptor()->nested_type(0)->name(),
            "LocaleCrc32Entry");
  EXPECT_EQ(internationalization::GetTranslationsResponse::descriptor()->nested_type(0)->name(),
            "LocalesEntry");
  EXPECT_EQ(internationalization::GetMetadataResponse::descriptor()->nested_type(0)->name(),
            "CRCsEntry");
  const auto* service =
      internationalization::GetTranslationsRequest::descriptor()->file()->service(0);
  // The second translations call takes a request type from another package, so its input is not
  // described in this file.
  EXPECT_EQ(service->FindMethodByName("GetTranslations2")->input_type()->full_name(),
            "config_common.QueryParameters");
}

// A table is downloaded when the server lists its key with a CRC other than the held one. A key
// the server does not list is left alone, whatever is held for it.
TEST(TranslationsSchema, WhichKeysAreDownloaded) {
  EXPECT_EQ(LocaleKey("en"), "Client:en");
  internationalization::GetMetadataResponse meta;
  (*meta.mutable_crcs())["Client:en"] = 100;
  (*meta.mutable_crcs())["Client:de"] = 200;
  (*meta.mutable_crcs())["Client:fr"] = kNoTableCrc;

  using Held = std::map<std::string, uint32_t, std::less<>>;
  EXPECT_TRUE(KeysToDownload(meta, Held{{"Client:en", 100}}).empty());          // same CRC
  EXPECT_TRUE(KeysToDownload(meta, Held{{"Client:es", kNoTableCrc}}).empty());  // not listed
  // Holding no table counts as a different CRC, so the first download needs no special case.
  EXPECT_EQ(KeysToDownload(meta, Held{{"Client:en", kNoTableCrc}}),
            std::vector<std::string>{"Client:en"});
  // The server lists the key but has no table for it either. The two values are equal, so nothing
  // is requested.
  EXPECT_TRUE(KeysToDownload(meta, Held{{"Client:fr", kNoTableCrc}}).empty());
  // Both CRCs differ, and the keys come back in sorted order.
  EXPECT_EQ(KeysToDownload(meta, Held{{"Client:en", 1}, {"Client:de", 2}}),
            (std::vector<std::string>{"Client:de", "Client:en"}));
}

TEST(TranslationsSchema, DownloadQuery) {
  // Each key gets its own items parameter, in sorted order rather than as passed in, and its colon
  // is escaped as %3A.
  EXPECT_EQ(BuildGetTranslations2Query("12", {"Client:en", "Client:de"}),
            "version=12&is_csv=true&items=Client%3Ade&items=Client%3Aen");
  // The version is escaped too; otherwise "1&x=2" would add a parameter of its own. With no keys
  // there is no items parameter at all.
  EXPECT_EQ(BuildGetTranslations2Query("1&x=2", {}), "version=1%26x%3D2&is_csv=true");
}

}  // namespace
