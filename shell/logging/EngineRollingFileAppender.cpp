/*
 * Rolling log files take their path from EngineLogFilePath, so both file appenders agree on
 * placement.
 */
#include "shell/logging/EngineRollingFileAppender.h"

#include "shell/logging/EngineFileAppender.h"

namespace CoreGame {

std::filesystem::path EngineRollingFileAppender::ResolvePath(const std::string& file) const {
  return EngineLogFilePath(file);
}

}  // namespace CoreGame
