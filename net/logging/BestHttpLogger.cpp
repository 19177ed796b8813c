/*
 * Filters the client library's diagnostics by a threshold and writes those that pass to the
 * program's log through composite format strings. The threshold and the five formats are shared
 * state: each getter returns a copy made under mutex_, and each setter replaces its value under
 * the same lock. The writing methods use these getters instead of locking themselves, so nothing
 * is formatted or written while the mutex is held. A setting changed from another thread in the
 * middle of a call may therefore apply to that line or only to the next one.
 */
#include "net/logging/BestHttpLogger.h"

#include <ctime>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"

namespace Kelvra::CoreImpl::Networks {

using NetIo::Loglevels;

BestHttpLogger::BestHttpLogger(Loglevels level)
    : _log(CoreGame::LogManager::GetLogger("BestHttpLogger")), level_(level) {}

Loglevels BestHttpLogger::Level() const {
  std::lock_guard lock(mutex_);
  return level_;
}
void BestHttpLogger::SetLevel(Loglevels level) {
  std::lock_guard lock(mutex_);
  level_ = level;
}
std::string BestHttpLogger::FormatVerbose() const {
  std::lock_guard lock(mutex_);
  return formatVerbose_;
}
void BestHttpLogger::SetFormatVerbose(std::string format) {
  std::lock_guard lock(mutex_);
  formatVerbose_ = std::move(format);
}
std::string BestHttpLogger::FormatInfo() const {
  std::lock_guard lock(mutex_);
  return formatInfo_;
}
void BestHttpLogger::SetFormatInfo(std::string format) {
  std::lock_guard lock(mutex_);
  formatInfo_ = std::move(format);
}
std::string BestHttpLogger::FormatWarn() const {
  std::lock_guard lock(mutex_);
  return formatWarn_;
}
void BestHttpLogger::SetFormatWarn(std::string format) {
  std::lock_guard lock(mutex_);
  formatWarn_ = std::move(format);
}
std::string BestHttpLogger::FormatErr() const {
  std::lock_guard lock(mutex_);
  return formatErr_;
}
void BestHttpLogger::SetFormatErr(std::string format) {
  std::lock_guard lock(mutex_);
  formatErr_ = std::move(format);
}
std::string BestHttpLogger::FormatEx() const {
  std::lock_guard lock(mutex_);
  return formatEx_;
}
void BestHttpLogger::SetFormatEx(std::string format) {
  std::lock_guard lock(mutex_);
  formatEx_ = std::move(format);
}

void BestHttpLogger::Verbose(std::string_view, std::string_view) {}
void BestHttpLogger::Information(std::string_view, std::string_view) {}

void BestHttpLogger::Warning(std::string_view division, std::string_view text) {
  try {
    // The levels are ordered, and a threshold equal to Warning still lets the line through.
    if (Level() > Loglevels::Warning)
      return;
    // Level and FormatWarn lock one after the other. Holding mutex_ around this call would
    // deadlock, because std::mutex is not recursive.
    _log->Warn(
        CoreGame::CompositeFormatter::Format(FormatWarn(), {FormattedTime(), division, text}));
  } catch (...) {
  }
}

void BestHttpLogger::Error(std::string_view division, std::string_view text) {
  try {
    if (Level() > Loglevels::Error)
      return;
    _log->Error(
        CoreGame::CompositeFormatter::Format(FormatErr(), {FormattedTime(), division, text}));
  } catch (...) {
  }
}

void BestHttpLogger::Exception(std::string_view division,
                               std::string_view message,
                               const std::exception* exception) {
  try {
    if (Level() > Loglevels::Exception)
      return;
    // C++ exceptions carry no stack trace; the text stays empty.
    const std::string stack = exception ? std::string() : std::string("null");
    // The list order fixes the placeholders: {0} time, {1} division, {2} message, {3} chain, {4}
    // stack. A custom FormatEx must use the same numbering.
    _log->Error(CoreGame::CompositeFormatter::Format(
        FormatEx(), {FormattedTime(), division, message, ExceptionChain(exception), stack}));
  } catch (...) {
  }
}

namespace {

// The line feed goes before every entry except the first, so the text never ends in one.
void AppendChain(std::string& out, const std::exception& e, int number) {
  if (number > 1)
    out += '\n';
  out += std::to_string(number);
  out += ": ";
  out += e.what();
  out += ' ';
  // rethrow_if_nested returns quietly when nothing is nested, which ends the recursion. Otherwise
  // the inner exception is handled inside the catch, where its reference stays valid. A nested
  // object that is not a std::exception ends the chain without an entry.
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    AppendChain(out, inner, number + 1);
  } catch (...) {
  }
}

}  // namespace

std::string BestHttpLogger::ExceptionChain(const std::exception* exception) {
  if (exception == nullptr)
    return "null";
  std::string out;
  AppendChain(out, *exception, 1);
  return out;
}

// Gives local time in whole seconds. localtime_r fills the caller's own tm, so concurrent callers
// share no static buffer.
std::string BestHttpLogger::FormattedTime() {
  const int64_t ms = Engine::Time::UtcNowMs();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

}  // namespace Kelvra::CoreImpl::Networks
