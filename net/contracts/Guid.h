#pragma once
// NewGuid: a random (version 4) GUID in its 36-character hyphenated
// lower-case text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". Drawn from
// the engine's random source, so tests that install a seeded source get
// the same ids every run. Main thread only.
#include <string>

namespace KelvraLib {

std::string NewGuid();

}  // namespace KelvraLib
