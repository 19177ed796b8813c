/*
 * Reads the device clock, shifts it by one shared offset to give server time, and converts between
 * milliseconds, seconds and time points. UpdateServerTime sets the offset and the Server methods
 * add it to a fresh clock reading, so a change of the device clock shifts server time too until
 * the next update.
 */
#include "core/timing/TimeData.h"

#include "engine/platform/Clock.h"

namespace CoreGame {

int64_t TimeData::diffTimeMs = 0;

void TimeData::UpdateServerTime(int64_t unixServerTimeMs) {
  // A server time of 5000 taken at device time 4200 stores 800, replacing the earlier offset.
  diffTimeMs = unixServerTimeMs - UnixTimeNowMs();
}

int64_t TimeData::ServerUnixTimeNowMs() {
  return UnixTimeNowMs() + diffTimeMs;
}
double TimeData::ServerUnixTimeNowDouble() {
  return static_cast<double>(WholeSeconds(ServerUnixTimeNowMs()));
}
uint32_t TimeData::ServerUnixTimeNow() {
  return ClampSeconds(WholeSeconds(ServerUnixTimeNowMs()));
}
TimePoint TimeData::ServerDateTimeNow() {
  return FromUnixTimeMs(ServerUnixTimeNowMs());
}

int64_t TimeData::UnixTimeNowMs() {
  return Engine::Time::UtcNowMs();
}
double TimeData::UnixTimeNowDouble() {
  return static_cast<double>(WholeSeconds(UnixTimeNowMs()));
}
uint32_t TimeData::UnixTimeNow() {
  return ClampSeconds(WholeSeconds(UnixTimeNowMs()));
}
TimePoint TimeData::DateTimeNow() {
  return FromUnixTimeMs(UnixTimeNowMs());
}

uint32_t TimeData::ToUnixTime(TimePoint dt) {
  return ClampSeconds(WholeSeconds(ToUnixTimeMs(dt)));
}
TimePoint TimeData::FromUnixTime(uint32_t unixTime) {
  return TimePoint{std::chrono::seconds{unixTime}};
}
int64_t TimeData::ToUnixTimeMs(TimePoint dt) {
  // The count is in milliseconds because TimePoint is built on Duration.
  return dt.time_since_epoch().count();
}
TimePoint TimeData::FromUnixTimeMs(int64_t unixTimeMs) {
  return TimePoint{Duration{unixTimeMs}};
}

uint32_t TimeData::ClampSeconds(int64_t seconds) {
  if (seconds < 0)
    return 0;
  if (seconds > int64_t{UINT32_MAX})
    return UINT32_MAX;
  return static_cast<uint32_t>(seconds);
}

}  // namespace CoreGame
