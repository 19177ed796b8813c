#pragma once
#include <cstdint>

namespace KelvraLib {

// Which queued calls a failed call aborts: those of its own group.
struct ServiceGroup {
  static constexpr int32_t Default = 0;
  static constexpr int32_t Profile = 1;
  static constexpr int32_t Social = 2;
  static constexpr int32_t Location = 3;
  static constexpr int32_t Arena = 4;
  static constexpr int32_t Groups = 5;
  static constexpr int32_t Config = 6;
  static constexpr int32_t Logs = 7;
};

enum class ServiceType {
  None = 0,
  Invites = 1,
  Friends = 2,
  Notifications = 3,
  Topics = 4,
};

}  // namespace KelvraLib
