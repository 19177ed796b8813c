#pragma once
// The logger of the settings, "AppSettings": where the settings report what
// the platform's log would show (a server type without an address, testing
// switches that cannot apply).
#include "core/logging/ILog.h"

namespace CoreGame {

ILog& AppSettingsLog();

}  // namespace CoreGame
