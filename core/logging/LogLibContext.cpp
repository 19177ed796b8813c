#include "core/logging/LogLibContext.h"

#include "core/logging/LogLibLogImpl.h"
#include "core/text/CompositeFormatter.h"

namespace CoreGame {

ILogContext& LogLibContext::WithField(std::string_view key, LogValue value) {
  try {
    fields.Set(key, std::move(value));
  } catch (...) {
  }
  return *this;
}

void LogLibContext::Write(LogLibLogger& log,
                          LogFieldMap& fields,
                          Level level,
                          const LogValue& message,
                          const std::exception* exception) noexcept {
  try {
    fields.Set(kMessageKey, message);
    log.Log(level, fields, exception);
  } catch (...) {
  }
}

void LogLibContext::WriteFormat(LogLibLogger& log,
                                LogFieldMap& fields,
                                Level level,
                                std::string_view format,
                                Args args) noexcept {
  try {
    fields.Set(kMessageKey, CompositeFormatter::Format(format, args));
    log.Log(level, fields, nullptr);
  } catch (...) {
  }
}

void LogLibLogImpl::Write(Level level,
                          const LogValue& message,
                          const std::exception* exception) noexcept {
  if (!log->IsEnabledFor(level))
    return;
  LogFieldMap fields;
  LogLibContext::Write(*log, fields, level, message, exception);
}

void LogLibLogImpl::WriteFormat(Level level, std::string_view format, Args args) noexcept {
  if (!log->IsEnabledFor(level))
    return;
  LogFieldMap fields;
  LogLibContext::WriteFormat(*log, fields, level, format, args);
}

}  // namespace CoreGame
