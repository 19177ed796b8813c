/*
 * Creates the settings logger on the first call and returns that same instance afterwards.
 */
#include "shell/settings/AppSettingsLog.h"

#include <memory>

#include "core/logging/LogManager.h"

namespace CoreGame {

ILog& AppSettingsLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("AppSettings");
  return *log;
}

}  // namespace CoreGame
