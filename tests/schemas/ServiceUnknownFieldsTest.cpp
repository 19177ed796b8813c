// Every message of the service schemas carries fields it does not declare
// through our message helpers, and writes them back after its own.
#include <functional>
#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "ads/ads.pb.h"
#include "auth/auth.pb.h"
#include "events/base_events.pb.h"
#include "friends/friends.pb.h"
#include "gdpr/gdpr.interval.pb.h"
#include "gdpr/gdpr.pb.h"
#include "geoip/geoip.pb.h"
#include "groups/groups.pb.h"
#include "iap/iap.pb.h"
#include "intercluster/intercluster.pb.h"
#include "internationalization/internationalization.pb.h"
#include "invites/invites.pb.h"
#include "invoices/invoices.pb.h"
#include "logs/logs.pb.h"
#include "notifications/notifications.pb.h"
#include "profiles/profiles.pb.h"
#include "ratings/ratings.pb.h"
#include "referrals/referrals.pb.h"
#include "relations/relations.pb.h"
#include "topics/topics.pb.h"

#include "tests/schemas/UnknownFieldChecks.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FileDescriptor;

// Walks depth first, a message before its nested types. Map entries are skipped because protobuf
// generates them for map fields; they are not messages that anyone declares or sends on their own.
void ForEachMessage(const Descriptor* d, const std::function<void(const Descriptor*)>& visit) {
  if (d->options().map_entry())
    return;
  visit(d);
  for (int i = 0; i < d->nested_type_count(); ++i)
    ForEachMessage(d->nested_type(i), visit);
}

TEST(ServiceUnknownFields, TravelThroughOurMessageHelpersInEveryMessage) {
  // Any one message is enough to reach its FileDescriptor, and the walk then covers the whole
  // file. A new schema file is not picked up until a message of it is listed here.
  const FileDescriptor* files[] = {
      events::Event::descriptor()->file(),
      notifications::Notification::descriptor()->file(),
      invoices::Invoice::descriptor()->file(),
      logs::FinLogEntry::descriptor()->file(),
      internationalization::GetMetadataRequest::descriptor()->file(),
      profiles::GetProfileRequest::descriptor()->file(),
      auth::AuthRequest::descriptor()->file(),
      ads::ProfileEntry::descriptor()->file(),
      iap::VerifyPaymentRequest::descriptor()->file(),
      intercluster::DataCenterEntry::descriptor()->file(),
      gdpr::DeleteUserRequest::descriptor()->file(),
      gdpr::SchedulerInfo::descriptor()->file(),
      geoip::GetGeoDataByIPRequest::descriptor()->file(),
      groups::Group::descriptor()->file(),
      ratings::GetRecordsRequest::descriptor()->file(),
      topics::TopicMessage::descriptor()->file(),
      friends::Friend::descriptor()->file(),
      relations::ApplyOfferRequest::descriptor()->file(),
      invites::ProfileEntry::descriptor()->file(),
      referrals::Campaign::descriptor()->file(),
  };
  int checked = 0;
  for (const FileDescriptor* file : files) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      ForEachMessage(file->message_type(i), [&](const Descriptor* d) {
        // The generated factory owns the prototype, so nothing is freed here. It returns null for
        // a descriptor that does not come from the generated pool.
        const auto* prototype =
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(d);
        // ASSERT returns from the lambda only: the walk goes on with the next message, and the
        // failed one is not counted.
        ASSERT_NE(prototype, nullptr) << d->full_name();
        SchemaTest::ExpectUnknownFieldsTravel(*prototype);
        ++checked;
      });
    }
  }
  // Guards against a walk that finds too little, since loops that visit nothing would otherwise
  // pass.
  EXPECT_GT(checked, 150);
}

TEST(ServiceUnknownFields, ComeAfterTheDeclaredOnes) {
  events::PDataDiff::ProfileDiff diff;
  // C0 3E is the varint 8000, that is field 1000 with wire type 0, and its value is 5. Then 10 03
  // sets field 2, version, to 3. The undeclared field comes first on purpose, so that the write
  // below has to reorder.
  ASSERT_TRUE(diff.ParseFromString(std::string("\xC0\x3E\x05\x10\x03", 5)));
  EXPECT_EQ(diff.version(), 3u);
  EXPECT_EQ(diff.SerializeAsString(), std::string("\x10\x03\xC0\x3E\x05", 5));
}

}  // namespace
