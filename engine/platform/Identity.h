#pragma once
// Identity: where ids, nonces and identities come from (device ids, request
// ids, the process session id).
//
// They are drawn from the system's entropy (getrandom), never from
// Engine::Random. The game's stream is seeded so that a run repeats; an id
// drawn from it would repeat too, and two installs (or two runs with one
// seed) would send one device id and one series of request ids to the back
// end. An identity is no game draw, so it stays outside the rule that game
// code draws only from Engine::Random, and outside its seed.
// It is injectable all the same, so a test can fix the ids it checks:
// SetSource is non-owning (the caller keeps the source alive while it is
// installed); nullptr restores the system's. Main thread only, like Random.
// - NextU64: 64 bits of the source.
// - Below(bound): uniform in [0, bound) (unbiased); 0 for bound 0.
// - NewUuid: a version-4 UUID in its 36-character lower-case form,
//   "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (y one of 8, 9, a, b).
#include <cstdint>
#include <string>

namespace Engine {

class IIdentitySource {
 public:
  virtual ~IIdentitySource() = default;
  virtual uint64_t NextU64() = 0;
};

// The system's entropy: getrandom(2), std::random_device where that fails.
class SystemIdentitySource final : public IIdentitySource {
 public:
  uint64_t NextU64() override;
};

class Identity {
 public:
  static IIdentitySource& Source();
  static void SetSource(IIdentitySource* source);

  static uint64_t NextU64() { return Source().NextU64(); }
  static uint64_t Below(uint64_t bound);
  static std::string NewUuid();

 private:
  static IIdentitySource* current_;
};

}  // namespace Engine
