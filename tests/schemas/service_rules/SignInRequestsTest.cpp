// Sign-in, sign-up and link requests as the client sends them.
#include <gtest/gtest.h>

#include "schemas/service_rules/SignInRequests.h"
#include "tests/schemas/WireHex.h"

namespace {

using namespace ServiceRules;
using ServiceSchemaTest::Hex;

const DeviceDescription kDevice{{"device_model", "Pixel 7"},
                                {"dpi", "420"},
                                {"processor_count", "8"}};

TEST(SignInRequests, ByDeviceOrBySocialNeverBoth) {
  // A null social pointer selects sign-in by device. With credentials given, as below, the same
  // device token is passed but left out of the request.
  const auto byDevice = BuildAuthRequest("device-01", kDevice, "device-token-0123456789", nullptr);
  EXPECT_TRUE(byDevice.has_device());
  EXPECT_FALSE(byDevice.has_social());
  EXPECT_EQ(byDevice.device().devicetoken(), "device-token-0123456789");
  EXPECT_EQ(byDevice.deviceinfo().deviceinfo().size(), 3u);
  EXPECT_EQ(byDevice.deviceinfo().deviceinfo().at("dpi"), "420");

  // The expected bytes follow from these values: "id-token" is 8 bytes long in field 1 and
  // "google" is 6 bytes long in field 2.
  const SocialCredentials google{"google", "id-token", std::nullopt};
  const auto bySocial = BuildAuthRequest("device-01", kDevice, "device-token-0123456789", &google);
  EXPECT_FALSE(bySocial.has_device());
  ASSERT_TRUE(bySocial.has_social());
  // Neither the secret (field 3) nor a Game Center record (field 4).
  EXPECT_EQ(bySocial.social().SerializeAsString(),
            Hex("0A 08") + "id-token" + Hex("12 06") + "google");
  EXPECT_FALSE(bySocial.has_email());
  EXPECT_FALSE(bySocial.has_phone());

  // Once the optional record is filled, sign-in does send it along.
  SocialCredentials withRecord = google;
  withRecord.gameCenter.emplace().set_playerid("p");
  EXPECT_EQ(BuildAuthRequest("d", {}, "", &withRecord).social().gc().playerid(), "p");
}

TEST(SignInRequests, EmptyDescriptionIsStillSent) {
  const auto request = BuildAuthRequest("d", {}, "t", nullptr);
  // "12 00" is field 2 with length zero: a device info that is present but empty, as the service's
  // existence rule requires. "1A 03" then wraps the three bytes of the device token message.
  EXPECT_EQ(request.SerializeAsString(), Hex("0A 01") + "d" + Hex("12 00 1A 03 0A 01") + "t");
}

TEST(SignInRequests, RegisterCarriesAdvertisingIdAndSocialOnlyWhenGiven) {
  // With an empty advertising id and no credentials the bytes end after the region, so neither
  // field is sent, not even as an empty message.
  const auto bare = BuildRegisterRequest("d", {}, "US", "", nullptr);
  EXPECT_EQ(bare.SerializeAsString(), Hex("0A 01") + "d" + Hex("12 00 1A 02") + "US");

  // The Game Center record is filled here, yet registration must drop it, unlike sign-in.
  const SocialCredentials google{"google", "id-token", auth::GameCenter()};
  const auto full = BuildRegisterRequest("d", kDevice, "DE", "ad-id-1", &google);
  EXPECT_EQ(full.idfa().id(), "ad-id-1");
  ASSERT_TRUE(full.has_social());
  EXPECT_FALSE(full.social().has_gc());
  EXPECT_EQ(full.social().socialtokensecret(), "");
  EXPECT_FALSE(full.has_email());
  EXPECT_FALSE(full.has_phone());
}

TEST(SignInRequests, LinkCarriesTypeAndTokenOnly) {
  // Linking also ignores the filled record: the exact bytes leave room only for token and type.
  const auto link = BuildLinkSocialRequest({"google", "tok", auth::GameCenter()});
  EXPECT_EQ(link.SerializeAsString(), Hex("0A 03") + "tok" + Hex("12 06") + "google");
}

}  // namespace
