#pragma once
// LogLibContext: the field-gathering context over a back-end logger.
//
// Holds `log` (the back-end logger) and `fields` (insertion-ordered, empty
// when made). A level call sets "msg" to its text (a format call to the
// filled text) and hands the map itself, not a copy, to the back end.
// GetContext returns this same context. Always made with std::make_shared.
#include <memory>

#include "core/logging/ILogContext.h"
#include "core/logging/LogLibLogger.h"

namespace CoreGame {

class LogLibContext final : public ILogContext, public std::enable_shared_from_this<LogLibContext> {
 public:
  static constexpr std::string_view kMessageKey = "msg";

  explicit LogLibContext(LogLibLogger& logger) : log(&logger) {}

  ILogContext& WithField(std::string_view key, LogValue value) override;
  const LogFieldMap& Fields() const { return fields; }

  bool IsEnabledFor(Level level) const override { return log->IsEnabledFor(level); }
  void Write(Level level,
             const LogValue& message,
             const std::exception* exception) noexcept override;
  std::shared_ptr<ILogContext> GetContext() override { return shared_from_this(); }

  // One level call on a field map: sets "msg", then logs the map. Never throws.
  static void WriteFields(LogLibLogger& log,
                          LogFieldMap& fields,
                          Level level,
                          const LogValue& message,
                          const std::exception* exception) noexcept;

 private:
  LogLibLogger* log;
  LogFieldMap fields;
};

}  // namespace CoreGame
