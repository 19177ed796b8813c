/*
 * Checks the mapping from analytics event names to numbered operations, and from operations to
 * event type strings.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "schemas/value_rules/LogOpEvents.h"

namespace {

using ValueRules::LogOpEventType;
using ValueRules::LogOpForAnalyticsEvent;

TEST(LogOpEvents, SixEventsHaveAnOperation) {
  const std::vector<std::tuple<const char*, int, const char*>> cases = {
      {"track_fps", 48, "fps"},
      {"offer_show", 49, "offershow"},
      {"offer_accept", 50, "offeraccept"},
      {"offer_close", 51, "offerclose"},
      {"local_notifications_on", 52, "localnotificationson"},
      {"local_notifications_off", 53, "localnotificationsoff"},
  };
  for (const auto& [event, number, type] : cases) {
    const auto op = LogOpForAnalyticsEvent(event);
    ASSERT_TRUE(op.has_value()) << event;
    EXPECT_EQ(static_cast<int>(*op), number);
    EXPECT_EQ(LogOpEventType(*op), type);
  }
  // These are near misses: an event type instead of an event name, different case, and a trailing
  // space. The match must be exact, without trimming or case folding.
  for (const char* other : {"", "fps", "Offer_Show", "open_chest", "offer_close "}) {
    EXPECT_FALSE(LogOpForAnalyticsEvent(other).has_value()) << other;
  }
}

TEST(LogOpEvents, RenamedValueKeepsNumberAndEventType) {
  EXPECT_EQ(static_cast<int>(config_common::LogOpInvites), 35);
  EXPECT_EQ(LogOpEventType(config_common::LogOpInvites), "invites");
  EXPECT_EQ(LogOpEventType(config_common::Roulettes), "roulettes");
  // A number without an event type gives an empty string instead of an error.
  EXPECT_EQ(LogOpEventType(static_cast<config_common::LogOp>(99)), "");
}

}  // namespace
