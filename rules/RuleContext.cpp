#include "rules/RuleContext.h"

#include "core/Exceptions.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// The context of the innermost live scope; set only while a scope lives.
RuleContext* installed = nullptr;

}  // namespace

RuleContext::RuleContext(int64_t utcTimeMs, bool sendAnalyticsEvents, uint64_t randomSeed)
    // Signed division truncates toward zero; the low 32 bits are the clock.
    : utcTimeMs_(utcTimeMs),
      utcTime_(static_cast<uint32_t>(static_cast<uint64_t>(utcTimeMs / 1000))),
      sendAnalyticsEvents_(sendAnalyticsEvents),
      stream_(randomSeed) {}

RuleScope::RuleScope(RuleContext& context) : previous_(installed) {
  installed = &context;
}

RuleScope::~RuleScope() {
  installed = previous_;
}

RuleContext& RuleScope::Current() {
  if (installed == nullptr) {
    throw CoreGame::InvalidOperationException(
        "A game rule read its context outside a request: no rule scope is installed.");
  }
  return *installed;
}

bool RuleScope::IsActive() {
  return installed != nullptr;
}

}  // namespace CoreGameImpl::Requests::Handlers
