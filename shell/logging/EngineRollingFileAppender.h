#pragma once
// EngineRollingFileAppender: the rolling file appender, its file placed as
// EngineFileAppender places it.
#include "core/logging/RollingFileAppender.h"

namespace CoreGame {

class EngineRollingFileAppender : public RollingFileAppender {
 protected:
  std::filesystem::path ResolvePath(const std::string& file) const override;
};

}  // namespace CoreGame
