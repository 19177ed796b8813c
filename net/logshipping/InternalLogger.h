#pragma once
// InternalLogger: the shipping pipeline's own debug lines, written to the
// console (standard error unless a sink is given) as
// "HH:mm:ss.ff - KelvraLog - " + the filled format. It never goes through
// the program's logging, so it cannot feed the shipper it reports on.
// Safe from any thread.
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>

#include "core/text/TextValue.h"

namespace KelvraLib {

class IInternalLogger {
 public:
  virtual ~IInternalLogger() = default;
  virtual void Log(std::string_view format, std::initializer_list<CoreGame::TextValue> args) = 0;
};

class InternalLogger final : public IInternalLogger {
 public:
  using Sink = std::function<void(const std::string& line)>;

  explicit InternalLogger(Sink sink = {});
  void Log(std::string_view format, std::initializer_list<CoreGame::TextValue> args) override;

 private:
  std::mutex mutex_;
  Sink sink_;
};

}  // namespace KelvraLib
