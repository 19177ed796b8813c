#pragma once
// LogLibLogger: a named logger of the logging back end.
//
// Loggers form a hierarchy by dotted names ("Kelvra.Request" under "Kelvra"
// under the root). A logger without a level of its own takes its parent's
// (its effective level). An event goes to the appenders of the logger and of
// every ancestor up to the root, synchronously within the call.
//
// Loggers are made and owned by LogLibRepository and live as long as it
// does, so holders keep plain pointers. Logging and level reads are safe from
// any thread; configuration (levels, appenders) is meant for start-up.
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/ILogAppender.h"
#include "core/logging/Level.h"
#include "core/logging/LogFieldMap.h"

namespace CoreGame {

class LogLibRepository;

class LogLibLogger {
 public:
  // Only the repository makes loggers.
  class CreationKey {
    friend class LogLibRepository;
    CreationKey() = default;
  };
  LogLibLogger(CreationKey, LogLibRepository& repository, std::string name, LogLibLogger* parent)
      : repository_(repository), name_(std::move(name)), parent_(parent) {}
  LogLibLogger(const LogLibLogger&) = delete;
  LogLibLogger& operator=(const LogLibLogger&) = delete;

  const std::string& Name() const { return name_; }
  LogLibLogger* Parent() const { return parent_; }

  // nullopt: inherit the parent's level.
  void SetLevel(std::optional<Level> level);
  std::optional<Level> GetLevel() const;
  Level EffectiveLevel() const;
  bool IsEnabledFor(Level level) const { return level >= EffectiveLevel() && level != Level::OFF; }

  void AddAppender(std::shared_ptr<ILogAppender> appender);
  bool RemoveAppender(const ILogAppender& appender);
  void ClearAppenders();

  // Makes one event when the level is enabled; the map is not copied.
  void Log(Level level, const LogFieldMap& message, const std::exception* exception = nullptr);

 private:
  friend class LogLibRepository;
  static constexpr int kNoLevel = -1;

  LogLibRepository& repository_;
  const std::string name_;
  LogLibLogger* const parent_;
  std::atomic<int> level_{kNoLevel};
  // Guarded by the repository's mutex.
  std::vector<std::shared_ptr<ILogAppender>> appenders_;
};

}  // namespace CoreGame
