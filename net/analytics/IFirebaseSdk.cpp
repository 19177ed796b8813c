/*
 * Maps each dependency status to the text of its enumerator; the returned views point at string
 * literals, so a caller may keep them.
 */
#include "net/analytics/IFirebaseSdk.h"

namespace KelvraLib::Sdk {

std::string_view DependencyStatusName(eDependencyStatus status) {
  switch (status) {
    case eDependencyStatus::Available:
      return "Available";
    case eDependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case eDependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case eDependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case eDependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case eDependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case eDependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case eDependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; it reads as
  // the unspecific status.
  return "UnavailableOther";
}

}  // namespace KelvraLib::Sdk
