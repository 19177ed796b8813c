#pragma once
// LogLibRepository: the logging back end's registry of loggers, global
// properties, time source and thread names.
//
// Instance() is the one repository of the process. GetLogger returns the same
// logger for the same name for the whole run (its parents are made on the
// way). The root logger is named "root" and starts at level ALL with no
// appenders, so nothing is written until an appender is attached.
//
// Thread safety: any thread may log. Delivery to appenders is serialised by
// one mutex; an appender that logs from inside DoAppend has that nested event
// dropped instead of deadlocking. Appender exceptions are swallowed.
//
// Time: each event asks the time source installed with SetTimeSource; the
// default reads the device clock. Tests install a fixed source.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/logging/LogEvent.h"
#include "core/logging/LogLibLogger.h"

namespace CoreGame {

class LogLibRepository {
 public:
  using TimeSource = std::function<LogTime()>;

  static LogLibRepository& Instance();

  LogLibRepository();
  LogLibRepository(const LogLibRepository&) = delete;
  LogLibRepository& operator=(const LogLibRepository&) = delete;

  LogLibLogger& Root() { return *root_; }
  // "" and "root" name the root logger.
  LogLibLogger& GetLogger(std::string_view name);

  void SetGlobalProperty(std::string_view key, LogValue value);
  void RemoveGlobalProperty(std::string_view key);
  LogFieldMap GlobalProperties() const;

  // An empty source restores the device clock.
  void SetTimeSource(TimeSource source);

  // Names the calling thread in its events; unnamed threads show a small
  // numeric id given in the order threads first log.
  static void SetCurrentThreadName(std::string name);

  // Back to the start state: every level inherited (root ALL), no appenders,
  // no properties, the device clock, not configured. Loggers stay valid.
  void ResetConfiguration();

  // Set once a configuration (XML or code) has been applied.
  void MarkConfigured() { configured_ = true; }
  bool IsConfigured() const { return configured_; }
  // Closes every appender of every logger and detaches them all.
  void Shutdown();

  // The back end's own messages (a broken appender, a bad configuration
  // value): one line each to standard error, or to the handler tests set
  // (an empty handler restores standard error). Never throws.
  using InternalLogHandler = std::function<void(std::string_view line)>;
  static void InternalLog(std::string_view line) noexcept;
  static void SetInternalLogHandler(InternalLogHandler handler);

 private:
  friend class LogLibLogger;
  void Deliver(LogLibLogger& logger,
               Level level,
               const LogFieldMap& message,
               const std::exception* exception);

  // Guards the logger map; separate so appenders may take loggers.
  std::mutex loggersMutex_;
  // Guards delivery, appender lists, properties and the time source.
  mutable std::mutex mutex_;
  std::unique_ptr<LogLibLogger> root_;
  std::map<std::string, std::unique_ptr<LogLibLogger>, std::less<>> loggers_;
  LogFieldMap properties_;
  TimeSource timeSource_;
  std::atomic<bool> configured_{false};
};

}  // namespace CoreGame
