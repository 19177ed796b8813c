/*
 * Delivers log events from named loggers to their appenders and keeps the state all loggers share.
 * Log checks the effective level, then Deliver builds one event under mutex_ and walks the parent
 * chain, handing it to each logger's appenders. Loggers reach back into the repository for that
 * same mutex when their appender lists change, while levels are atomics read without a lock. The
 * logger map has its own mutex, which an appender may take during delivery.
 */
#include "core/logging/LogLibRepository.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <typeinfo>

#include <cxxabi.h>

namespace CoreGame {
namespace {

// The back end's own clock: the wall time of the event to 100 ns, as a log
// record carries it (the game clock has only milliseconds). Tests replace
// it with a fixed one.
LogTime DeviceClockNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Whole 100 ns ticks since the clock's epoch; 1,234 ns gives 12 ticks, and the remaining 34 ns
  // are dropped.
  const std::int64_t ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  std::time_t seconds = static_cast<std::time_t>(ticks / 10000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is in seconds and LogTime wants minutes: three hours east is 10800 / 60 = 180. The
  // offset is looked up for each event, so it follows daylight saving changes.
  return LogTime::FromUtcTicks(ticks, static_cast<std::int32_t>(local.tm_gmtoff / 60));
}

thread_local std::string tlsThreadName;
// True while this thread is inside Deliver; being per thread, it does not make other threads drop
// their events.
thread_local bool tlsDelivering = false;
std::atomic<int> nextThreadNumber{1};

const std::string& CurrentThreadName() {
  // The number is taken on the first delivered event and kept for the thread. A thread named
  // beforehand uses up no number, and setting an empty name makes the next event take a new one.
  if (tlsThreadName.empty())
    tlsThreadName = std::to_string(nextThreadNumber.fetch_add(1));
  return tlsThreadName;
}

}  // namespace

std::string ExceptionText(const std::exception& exception) {
  // typeid on a reference to a polymorphic object gives the dynamic type, so a std::runtime_error
  // caught as std::exception still shows its own name, as in "std::runtime_error: boom".
  const char* mangled = typeid(exception).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the raw type name when demangling fails.
  std::string text = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates with malloc, so the buffer is released with free, which also accepts
  // null.
  std::free(demangled);
  text += ": ";
  text += exception.what();
  return text;
}

LogLibRepository& LogLibRepository::Instance() {
  static LogLibRepository repository;
  return repository;
}

LogLibRepository::LogLibRepository()
    : root_(std::make_unique<LogLibLogger>(LogLibLogger::CreationKey(), *this, "root", nullptr)) {
  // The root has a level of its own, which ends the upward search in EffectiveLevel.
  root_->level_ = static_cast<int>(Level::ALL);
}

LogLibLogger& LogLibRepository::GetLogger(std::string_view name) {
  if (name.empty() || name == "root")
    return *root_;
  // Held through lookup and creation, so two threads asking for the same new name get one logger.
  std::lock_guard lock(loggersMutex_);
  if (auto it = loggers_.find(name); it != loggers_.end())
    return *it->second;
  // Make the missing ancestors first, so every logger's parent is fixed at
  // creation.
  LogLibLogger* parent = root_.get();
  std::size_t pos = 0;
  // Walks the name one dot at a time. For "A.B.C" the prefixes are "A", "A.B" and "A.B.C"; each is
  // found or made with the previous one as parent, and the last is returned.
  while (true) {
    std::size_t dot = name.find('.', pos);
    std::string_view prefix = name.substr(0, dot);
    auto it = loggers_.find(prefix);
    if (it == loggers_.end()) {
      std::string key(prefix);
      // The map owns the logger through a unique_ptr, so its address stays the same as the map
      // grows and the references handed out remain valid.
      auto logger = std::make_unique<LogLibLogger>(LogLibLogger::CreationKey(), *this, key, parent);
      it = loggers_.emplace(std::move(key), std::move(logger)).first;
    }
    parent = it->second.get();
    if (dot == std::string_view::npos)
      return *parent;
    pos = dot + 1;
  }
}

void LogLibRepository::SetGlobalProperty(std::string_view key, LogValue value) {
  std::lock_guard lock(mutex_);
  properties_.Set(key, std::move(value));
}

void LogLibRepository::RemoveGlobalProperty(std::string_view key) {
  std::lock_guard lock(mutex_);
  // Rebuilds the map without the key, keeping the other entries in their order. An unknown key
  // leaves the content unchanged.
  LogFieldMap kept;
  for (const auto& [k, v] : properties_.Entries()) {
    if (k != key)
      kept.Set(k, v);
  }
  properties_ = std::move(kept);
}

LogFieldMap LogLibRepository::GlobalProperties() const {
  std::lock_guard lock(mutex_);
  return properties_;
}

void LogLibRepository::SetTimeSource(TimeSource source) {
  std::lock_guard lock(mutex_);
  timeSource_ = std::move(source);
}

void LogLibRepository::SetCurrentThreadName(std::string name) {
  tlsThreadName = std::move(name);
}

void LogLibRepository::ResetConfiguration() {
  // scoped_lock takes both mutexes without deadlock. This matters because an appender that asks
  // for a logger during delivery holds mutex_ first and then takes loggersMutex_.
  std::scoped_lock lock(loggersMutex_, mutex_);
  root_->level_ = static_cast<int>(Level::ALL);
  root_->appenders_.clear();
  for (auto& [name, logger] : loggers_) {
    // Loggers are reset in place rather than erased, because holders keep plain pointers to them.
    logger->level_ = LogLibLogger::kNoLevel;
    logger->appenders_.clear();
  }
  properties_.Clear();
  timeSource_ = nullptr;
  configured_ = false;
}

void LogLibRepository::Shutdown() {
  // Appenders are moved out under the locks and closed after release, so a slow Close does not
  // block logging and a Close that uses the repository cannot lock itself out.
  std::vector<std::shared_ptr<ILogAppender>> appenders;
  {
    std::scoped_lock lock(loggersMutex_, mutex_);
    auto take = [&appenders](LogLibLogger& logger) {
      for (auto& a : logger.appenders_)
        appenders.push_back(std::move(a));
      logger.appenders_.clear();
    };
    take(*root_);
    for (auto& [name, logger] : loggers_)
      take(*logger);
  }
  for (auto& appender : appenders) {
    // Each Close has its own try, so one failure does not leave the remaining appenders open.
    try {
      appender->Close();
    } catch (const std::exception& e) {
      InternalLog(std::string("closing an appender failed: ") + e.what());
    } catch (...) {
    }
  }
}

namespace {

// A function-local static is built on first use, so InternalLog also works while other static
// objects are being initialised.
std::mutex& InternalLogMutex() {
  static std::mutex mutex;
  return mutex;
}

LogLibRepository::InternalLogHandler& InternalHandler() {
  static LogLibRepository::InternalLogHandler handler;
  return handler;
}

}  // namespace

void LogLibRepository::InternalLog(std::string_view line) noexcept {
  try {
    std::lock_guard lock(InternalLogMutex());
    if (InternalHandler()) {
      // The handler runs with the mutex held, so it must not call InternalLog or
      // SetInternalLogHandler itself.
      InternalHandler()(line);
    } else {
      std::string text = "log: ";
      text += line;
      text += '\n';
      std::fputs(text.c_str(), stderr);
    }
  } catch (...) {
  }
}

void LogLibRepository::SetInternalLogHandler(InternalLogHandler handler) {
  std::lock_guard lock(InternalLogMutex());
  InternalHandler() = std::move(handler);
}

void LogLibRepository::Deliver(LogLibLogger& logger,
                               Level level,
                               const LogFieldMap& message,
                               const std::exception* exception) {
  // Tested before locking: std::mutex is not recursive, so a nested call from an appender would
  // block on its own thread. The flag stays set for the outer call.
  if (tlsDelivering)
    return;
  try {
    // The text is made before the lock, so the exception's what() does not run under it. It must
    // outlive the event, which gets a pointer to it.
    std::string exceptionText;
    if (exception)
      exceptionText = ExceptionText(*exception);
    std::lock_guard lock(mutex_);
    tlsDelivering = true;
    // The time source also runs under mutex_, so it must not call SetTimeSource or change
    // appenders.
    LogEvent event{timeSource_ ? timeSource_() : DeviceClockNow(),
                   logger.Name(),
                   level,
                   CurrentThreadName(),
                   message,
                   exception ? &exceptionText : nullptr,
                   properties_};
    // Starts at the logger itself and goes up to the root. Ancestors' levels are not tested here,
    // and an appender attached at two steps of the chain gets the event twice.
    for (LogLibLogger* l = &logger; l; l = l->parent_) {
      for (const auto& appender : l->appenders_) {
        // Caught per appender, so the others still receive the event.
        try {
          appender->DoAppend(event);
        } catch (const std::exception& e) {
          // A broken appender must not break the code that logs.
          InternalLog(std::string("an appender failed: ") + e.what());
        } catch (...) {
          InternalLog("an appender failed");
        }
      }
    }
  } catch (...) {
  }
  // Placed after the catch so it runs on failure too; a flag left set would silence this thread
  // for good.
  tlsDelivering = false;
}

void LogLibLogger::SetLevel(std::optional<Level> level) {
  level_ = level ? static_cast<int>(*level) : kNoLevel;
}

std::optional<Level> LogLibLogger::GetLevel() const {
  int v = level_;
  if (v == kNoLevel)
    return std::nullopt;
  return static_cast<Level>(v);
}

Level LogLibLogger::EffectiveLevel() const {
  for (const LogLibLogger* l = this; l; l = l->parent_) {
    // Read once into a local, so a level changed by another thread cannot become kNoLevel between
    // the test and the cast.
    int v = l->level_;
    if (v != kNoLevel)
      return static_cast<Level>(v);
  }
  return Level::ALL;
}

void LogLibLogger::AddAppender(std::shared_ptr<ILogAppender> appender) {
  if (!appender)
    return;
  std::lock_guard lock(repository_.mutex_);
  appenders_.push_back(std::move(appender));
}

bool LogLibLogger::RemoveAppender(const ILogAppender& appender) {
  std::lock_guard lock(repository_.mutex_);
  for (auto it = appenders_.begin(); it != appenders_.end(); ++it) {
    // Compares addresses, so only that very object matches. One entry goes per call, the first if
    // it was added twice.
    if (it->get() == &appender) {
      appenders_.erase(it);
      return true;
    }
  }
  return false;
}

void LogLibLogger::ClearAppenders() {
  std::lock_guard lock(repository_.mutex_);
  appenders_.clear();
}

void LogLibLogger::Log(Level level, const LogFieldMap& message, const std::exception* exception) {
  if (!IsEnabledFor(level))
    return;
  repository_.Deliver(*this, level, message, exception);
}

}  // namespace CoreGame
