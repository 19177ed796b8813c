#include <gtest/gtest.h>

#include "core/logging/LogEvent.h"

namespace CoreGame {
namespace {

TEST(LogTime, IsoFormWithSevenFractionDigitsAndTheOffset) {
  // 2020-05-01T09:30:45.1234567Z, shown at UTC+3.
  const std::int64_t ticks = 1588325445LL * 10000000 + 1234567;
  const LogTime time = LogTime::FromUtcTicks(ticks, 180);
  EXPECT_EQ(time.utcMilliseconds, 1588325445123);
  EXPECT_EQ(time.subMillisecondTicks, 4567);
  EXPECT_EQ(time.UtcTicks(), ticks);
  EXPECT_EQ(FormatIso8601Local(time), "2020-05-01T12:30:45.1234567+03:00");
  EXPECT_EQ(FormatLocalMilliseconds(time), "2020-05-01 12:30:45.123+03:00");
  // West of UTC the local day can be the day before.
  EXPECT_EQ(FormatIso8601Local(LogTime::FromUtcTicks(1588291200LL * 10000000 + 5, -300)),
            "2020-04-30T19:00:00.0000005-05:00");
  // Before 1970 the ticks stay below the second they belong to.
  EXPECT_EQ(FormatIso8601Local(LogTime::FromUtcTicks(-1, 0)), "1969-12-31T23:59:59.9999999+00:00");
}

}  // namespace
}  // namespace CoreGame
