#pragma once
// IClientLogger: the HTTP and WebSocket client's own diagnostics interface:
// a lowest level, five format texts and one operation per severity. The
// client calls it from its I/O thread; an implementation must never throw.
#include <exception>
#include <string>
#include <string_view>

namespace NetIo {

enum class Loglevels {
  All = 0,
  Information = 1,
  Warning = 2,
  Error = 3,
  Exception = 4,
  None = 5,
};

class IClientLogger {
 public:
  virtual ~IClientLogger() = default;

  virtual Loglevels Level() const = 0;
  virtual void SetLevel(Loglevels level) = 0;
  virtual std::string FormatVerbose() const = 0;
  virtual void SetFormatVerbose(std::string format) = 0;
  virtual std::string FormatInfo() const = 0;
  virtual void SetFormatInfo(std::string format) = 0;
  virtual std::string FormatWarn() const = 0;
  virtual void SetFormatWarn(std::string format) = 0;
  virtual std::string FormatErr() const = 0;
  virtual void SetFormatErr(std::string format) = 0;
  virtual std::string FormatEx() const = 0;
  virtual void SetFormatEx(std::string format) = 0;

  virtual void Verbose(std::string_view division, std::string_view text) = 0;
  virtual void Information(std::string_view division, std::string_view text) = 0;
  virtual void Warning(std::string_view division, std::string_view text) = 0;
  virtual void Error(std::string_view division, std::string_view text) = 0;
  // `exception` may be null; nested exceptions (std::throw_with_nested)
  // are its inner ones.
  virtual void Exception(std::string_view division,
                         std::string_view message,
                         const std::exception* exception) = 0;
};

}  // namespace NetIo
