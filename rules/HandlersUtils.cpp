#include "rules/HandlersUtils.h"

#include "pdata/pdata_shared.pb.h"

#include "engine/platform/Random.h"
#include "rules/profile/SharedProfile.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// SplitMix64's finaliser: every input bit reaches every output bit, so
// neighbouring uids and neighbouring milliseconds give unrelated seeds.
constexpr uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

Engine::MtRandom& RequestStream() {
  static Engine::MtRandom stream(HandlersUtils::RequestRandomSeed(0, 0));
  return stream;
}

}  // namespace

void HandlersUtils::Prepare(int64_t utcTimeMs, bool sendAnalyticsEvents, uint32_t requestUid) {
  // Signed division truncates toward zero; the low 32 bits are the clock.
  currentUtcTime_ = static_cast<uint32_t>(static_cast<uint64_t>(utcTimeMs / 1000));
  currentUtcTimeMs_ = utcTimeMs;
  isNeedRefreshGameState_ = false;
  isNeedSendAnalyticsEvents_ = sendAnalyticsEvents;
  RequestStream().Seed(RequestRandomSeed(requestUid, utcTimeMs));
}

uint64_t HandlersUtils::RequestRandomSeed(uint32_t requestUid, int64_t createdTimeMs) {
  return Mix(Mix(static_cast<uint64_t>(createdTimeMs)) ^ requestUid);
}

Engine::IRandom& HandlersUtils::Rnd() {
  if (rndOverride_)
    return *rndOverride_;
  return RequestStream();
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
