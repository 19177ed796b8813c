/*
 * Creates the logger on first use and returns that same one ever after.
 */
#include "gateway/Console.h"

#include <memory>

#include "core/logging/LogManager.h"

namespace NetProto {

CoreGame::ILog& Console() {
  static const std::unique_ptr<CoreGame::ILog> log = CoreGame::LogManager::GetLogger("Console");
  return *log;
}

}  // namespace NetProto
