#pragma once
// ILog: a named logger of the logging facade.
//
// Each level has three calls: a message (any small value, nearly always
// text), a message with an error attached, and a composite format with
// numbered placeholders ("{0}", "{1}") and its arguments. All of them are
// thin forms of three operations an implementation provides:
//   IsEnabledFor(level), Write(level, message, error or null), GetContext().
// A format call does no formatting when its level is off. A log call never
// raises an error to its caller. Loggers may be used from any thread.
//
//   log->Warn("Try invoke not alive WeakDelegate.");
//   log->Error("Was exception in callback.", e);
//   log->ErrorFormat("Loaded {0} of {1}", {3, 5});
//   log->GetContext()->WithField("code", code).Error(text);
#include <exception>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "core/logging/Level.h"
#include "core/logging/LogFieldMap.h"

namespace CoreGame {

class ILogContext;

class ILog {
 public:
  using Args = std::span<const LogValue>;

  virtual ~ILog() = default;

  virtual bool IsEnabledFor(Level level) const = 0;
  // One event at `level` whose text is `message`; never throws.
  virtual void Write(Level level,
                     const LogValue& message,
                     const std::exception* exception) noexcept = 0;
  // A context for one message: fields added to it go with its next call.
  virtual std::shared_ptr<ILogContext> GetContext() = 0;

  // The format call of any level: the filled format as the message.
  void WriteFormat(Level level, std::string_view format, Args args) noexcept;

  void Debug(const LogValue& message) { Write(Level::DEBUG, message, nullptr); }
  void Debug(const LogValue& message, const std::exception& e) { Write(Level::DEBUG, message, &e); }
  void DebugFormat(std::string_view format, Args args) { WriteFormat(Level::DEBUG, format, args); }
  void DebugFormat(std::string_view format, std::initializer_list<LogValue> args) {
    WriteFormat(Level::DEBUG, format, Span(args));
  }
  void Info(const LogValue& message) { Write(Level::INFO, message, nullptr); }
  void Info(const LogValue& message, const std::exception& e) { Write(Level::INFO, message, &e); }
  void InfoFormat(std::string_view format, Args args) { WriteFormat(Level::INFO, format, args); }
  void InfoFormat(std::string_view format, std::initializer_list<LogValue> args) {
    WriteFormat(Level::INFO, format, Span(args));
  }
  void Warn(const LogValue& message) { Write(Level::WARN, message, nullptr); }
  void Warn(const LogValue& message, const std::exception& e) { Write(Level::WARN, message, &e); }
  void WarnFormat(std::string_view format, Args args) { WriteFormat(Level::WARN, format, args); }
  void WarnFormat(std::string_view format, std::initializer_list<LogValue> args) {
    WriteFormat(Level::WARN, format, Span(args));
  }
  void Error(const LogValue& message) { Write(Level::ERROR, message, nullptr); }
  void Error(const LogValue& message, const std::exception& e) { Write(Level::ERROR, message, &e); }
  void ErrorFormat(std::string_view format, Args args) { WriteFormat(Level::ERROR, format, args); }
  void ErrorFormat(std::string_view format, std::initializer_list<LogValue> args) {
    WriteFormat(Level::ERROR, format, Span(args));
  }
  void Fatal(const LogValue& message) { Write(Level::FATAL, message, nullptr); }
  void Fatal(const LogValue& message, const std::exception& e) { Write(Level::FATAL, message, &e); }
  void FatalFormat(std::string_view format, Args args) { WriteFormat(Level::FATAL, format, args); }
  void FatalFormat(std::string_view format, std::initializer_list<LogValue> args) {
    WriteFormat(Level::FATAL, format, Span(args));
  }

  bool IsDebugEnabled() const { return IsEnabledFor(Level::DEBUG); }
  bool IsInfoEnabled() const { return IsEnabledFor(Level::INFO); }
  bool IsWarnEnabled() const { return IsEnabledFor(Level::WARN); }
  bool IsErrorEnabled() const { return IsEnabledFor(Level::ERROR); }
  bool IsFatalEnabled() const { return IsEnabledFor(Level::FATAL); }

 private:
  static Args Span(std::initializer_list<LogValue> args) { return Args(args.begin(), args.size()); }
};

}  // namespace CoreGame
