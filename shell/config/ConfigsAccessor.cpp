/*
 * Holds the one logger that the accessor template shares across its instantiations, created on the
 * first call.
 */
#include "shell/config/ConfigsAccessor.h"

#include "client_configs_crc/configs_crc.pb.h"

#include "core/logging/LogManager.h"

namespace CoreGameImpl {

CoreGame::ILog& ConfigAccessorLog() {
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("ConfigAccessor");
  return *log;
}

}  // namespace CoreGameImpl
