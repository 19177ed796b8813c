#pragma once
// CapturingAppender: keeps a copy of every event it receives, so tests of
// every layer can assert log texts exactly.
//
// ScopedLogCapture attaches a fresh CapturingAppender to a logger (the root
// by default, so it sees every logger) for the lifetime of the scope.
// Thread-safe: events may arrive from any thread.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ILogAppender.h"

namespace CoreGame {

class LogLibLogger;

struct CapturedLogEvent {
  std::string loggerName;
  Level level = Level::OFF;
  std::string message;  // the rendered field map: "{msg=text}"
  LogFieldMap fields;
  bool hasException = false;
  std::string exceptionText;
  std::string threadName;
  LogTime time;
  LogFieldMap properties;

  // The text under "msg", or "" when there is none.
  std::string Msg() const;
};

class CapturingAppender : public ILogAppender {
 public:
  void DoAppend(const LogEvent& event) override;

  std::vector<CapturedLogEvent> Events() const;
  std::size_t Count() const;
  // Rendered messages in arrival order.
  std::vector<std::string> Messages() const;
  // Events of one logger only.
  std::vector<CapturedLogEvent> EventsOf(std::string_view loggerName) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<CapturedLogEvent> events_;
};

class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(std::string_view loggerName = {});
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  CapturingAppender& Appender() { return *appender_; }
  std::vector<CapturedLogEvent> Events() const { return appender_->Events(); }
  std::vector<std::string> Messages() const { return appender_->Messages(); }
  std::vector<CapturedLogEvent> EventsOf(std::string_view name) const {
    return appender_->EventsOf(name);
  }
  std::size_t Count() const { return appender_->Count(); }
  void Clear() { appender_->Clear(); }

 private:
  LogLibLogger& logger_;
  std::shared_ptr<CapturingAppender> appender_;
};

}  // namespace CoreGame
