#pragma once
// RuleContext: the frame one rule run works in, as a value. HandlersUtils::
// Prepare makes one per request; RuleScope installs it for the rules while
// that request runs, and the rules read it through HandlersUtils (clock,
// flags, Rnd).
// - the rule clock: UtcTimeMs is the request's creation time, UtcTime its
//   whole seconds (signed division toward zero, then the low 32 bits). No
//   rule reads the device clock.
// - NeedRefreshGameState: false when made; rules that change what the
//   server role recomputes set it.
// - SendAnalyticsEvents: spend and earn analytics are sent only while it is
//   set (the prediction sets it, the fake server clears it).
// - Random: the context's own stream, seeded once when it is made, or the
//   source a test installed with SetRandomOverride. Two contexts never share
//   a stream, so runs do not see each other's draws.
//
// RuleScope: installs a context for its lifetime; scopes nest and the
// previous context comes back at the end. Outside every scope there is no
// context: Current() raises InvalidOperationException, so nothing reads a
// rule frame outside a request. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Random.h"

namespace CoreGameImpl::Requests::Handlers {

class RuleContext {
 public:
  RuleContext(int64_t utcTimeMs, bool sendAnalyticsEvents, uint64_t randomSeed);

  uint32_t UtcTime() const { return utcTime_; }
  int64_t UtcTimeMs() const { return utcTimeMs_; }
  bool SendAnalyticsEvents() const { return sendAnalyticsEvents_; }
  bool NeedRefreshGameState() const { return needRefreshGameState_; }
  void MarkNeedRefreshGameState() { needRefreshGameState_ = true; }

  Engine::IRandom& Random() { return randomOverride_ ? *randomOverride_ : stream_; }
  // For tests that script the draws. Non-owning; nullptr goes back to the
  // context's own stream.
  void SetRandomOverride(Engine::IRandom* source) { randomOverride_ = source; }
  Engine::IRandom* RandomOverride() const { return randomOverride_; }

  // The narrative stages whose forced completion is running, innermost
  // last: a stage met again on it closes a cycle in the config.
  std::vector<std::string>& ForcedStageChain() { return forcedStageChain_; }

 private:
  int64_t utcTimeMs_;
  uint32_t utcTime_;
  bool sendAnalyticsEvents_;
  bool needRefreshGameState_ = false;
  Engine::MtRandom stream_;
  Engine::IRandom* randomOverride_ = nullptr;
  std::vector<std::string> forcedStageChain_;
};

class RuleScope {
 public:
  // Non-owning: `context` outlives the scope.
  explicit RuleScope(RuleContext& context);
  ~RuleScope();
  RuleScope(const RuleScope&) = delete;
  RuleScope& operator=(const RuleScope&) = delete;

  static RuleContext& Current();
  static bool IsActive();

 private:
  RuleContext* previous_;
};

}  // namespace CoreGameImpl::Requests::Handlers
