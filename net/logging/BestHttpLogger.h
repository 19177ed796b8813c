#pragma once
// BestHttpLogger: the client library's diagnostics written to the program's
// log (logger "BestHttpLogger"), so they land and ship with everything
// else. Verbose and information lines are never written; warnings, errors
// and exceptions when Level is at most their own. Exceptions are written
// at error level as FormatEx filled with the time, the division, the
// message, the numbered chain of the exception and its inner ones
// ("1: outer ", "2: inner ", one line each; "null" for no exception) and
// the outer stack trace (C++ exceptions carry none: empty, or "null").
// A failure while formatting or writing is dropped: the client never sees
// its logger fail. Safe from any thread.
#include <memory>
#include <mutex>
#include <string>

#include "core/logging/ILog.h"
#include "net/io/IClientLogger.h"

namespace Kelvra::CoreImpl::Networks {

class BestHttpLogger final : public NetIo::IClientLogger {
 public:
  explicit BestHttpLogger(NetIo::Loglevels level);

  NetIo::Loglevels Level() const override;
  void SetLevel(NetIo::Loglevels level) override;
  std::string FormatVerbose() const override;
  void SetFormatVerbose(std::string format) override;
  std::string FormatInfo() const override;
  void SetFormatInfo(std::string format) override;
  std::string FormatWarn() const override;
  void SetFormatWarn(std::string format) override;
  std::string FormatErr() const override;
  void SetFormatErr(std::string format) override;
  std::string FormatEx() const override;
  void SetFormatEx(std::string format) override;

  void Verbose(std::string_view division, std::string_view text) override;
  void Information(std::string_view division, std::string_view text) override;
  void Warning(std::string_view division, std::string_view text) override;
  void Error(std::string_view division, std::string_view text) override;
  void Exception(std::string_view division,
                 std::string_view message,
                 const std::exception* exception) override;

  // The numbered chain text of an exception and its nested ones.
  static std::string ExceptionChain(const std::exception* exception);
  static std::string FormattedTime();

 private:
  std::unique_ptr<CoreGame::ILog> _log;
  mutable std::mutex mutex_;
  NetIo::Loglevels level_;
  std::string formatVerbose_ = "[{0}] D [{1}]: {2}";
  std::string formatInfo_ = "[{0}] I [{1}]: {2}";
  std::string formatWarn_ = "[{0}] W [{1}]: {2}";
  std::string formatErr_ = "[{0}] Err [{1}]: {2}";
  std::string formatEx_ = "[{0}] Ex [{1}]: {2} - Message: {3}  StackTrace: {4}";
};

}  // namespace Kelvra::CoreImpl::Networks
