#pragma once
// LogManager: where every class gets its logger.
//
// GetLogger uses the registered factory when there is one, else the default
// factory (a LogLibFactory made on first use). Both wrap the same back-end
// loggers, so a logger taken before registration behaves the same. Classes
// take their logger once and keep it. Registry is called once at start-up;
// registering a second, different factory fails with
// "Don't register log factory many times" and keeps the first; registering
// the same factory again changes nothing. Safe from any thread.
#include <memory>
#include <string_view>
#include <typeinfo>

#include "core/logging/ILogFactory.h"

namespace CoreGame {

class LogManager {
 public:
  LogManager() = delete;

  static ILogFactory& Default();
  static std::unique_ptr<ILog> GetLogger(std::string_view name);
  static std::unique_ptr<ILog> GetLogger(const std::type_info& type);
  template <class T>
  static std::unique_ptr<ILog> GetLogger() {
    return GetLogger(typeid(T));
  }

  static void Registry(std::shared_ptr<ILogFactory> factory);
};

}  // namespace CoreGame
