// Profiles, sign-in, ads, purchase verification, data centres, user-data
// deletion and geo-IP.
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "ads/ads.pb.h"
#include "auth/auth.pb.h"
#include "gdpr/gdpr.interval.pb.h"
#include "gdpr/gdpr.pb.h"
#include "geoip/geoip.pb.h"
#include "iap/iap.pb.h"
#include "intercluster/intercluster.pb.h"
#include "profiles/profiles.pb.h"

#include "schemas/support/MessageEquality.h"
#include "tests/schemas/WireHex.h"

namespace {

using ServiceSchemaTest::Hex;

// Lists the top-level messages in the order of their declaration. Nested messages are not included
// and have to be checked through their parent's descriptor.
std::vector<std::string> MessageNames(const google::protobuf::FileDescriptor* file) {
  std::vector<std::string> names;
  for (int i = 0; i < file->message_type_count(); ++i)
    names.push_back(file->message_type(i)->name());
  return names;
}

// Pins the order of declarations, not just the set of names, so inserting or moving a message in
// the schema fails here even where the wire format is unchanged.
TEST(ProfilesSchema, FileOrder) {
  const auto* file = profiles::GetProfileRequest::descriptor()->file();
  EXPECT_EQ(MessageNames(file), (std::vector<std::string>{"GetProfileRequest",
                                                          "GetProfileResponse",
                                                          "ChangeNameRequest",
                                                          "ChangeNameResponse",
                                                          "ChangeLanguageRequest",
                                                          "ChangeLanguageResponse",
                                                          "ChangeRegionRequest",
                                                          "ChangeRegionResponse",
                                                          "ChangeUTCOffsetRequest",
                                                          "ChangeUTCOffsetResponse",
                                                          "SetRatingRequest",
                                                          "SetRatingResponse",
                                                          "AgreeWithGDPRRequest",
                                                          "AgreeWithGDPRResponse",
                                                          "GetUsersSettingsRequest",
                                                          "GetUsersSettingsResponse",
                                                          "ExtendedInfo",
                                                          "UpdateClientSettingsRequest",
                                                          "UpdateClientSettingsResponse",
                                                          "DeleteClientSettingsRequest",
                                                          "DeleteClientSettingsResponse"}));
  ASSERT_EQ(file->enum_type_count(), 2);
  EXPECT_EQ(file->enum_type(0)->name(), "ProfileType");
  EXPECT_EQ(file->enum_type(1)->name(), "ExtendedInfoName");
  ASSERT_EQ(file->dependency_count(), 1);
  EXPECT_EQ(file->dependency(0)->name(), "validator/validator.proto");
  const auto* service = file->service(0);
  // Must be an ASSERT: the calls below index up to method 9, and an index past the end is not
  // allowed on a descriptor.
  ASSERT_EQ(service->method_count(), 10);
  EXPECT_EQ(service->method(6)->name(), "AgreeWithGDPR");
  EXPECT_EQ(service->method(9)->output_type()->name(), "DeleteClientSettingsResponse");
}

TEST(ProfilesSchema, RequestsOnTheWire) {
  EXPECT_EQ(profiles::GetProfileRequest().SerializeAsString(), "");
  profiles::ChangeUTCOffsetRequest offset;
  // A plain field set to its default is not written, so an offset of 0 cannot be told from one
  // never set.
  offset.set_utcoffsetmin(0);
  EXPECT_EQ(offset.SerializeAsString(), "");
  // int32, not zigzag: a negative value is a ten-byte varint.
  offset.set_utcoffsetmin(-720);
  // 08 is the tag of field 1 as a varint. The value is sign-extended to 64 bits before encoding,
  // hence ten bytes after the tag; a change to sint32 would shorten this and break existing
  // readers.
  EXPECT_EQ(offset.SerializeAsString(), Hex("08 B0 FA FF FF FF FF FF FF FF 01"));

  profiles::AgreeWithGDPRRequest agree;
  EXPECT_EQ(agree.SerializeAsString(), "");
  agree.set_agreement(true);
  EXPECT_EQ(agree.SerializeAsString(), Hex("08 01"));

  profiles::ChangeLanguageRequest lang;
  lang.set_lang("tech");
  // 0A is field 1 with a length, and 04 is the number of text bytes that follow.
  EXPECT_EQ(lang.SerializeAsString(), Hex("0A 04") + "tech");
}

TEST(ProfilesSchema, VersionAndPackedValues) {
  profiles::GetProfileResponse response;
  auto& entry = (*response.mutable_profiles())[1];
  // The largest value shows that the version keeps all 64 bits; a signed or narrower type would
  // not give it back unchanged.
  entry.set_version(std::numeric_limits<uint64_t>::max());
  profiles::GetProfileResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(response.SerializeAsString()));
  EXPECT_EQ(parsed.profiles().at(1).version(), std::numeric_limits<uint64_t>::max());

