#pragma once
// LogLibFactory: the factory over our logging back end (LogLibRepository).
// Stateless. A type's logger is named after the type's full name with "."
// between namespaces ("CoreGame.WeakEventArgs0"), so it sits in the dotted
// hierarchy under its namespace.
#include "core/logging/ILogFactory.h"

namespace CoreGame {

class LogLibFactory : public ILogFactory {
 public:
  using ILogFactory::GetLogger;
  std::unique_ptr<ILog> GetLogger(const std::type_info& type) override;
  std::unique_ptr<ILog> GetLogger(std::string_view name) override;

  // The logger name used for a type.
  static std::string TypeLoggerName(const std::type_info& type);
};

}  // namespace CoreGame
