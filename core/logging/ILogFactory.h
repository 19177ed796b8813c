#pragma once
// ILogFactory: hands out facade loggers by name or by type. Two calls with
// the same name give two wrappers over the same back-end logger.
#include <memory>
#include <string_view>
#include <typeinfo>

#include "core/logging/ILog.h"

namespace CoreGame {

class ILogFactory {
 public:
  virtual ~ILogFactory() = default;
  virtual std::unique_ptr<ILog> GetLogger(const std::type_info& type) = 0;
  virtual std::unique_ptr<ILog> GetLogger(std::string_view name) = 0;
  template <class T>
  std::unique_ptr<ILog> GetLogger() {
    return GetLogger(typeid(T));
  }
};

}  // namespace CoreGame
