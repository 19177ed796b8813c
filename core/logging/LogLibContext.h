#pragma once
// LogLibContext: the field-gathering context over a back-end logger.
//
// Holds `log` (the back-end logger) and `fields` (insertion-ordered, empty
// when made). A level call sets "msg" to its text (a Format call to the
// formatted text) and hands the map itself, not a copy, to the back end.
// GetContext returns this same context. Always made with std::make_shared.
#include <memory>

#include "core/logging/ILogContext.h"
#include "core/logging/Level.h"
#include "core/logging/LogLibLogger.h"

namespace CoreGame {

class LogLibContext final : public ILogContext, public std::enable_shared_from_this<LogLibContext> {
 public:
  static constexpr std::string_view kMessageKey = "msg";

  explicit LogLibContext(LogLibLogger& logger) : log(&logger) {}

  using ILog::DebugFormat;
  using ILog::ErrorFormat;
  using ILog::FatalFormat;
  using ILog::InfoFormat;
  using ILog::WarnFormat;

  ILogContext& WithField(std::string_view key, LogValue value) override;
  const LogFieldMap& Fields() const { return fields; }

  void Debug(const LogValue& message) override {
    Write(*log, fields, Level::DEBUG, message, nullptr);
  }
  void Debug(const LogValue& message, const std::exception& e) override {
    Write(*log, fields, Level::DEBUG, message, &e);
  }
  void DebugFormat(std::string_view format, Args args) override {
    WriteFormat(*log, fields, Level::DEBUG, format, args);
  }
  void Info(const LogValue& message) override {
    Write(*log, fields, Level::INFO, message, nullptr);
  }
  void Info(const LogValue& message, const std::exception& e) override {
    Write(*log, fields, Level::INFO, message, &e);
  }
  void InfoFormat(std::string_view format, Args args) override {
    WriteFormat(*log, fields, Level::INFO, format, args);
  }
  void Warn(const LogValue& message) override {
    Write(*log, fields, Level::WARN, message, nullptr);
  }
  void Warn(const LogValue& message, const std::exception& e) override {
    Write(*log, fields, Level::WARN, message, &e);
  }
  void WarnFormat(std::string_view format, Args args) override {
    WriteFormat(*log, fields, Level::WARN, format, args);
  }
  void Error(const LogValue& message) override {
    Write(*log, fields, Level::ERROR, message, nullptr);
  }
  void Error(const LogValue& message, const std::exception& e) override {
    Write(*log, fields, Level::ERROR, message, &e);
  }
  void ErrorFormat(std::string_view format, Args args) override {
    WriteFormat(*log, fields, Level::ERROR, format, args);
  }
  void Fatal(const LogValue& message) override {
    Write(*log, fields, Level::FATAL, message, nullptr);
  }
  void Fatal(const LogValue& message, const std::exception& e) override {
    Write(*log, fields, Level::FATAL, message, &e);
  }
  void FatalFormat(std::string_view format, Args args) override {
    WriteFormat(*log, fields, Level::FATAL, format, args);
  }

  bool IsDebugEnabled() const override { return log->IsEnabledFor(Level::DEBUG); }
  bool IsInfoEnabled() const override { return log->IsEnabledFor(Level::INFO); }
  bool IsWarnEnabled() const override { return log->IsEnabledFor(Level::WARN); }
  bool IsErrorEnabled() const override { return log->IsEnabledFor(Level::ERROR); }
  bool IsFatalEnabled() const override { return log->IsEnabledFor(Level::FATAL); }

  std::shared_ptr<ILogContext> GetContext() override { return shared_from_this(); }

  // One level call on a field map: sets "msg", then logs the map. Never throws.
  static void Write(LogLibLogger& log,
                    LogFieldMap& fields,
                    Level level,
                    const LogValue& message,
                    const std::exception* exception) noexcept;
  static void WriteFormat(LogLibLogger& log,
                          LogFieldMap& fields,
                          Level level,
                          std::string_view format,
                          Args args) noexcept;

 private:
  LogLibLogger* log;
  LogFieldMap fields;
};

}  // namespace CoreGame
