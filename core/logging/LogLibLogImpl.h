#pragma once
// LogLibLogImpl: the facade logger over one back-end logger (`log`).
// Every level call behaves as the same call on a fresh context, so a plain
// call logs a field map with the single entry "msg". A call at a level that
// is not enabled does no work.
#include "core/logging/LogLibContext.h"

namespace CoreGame {

class LogLibLogImpl final : public ILog {
 public:
  explicit LogLibLogImpl(LogLibLogger& logger) : log(&logger) {}

  const std::string& Name() const { return log->Name(); }

  bool IsEnabledFor(Level level) const override { return log->IsEnabledFor(level); }
  void Write(Level level,
             const LogValue& message,
             const std::exception* exception) noexcept override;
  std::shared_ptr<ILogContext> GetContext() override {
    return std::make_shared<LogLibContext>(*log);
  }

 private:
  LogLibLogger* log;
};

}  // namespace CoreGame
