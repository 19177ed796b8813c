#pragma once
// ILog: a named logger of the logging facade.
//
// Each level has three operations: a message (any small value, nearly always
// text), a message with an error attached, and a composite format with
// numbered placeholders ("{0}", "{1}") and its arguments. A log call never
// raises an error to its caller. Loggers may be used from any thread.
//
//   log->Warn("Try invoke not alive WeakDelegate.");
//   log->Error("Was exception in callback.", e);
//   log->ErrorFormat("Loaded {0} of {1}", {3, 5});
//   log->GetContext()->WithField("code", code).Error(text);
//
// Classes overriding the span forms add `using ILog::DebugFormat;` (and the
// others) to keep the brace-list forms visible.
#include <exception>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "core/logging/LogFieldMap.h"

namespace CoreGame {

class ILogContext;

class ILog {
 public:
  using Args = std::span<const LogValue>;

  virtual ~ILog() = default;

  virtual void Debug(const LogValue& message) = 0;
  virtual void Debug(const LogValue& message, const std::exception& exception) = 0;
  virtual void DebugFormat(std::string_view format, Args args) = 0;
  virtual void Info(const LogValue& message) = 0;
  virtual void Info(const LogValue& message, const std::exception& exception) = 0;
  virtual void InfoFormat(std::string_view format, Args args) = 0;
  virtual void Warn(const LogValue& message) = 0;
  virtual void Warn(const LogValue& message, const std::exception& exception) = 0;
  virtual void WarnFormat(std::string_view format, Args args) = 0;
  virtual void Error(const LogValue& message) = 0;
  virtual void Error(const LogValue& message, const std::exception& exception) = 0;
  virtual void ErrorFormat(std::string_view format, Args args) = 0;
  virtual void Fatal(const LogValue& message) = 0;
  virtual void Fatal(const LogValue& message, const std::exception& exception) = 0;
  virtual void FatalFormat(std::string_view format, Args args) = 0;

  virtual bool IsDebugEnabled() const = 0;
  virtual bool IsInfoEnabled() const = 0;
  virtual bool IsWarnEnabled() const = 0;
  virtual bool IsErrorEnabled() const = 0;
  virtual bool IsFatalEnabled() const = 0;

  // A context for one message: fields added to it go with its next call.
  virtual std::shared_ptr<ILogContext> GetContext() = 0;

  void DebugFormat(std::string_view format, std::initializer_list<LogValue> args) {
    DebugFormat(format, Span(args));
  }
  void InfoFormat(std::string_view format, std::initializer_list<LogValue> args) {
    InfoFormat(format, Span(args));
  }
  void WarnFormat(std::string_view format, std::initializer_list<LogValue> args) {
    WarnFormat(format, Span(args));
  }
  void ErrorFormat(std::string_view format, std::initializer_list<LogValue> args) {
    ErrorFormat(format, Span(args));
  }
  void FatalFormat(std::string_view format, std::initializer_list<LogValue> args) {
    FatalFormat(format, Span(args));
  }

 private:
  static Args Span(std::initializer_list<LogValue> args) { return Args(args.begin(), args.size()); }
};

}  // namespace CoreGame
