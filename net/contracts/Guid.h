#pragma once
// NewGuid: a random (version 4) GUID in its 36-character hyphenated
// lower-case text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". Drawn from
// Engine::Identity (the system's entropy, not the game's seed), so two
// clients never send one request id; a test fixes ids by installing its own
// identity source. Main thread only.
#include <string>

namespace KelvraLib {

std::string NewGuid();

}  // namespace KelvraLib