  profiles::ExtendedInfo::Entry packed;
  profiles::ExtendedInfo::Entry unpacked;
  // The same two numbers, first packed into one field of two bytes, then as two separate fields.
  // The parser must accept both, but writing always uses the packed form, so unpacked input is not
  // given back byte for byte.
  ASSERT_TRUE(packed.ParseFromString(Hex("0A 02 05 06")));
  ASSERT_TRUE(unpacked.ParseFromString(Hex("08 05 08 06")));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(packed, unpacked));
  EXPECT_EQ(unpacked.SerializeAsString(), Hex("0A 02 05 06"));

  profiles::ChangeNameResponse change;
  ASSERT_TRUE(change.ParseFromString(""));
  EXPECT_EQ(change.pdatadiff(), "");
  // Enum numbers go over the wire in place of names, so renumbering these would change the meaning
  // of stored data.
  EXPECT_EQ(profiles::ProfileTypeKelvraShared, 1);
  EXPECT_EQ(profiles::SimpleToken, 0);
}

TEST(AuthSchema, FileOrderAndService) {
  const auto* file = auth::AuthRequest::descriptor()->file();
  EXPECT_EQ(MessageNames(file),
            (std::vector<std::string>{"VerifyTokenRequest", "VerifyTokenResponse", "DeviceInfo",
                                      "AuthRequest", "AuthResponse", "RegisterRequest",
                                      "RegisterResponse", "LinkSocialRequest", "LinkSocialResponse",
                                      "UnlinkSocialRequest", "UnlinkSocialResponse",
                                      "GetSocialInfoRequest", "GetSocialInfoResponse", "GameCenter",
                                      "CheckPerformanceRequest", "CheckPerformanceResponse"}));
  EXPECT_EQ(file->enum_type_count(), 0);
  const auto* auth = auth::AuthRequest::descriptor();
  const char* nested[] = {"DeviceEntry", "EmailEntry", "PhoneEntry", "SocialEntry"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(auth->nested_type(i)->name(), nested[i]);
  // With no oneof, the schema does not stop a request from carrying several sign-in entries at
  // once, and setting one does not clear another.
  EXPECT_EQ(auth->oneof_decl_count(), 0);
  const auto* reg = auth::RegisterRequest::descriptor();
  const char* regNested[] = {"EmailEntry", "PhoneEntry", "SocialEntry", "IDFAEntry"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(reg->nested_type(i)->name(), regNested[i]);
  const char* rpcs[] = {"Authenticate",  "Register",    "LinkSocial",      "UnlinkSocial",
                        "GetSocialInfo", "VerifyToken", "CheckPerformance"};
  // The count is asserted first because the loop indexes the methods by position.
  ASSERT_EQ(file->service(0)->method_count(), 7);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(file->service(0)->method(i)->name(), rpcs[i]);
}

TEST(AuthSchema, SignInByDeviceOrSocial) {
  auth::AuthRequest device;
  device.set_deviceid("d");
  device.mutable_deviceinfo();  // empty description: still written
  device.mutable_device()->set_devicetoken("t");
  // 12 00 is the empty deviceInfo: a message field records its presence, so touching it with
  // mutable_ is enough to write it. 1A 03 then wraps the device entry, whose token takes three
  // bytes.
  EXPECT_EQ(device.SerializeAsString(), Hex("0A 01") + "d" + Hex("12 00 1A 03 0A 01") + "t");

  auth::AuthRequest social;
  social.mutable_deviceinfo();
  (*social.mutable_deviceinfo()->mutable_deviceinfo())["dpi"] = "440";
  // The type is set before the token, but the output goes by field number: 0A for the token, then
  // 12 for the type. The map above has just one key, which matters because protobuf does not
  // promise an order for map entries.
  auto* entry = social.mutable_social();
  entry->set_socialtype("google");
  entry->set_socialtoken("x");
  // The lengths nest: the map entry holds 2 + 3 + 2 + 3 = 10 (0A) bytes, and with its own tag and
  // length the message holds 12 (0C). The social entry holds 3 + 8 = 11 (0B).
  EXPECT_EQ(social.SerializeAsString(), Hex("12 0C 0A 0A 0A 03") + "dpi" + Hex("12 03") + "440" +
                                            Hex("32 0B 0A 01") + "x" + Hex("12 06") + "google");
}

TEST(AuthSchema, AnswerWithUnknownFieldWritesItAfterTheKnownOnes) {
  // F8 06 is the tag of field 111 as a varint, which the schema does not define, and 09 is its
  // value. 20 01 before it is isNewDevice set to true.
  const std::string bytes =
      Hex("0A 01") + "u" + Hex("12 01") + "s" + Hex("1A 01") + "d" + Hex("20 01 F8 06 09");
  auth::AuthResponse response;
  ASSERT_TRUE(response.ParseFromString(bytes));
  EXPECT_TRUE(response.isnewdevice());
  EXPECT_EQ(response.SerializeAsString(), bytes);
  // Back at its default, the field disappears from the output, while the unknown field stays.
  // Parsing and rewriting an answer therefore does not lose fields added by a newer sender.
  response.set_isnewdevice(false);
  EXPECT_EQ(response.SerializeAsString(),
            Hex("0A 01") + "u" + Hex("12 01") + "s" + Hex("1A 01") + "d" + Hex("F8 06 09"));
}

TEST(AuthSchema, SignUpAndLink) {
  EXPECT_EQ(auth::VerifyTokenRequest().SerializeAsString(), "");
  auth::UnlinkSocialResponse unlink;
  // Zero bytes are a valid message with all fields at their defaults, so a successful parse does
  // not show that anything was sent.
  EXPECT_TRUE(unlink.ParseFromString(""));
  auth::VerifyTokenRequest verify;
  EXPECT_TRUE(verify.ParseFromString(""));

  auth::RegisterRequest reg;
  reg.mutable_deviceinfo();
  reg.set_region("US");
  reg.mutable_idfa()->set_id("ad-id");
  // Field 1 is unset and leaves no trace, so the output starts with field 2, the empty deviceInfo.
  // 3A 07 wraps the seven bytes of the id entry.
  EXPECT_EQ(reg.SerializeAsString(), Hex("12 00 1A 02") + "US" + Hex("3A 07 0A 05") + "ad-id");

  auth::RegisterResponse answer;
  ASSERT_TRUE(answer.ParseFromString(Hex("0A 01") + "u"));
  EXPECT_EQ(answer.graphictierid(), 0u);

  auth::LinkSocialRequest link;
  link.set_socialtoken("t");
  link.set_socialtype("google");
  // An explicit false is not written either, so the receiver cannot tell a refusal to force the
  // link from silence.
  link.set_forcelink(false);
  EXPECT_EQ(link.SerializeAsString(), Hex("0A 01") + "t" + Hex("12 06") + "google");
}

TEST(AdsSchema, ReportsAndAnswers) {
  const auto* file = ads::ProfileEntry::descriptor()->file();
  EXPECT_EQ(MessageNames(file),
            (std::vector<std::string>{"ProfileEntry", "GetProfileRequest", "GetProfileResponse",
                                      "OnFyberWatchingConfirmedRequest",
                                      "OnFyberWatchingConfirmedResponse", "OnWatchingEndedRequest",
                                      "OnWatchingEndedResponse", "OnWatchingStartedRequest",
                                      "OnWatchingStartedResponse"}));
  EXPECT_EQ(file->name(), "ads/ads.proto");
  EXPECT_EQ(ads::AdsWatchResultStartWatching, 13);

  ads::OnWatchingStartedRequest start;
  start.set_transactionid("t");
  start.set_adstypeid(3);
  EXPECT_EQ(start.SerializeAsString(), Hex("0A 01") + "t" + Hex("10 03"));

  // Shows the difference between an absent entry and an empty one: the first writes nothing, the
  // second 12 00, and a reader can tell them apart by the field's presence.
  EXPECT_EQ(ads::OnWatchingEndedResponse().SerializeAsString(), "");
  ads::OnWatchingEndedResponse ended;
  ended.mutable_profileentry();
  EXPECT_EQ(ended.SerializeAsString(), Hex("12 00"));
  ads::OnFyberWatchingConfirmedRequest fyber;
  fyber.set_pub0("p");
  EXPECT_EQ(fyber.SerializeAsString(), Hex("1A 01") + "p");
}

TEST(IapSchema, VerdictDefaults) {
  iap::VerifyPaymentResponse verdict;
  EXPECT_EQ(verdict.SerializeAsString(), "");
  // An answer without any bytes must read as not committed and not seen before, so an empty
  // verdict can't pass for a confirmed payment.
  ASSERT_TRUE(verdict.ParseFromString(""));
  EXPECT_FALSE(verdict.commited());
  EXPECT_FALSE(verdict.alreadyseen());
  iap::VerifyPaymentRequest request;
  request.set_currencyvalue(-1);
  // 38 is the tag of field 7. As with other negative varints, -1 takes the full ten bytes.
  EXPECT_EQ(request.SerializeAsString(), Hex("38 FF FF FF FF FF FF FF FF FF 01"));
}

TEST(InterclusterSchema, ListsShareOneLayout) {
  const auto* file = intercluster::DataCenterEntry::descriptor()->file();
  EXPECT_EQ(file->message_type_count(), 12);
  EXPECT_EQ(intercluster::DataCentersListRequest().SerializeAsString(), "");
  EXPECT_EQ(intercluster::ChangeDataCenterResponse().SerializeAsString(), "");

  intercluster::DataCentersListResponse list;
  auto* dc = list.add_datacenters();
  dc->set_id("eu");
  dc->set_gatewayaddress("wss://g");
  // Reads one response type from the bytes of another. This works only while both keep the same
  // field numbers and types, so the two messages have to be changed together.
  intercluster::DataCenterResponse same;
  ASSERT_TRUE(same.ParseFromString(list.SerializeAsString()));
  ASSERT_EQ(same.datacenters_size(), 1);
  EXPECT_EQ(same.datacenters(0).gatewayaddress(), "wss://g");

  intercluster::DataCenterRequest request;
  request.mutable_device()->set_deviceid("device-1");
  // The inner field takes 2 + 8 = 10 bytes, so the outer length is 0A and the inner one 08.
  EXPECT_EQ(request.SerializeAsString(), Hex("0A 0A 0A 08") + "device-1");
}

TEST(GdprSchema, EmptyRequestsAndTheSecondFieldOfTheReport) {
  gdpr::DeleteUserRequest del;
  del.set_withdelay(false);
  gdpr::TestDeleteUserRequest test;
  test.set_deletetime(0);
  EXPECT_EQ(del.SerializeAsString(), "");
  EXPECT_EQ(test.SerializeAsString(), "");
  EXPECT_EQ(gdpr::CancelUserDeletionRequest().SerializeAsString(), "");

  gdpr::SendUserInfoResponse report;
  report.set_reporturl("r");
  // The address of the report is field 2, hence the tag 12; field 1 is not defined in this
  // message.
  EXPECT_EQ(report.SerializeAsString(), Hex("12 01") + "r");
  gdpr::SendUserInfoResponse misplaced;
  // The same text under field 1 parses without error but does not reach reportUrl. It is kept as
  // an unknown field and written back unchanged, so a wrong field number shows only as an empty
  // value.
  ASSERT_TRUE(misplaced.ParseFromString(Hex("0A 01") + "r"));
  EXPECT_EQ(misplaced.reporturl(), "");
  EXPECT_EQ(misplaced.SerializeAsString(), Hex("0A 01") + "r");

  EXPECT_EQ(gdpr::SchedulerInfo::descriptor()->file()->name(), "gdpr/gdpr.interval.proto");
  EXPECT_EQ(gdpr::SchedulerInfo::descriptor()->file()->message_type_count(), 4);
  // The two schema files share a package but are separate descriptors, so their messages are
  // counted apart: 4 here and 8 there.
  EXPECT_EQ(gdpr::DeleteUserRequest::descriptor()->file()->message_type_count(), 8);
  EXPECT_EQ(gdpr::SchedulerInfo::descriptor()->file()->service(0)->name(), "GdprInternal");
}

TEST(GeoipSchema, FloatsAreFixedWidth) {
  EXPECT_EQ(geoip::GetGeoDataByIPRequest().SerializeAsString(), "");
  geoip::GetGeoDataByIPResponse where;
  where.set_latitude(1.0f);
  where.set_regioncode("BY");
  where.set_metrocode(1);
  // 3D is field 7 with the fixed 32-bit type, followed by 1.0f in little-endian order. The metro
  // code (field 9) comes before the region code (field 10), although it was set after it.
  EXPECT_EQ(where.SerializeAsString(), Hex("3D 00 00 80 3F 48 01 52 02") + "BY");
  geoip::GetGeoDataByIPResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(where.SerializeAsString()));
  // Exact comparison is fine, as the four bytes of a float travel unchanged.
  EXPECT_EQ(parsed.latitude(), 1.0f);
}

}  // namespace
