/*
 * Takes each new id from the engine's identity source.
 */
#include "net/contracts/Guid.h"

#include "engine/platform/Identity.h"

namespace KelvraLib {

std::string NewGuid() {
  return Engine::Identity::NewUuid();
}

}  // namespace KelvraLib
