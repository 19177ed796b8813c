#pragma once
// IKelvraLogManager: the log set-up's two entry points the network library
// calls (the shell's KelvraLogManager). SetOptions hands the shipping
// options to the shipping appender when shipping is enabled and starts
// shipping; SetPersistentValue sets a value copied into every shipped
// record (nothing when shipping is disabled).
#include <string_view>

namespace KelvraLib {

struct BulkSenderOptions;

class IKelvraLogManager {
 public:
  virtual ~IKelvraLogManager() = default;
  virtual void SetOptions(const BulkSenderOptions& options) = 0;
  virtual void SetPersistentValue(std::string_view key, std::string_view value) = 0;
};

}  // namespace KelvraLib
