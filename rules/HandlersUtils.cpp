/*
 * Builds the context a request's rules run with, and gives those rules static access to the
 * current one. Prepare makes a RuleContext from the time, the analytics flag and a derived random
 * seed; the time, flag and random accessors then go through RuleScope::Current(), so they depend
 * on a scope being current. The profile attribute calls use only their arguments.
 */
#include "rules/HandlersUtils.h"

#include "pdata/pdata_shared.pb.h"

#include "engine/platform/Random.h"
#include "rules/RuleContext.h"
#include "rules/profile/SharedProfile.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// SplitMix64's finaliser: every input bit reaches every output bit, so
// neighbouring uids and neighbouring milliseconds give unrelated seeds.
constexpr uint64_t Mix(uint64_t x) {
  // Without this addition zero would stay zero, as the shifts, xors and multiplications below all
  // keep it. Unsigned overflow wraps by definition.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

RuleContext HandlersUtils::Prepare(int64_t utcTimeMs,
                                   bool sendAnalyticsEvents,
                                   uint32_t requestUid) {
  return RuleContext(utcTimeMs, sendAnalyticsEvents, RequestRandomSeed(requestUid, utcTimeMs));
}

// With the uid fixed at 0 the seed depends on the time alone, so two contexts prepared for the
// same millisecond share it.
RuleContext HandlersUtils::Prepare(int64_t utcTimeMs, bool sendAnalyticsEvents) {
  return Prepare(utcTimeMs, sendAnalyticsEvents, 0);
}

// The same uid and time always give the same seed. The time is mixed before the uid goes in
// because a plain xor would collide: time 4 with uid 1 and time 5 with uid 0 both give 5.
uint64_t HandlersUtils::RequestRandomSeed(uint32_t requestUid, int64_t createdTimeMs) {
  return Mix(Mix(static_cast<uint64_t>(createdTimeMs)) ^ requestUid);
}

void HandlersUtils::MarkNeedChangeStateFlagDirty() {
  RuleScope::Current().MarkNeedRefreshGameState();
}

uint32_t HandlersUtils::CurrentUtcTime() {
  return RuleScope::Current().UtcTime();
}

int64_t HandlersUtils::CurrentUtcTimeMs() {
  return RuleScope::Current().UtcTimeMs();
}

bool HandlersUtils::IsNeedRefreshGameState() {
  return RuleScope::Current().NeedRefreshGameState();
}

bool HandlersUtils::IsNeedSendAnalyticsEvents() {
  return RuleScope::Current().SendAnalyticsEvents();
}

Engine::IRandom& HandlersUtils::Rnd() {
  return RuleScope::Current().Random();
}

void HandlersUtils::SetRndOverride(Engine::IRandom* source) {
  RuleScope::Current().SetRandomOverride(source);
}

void HandlersUtils::SetProfileAttrs(bool reset,
                                    pdata::PDataShared& pdata,
                                    std::span<const pdata::ProfileAttr> attributes) {
  PDataRules::SetProfileAttrs(pdata, attributes, reset);
}

bool HandlersUtils::IsProfileAttrsSet(const pdata::PDataShared& pdata,
                                      std::span<const pdata::ProfileAttr> attributes) {
  return PDataRules::HasProfileAttrs(pdata, attributes);
}

}  // namespace CoreGameImpl::Requests::Handlers
