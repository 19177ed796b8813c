#pragma once
// FixedIdentity: an identity source that a test installs to fix the ids it
// checks. It gives `value` for every draw (so a UUID from it is known in
// advance) and restores the system's source when it goes.
//
//   TestSupport::FixedIdentity ids{999999999};
#include <cstdint>

#include "engine/platform/Identity.h"

namespace TestSupport {

class FixedIdentity final : public Engine::IIdentitySource {
 public:
  explicit FixedIdentity(uint64_t value) : value_(value) { Engine::Identity::SetSource(this); }
  ~FixedIdentity() override { Engine::Identity::SetSource(nullptr); }
  FixedIdentity(const FixedIdentity&) = delete;
  FixedIdentity& operator=(const FixedIdentity&) = delete;

  uint64_t NextU64() override { return value_; }

 private:
  uint64_t value_;
};

}  // namespace TestSupport
