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

  using ILog::DebugFormat;
  using ILog::ErrorFormat;
  using ILog::FatalFormat;
  using ILog::InfoFormat;
  using ILog::WarnFormat;

  const std::string& Name() const { return log->Name(); }

  void Debug(const LogValue& message) override { Write(Level::DEBUG, message, nullptr); }
  void Debug(const LogValue& message, const std::exception& e) override {
    Write(Level::DEBUG, message, &e);
  }
  void DebugFormat(std::string_view format, Args args) override {
    WriteFormat(Level::DEBUG, format, args);
  }
  void Info(const LogValue& message) override { Write(Level::INFO, message, nullptr); }
  void Info(const LogValue& message, const std::exception& e) override {
    Write(Level::INFO, message, &e);
  }
  void InfoFormat(std::string_view format, Args args) override {
    WriteFormat(Level::INFO, format, args);
  }
  void Warn(const LogValue& message) override { Write(Level::WARN, message, nullptr); }
  void Warn(const LogValue& message, const std::exception& e) override {
    Write(Level::WARN, message, &e);
  }
  void WarnFormat(std::string_view format, Args args) override {
    WriteFormat(Level::WARN, format, args);
  }
  void Error(const LogValue& message) override { Write(Level::ERROR, message, nullptr); }
  void Error(const LogValue& message, const std::exception& e) override {
    Write(Level::ERROR, message, &e);
  }
  void ErrorFormat(std::string_view format, Args args) override {
    WriteFormat(Level::ERROR, format, args);
  }
  void Fatal(const LogValue& message) override { Write(Level::FATAL, message, nullptr); }
  void Fatal(const LogValue& message, const std::exception& e) override {
    Write(Level::FATAL, message, &e);
  }
  void FatalFormat(std::string_view format, Args args) override {
    WriteFormat(Level::FATAL, format, args);
  }

  bool IsDebugEnabled() const override { return log->IsEnabledFor(Level::DEBUG); }
  bool IsInfoEnabled() const override { return log->IsEnabledFor(Level::INFO); }
  bool IsWarnEnabled() const override { return log->IsEnabledFor(Level::WARN); }
  bool IsErrorEnabled() const override { return log->IsEnabledFor(Level::ERROR); }
  bool IsFatalEnabled() const override { return log->IsEnabledFor(Level::FATAL); }

  std::shared_ptr<ILogContext> GetContext() override {
    return std::make_shared<LogLibContext>(*log);
  }

 private:
  void Write(Level level, const LogValue& message, const std::exception* exception) noexcept;
  void WriteFormat(Level level, std::string_view format, Args args) noexcept;

  LogLibLogger* log;
};

}  // namespace CoreGame
