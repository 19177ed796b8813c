/*
 * Carries a level call from the facade to a back-end logger as a field map. Both the context and
 * the plain logger end in WriteFields, which puts the message into the map and logs it. The
 * context passes its own map, so fields stay for later calls, while the plain logger passes a map
 * that lives for one call.
 */
#include "core/logging/LogLibContext.h"

#include "core/logging/LogLibLogImpl.h"
#include "core/text/CompositeFormatter.h"

namespace CoreGame {

void ILog::WriteFormat(Level level, std::string_view format, Args args) noexcept {
  // Checked before formatting, so a disabled level costs no text building.
  if (!IsEnabledFor(level))
    return;
  // The function is noexcept, so an escaping formatting error would end the process.
  try {
    Write(level, CompositeFormatter::Format(format, args), nullptr);
  } catch (...) {
  }
}

ILogContext& LogLibContext::WithField(std::string_view key, LogValue value) {
  try {
    fields.Set(key, std::move(value));
  } catch (...) {
  }
  return *this;
}

void LogLibContext::WriteFields(LogLibLogger& log,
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

void LogLibContext::Write(Level level,
                          const LogValue& message,
                          const std::exception* exception) noexcept {
  WriteFields(*log, fields, level, message, exception);
}

void LogLibLogImpl::Write(Level level,
                          const LogValue& message,
                          const std::exception* exception) noexcept {
  if (!log->IsEnabledFor(level))
    return;
  LogFieldMap fields;
  LogLibContext::WriteFields(*log, fields, level, message, exception);
}

}  // namespace CoreGame
