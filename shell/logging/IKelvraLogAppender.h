#pragma once
// IKelvraLogAppender: what the log set-up needs of the shipping appender
// (the network library's KelvraLogAppender): the appender to attach to the
// root logger, its persistent values, its per-frame step, and the flush of
// its shipper's queue when the application ends. The app wires the network
// library's appender in through KelvraLogManager::SetKelvraLogAppenderFactory.
#include <memory>
#include <string_view>

#include "core/logging/ILogAppender.h"

namespace CoreGame {

class IKelvraLogAppender {
 public:
  virtual ~IKelvraLogAppender() = default;
  virtual std::shared_ptr<ILogAppender> Appender() = 0;
  virtual void SetPersistentValue(std::string_view key, std::string_view value) = 0;
  virtual void Update() = 0;
  // Writes the shipper's queue to its file.
  virtual void FlushShipper() = 0;
};

}  // namespace CoreGame
