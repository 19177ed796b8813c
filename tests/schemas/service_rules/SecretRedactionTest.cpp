// Secrets never reach a log through a message's printable form.
#include <gtest/gtest.h>

#include "auth/auth.pb.h"
#include "iap/iap.pb.h"
#include "notifications/notifications.pb.h"
#include "tavrel/tavrel.pb.h"

#include "schemas/service_rules/SecretRedaction.h"
#include "schemas/support/MessageJson.h"

namespace {

using ServiceRules::RedactSecrets;

// Redaction edits the message in place and puts a fixed text over each filled secret, so a caller
// that still needs the real values has to redact a copy. Identifiers and amounts stay readable.
TEST(SecretRedaction, ReceiptsAndTokensAreMasked) {
  tavrel::MakeExternalPurchaseRequest purchase;
  purchase.set_lottypeid("gems_1");
  purchase.set_receipt("{\"Payload\":\"secret-receipt\"}");
  purchase.set_currencyvalue(990000);
  RedactSecrets(purchase);
  EXPECT_EQ(purchase.receipt(), "<redacted>");
  EXPECT_EQ(purchase.lottypeid(), "gems_1");
  EXPECT_EQ(purchase.currencyvalue(), 990000);

  auth::AuthRequest signIn;
  signIn.set_deviceid("device-1");
  signIn.mutable_device()->set_devicetoken("device-token-0123456789");
  signIn.mutable_email()->set_password("hunter22");
  auto* social = signIn.mutable_social();
  social->set_socialtype("google");
  social->set_socialtoken("id-token");
  // The signature sits two messages deep, in the Game Center record inside the social part, so
  // masking has to descend into submessages.
  social->mutable_gc()->set_signature("sig");
  social->mutable_gc()->set_playerid("p1");
  RedactSecrets(signIn);
  EXPECT_EQ(signIn.deviceid(), "device-1");
  EXPECT_EQ(signIn.device().devicetoken(), "<redacted>");
  EXPECT_EQ(signIn.email().password(), "<redacted>");
  EXPECT_EQ(signIn.social().socialtoken(), "<redacted>");
  EXPECT_EQ(signIn.social().socialtype(), "google");
  EXPECT_EQ(signIn.social().gc().signature(), "<redacted>");
  EXPECT_EQ(signIn.social().gc().playerid(), "p1");
  // An empty secret stays empty; absent messages stay absent.
  EXPECT_TRUE(signIn.social().socialtokensecret().empty());
  // Calling a mutable accessor would create the phone message, so the walk may only enter
  // submessages that are set.
  EXPECT_FALSE(signIn.has_phone());
  // Searching the whole JSON text also catches a secret that turns up outside its own field.
  const std::string json = SchemaSupport::ToJson(signIn);
  EXPECT_EQ(json.find("id-token"), std::string::npos) << json;
  EXPECT_EQ(json.find("hunter22"), std::string::npos) << json;
}

TEST(SecretRedaction, RepeatedAndUnknownFieldsAndOtherSchemas) {
  notifications::SetPushTokenRequest push;
  push.set_deviceid("device-1");
  push.set_pushtoken("fcm-token");
  iap::VerifyPaymentRequest verify;
  verify.set_receipt("r");
  verify.set_store("google");
  // Merging keeps the receipt and store set above, where parsing would clear them first. The tag
  // CA 3E decodes to 8010, which is field 1001 with wire type 2, followed by length 2 and "ab".
  // The literal is split because "a" and "b" are hex digits and would otherwise extend the \x02
  // escape.
  ASSERT_TRUE(
      verify.MergeFromString(std::string("\xCA\x3E\x02"
                                         "ab",
                                         5)));
  RedactSecrets(push);
  RedactSecrets(verify);
  EXPECT_EQ(push.pushtoken(), "<redacted>");
  EXPECT_EQ(push.deviceid(), "device-1");
  EXPECT_EQ(verify.receipt(), "<redacted>");
  EXPECT_EQ(verify.store(), "google");
  // The unknown field has no descriptor to consult, and redaction must leave it in the message.
  EXPECT_EQ(verify.GetReflection()->GetUnknownFields(verify).field_count(), 1);

  auth::AuthResponse answer;
  answer.set_userid("u");
  answer.set_sessiontoken("session-token-0123456789");
  RedactSecrets(answer);
  EXPECT_EQ(answer.sessiontoken(), "<redacted>");
  EXPECT_EQ(answer.userid(), "u");
}

}  // namespace
