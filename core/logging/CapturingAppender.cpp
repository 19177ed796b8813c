/*
 * Turns short-lived log events into owned records that can be read after the logging call.
 * DoAppend adds to a list guarded by one mutex, and the readers hand out copies of it.
 * ScopedLogCapture joins such an appender to a logger and detaches it on destruction.
 */
#include "core/logging/CapturingAppender.h"

#include "core/logging/LogLibRepository.h"

namespace CoreGame {

std::string CapturedLogEvent::Msg() const {
  // A missing "msg" and an empty one both give ""; fields.Find tells them apart.
  const LogValue* msg = fields.Find("msg");
  return msg ? msg->ToString() : std::string();
}

void CapturingAppender::DoAppend(const LogEvent& event) {
  // The copy is completed before the lock is taken, so rendering does not hold up readers.
  CapturedLogEvent copy;
  copy.loggerName = std::string(event.loggerName);
  copy.level = event.level;
  copy.message = event.message.Render();
  copy.fields = event.message;
  copy.hasException = event.exceptionText != nullptr;
  if (event.exceptionText)
    copy.exceptionText = *event.exceptionText;
  copy.threadName = std::string(event.threadName);
  copy.time = event.time;
  copy.properties = event.properties;
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(copy));
}

std::vector<CapturedLogEvent> CapturingAppender::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::size_t CapturingAppender::Count() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

std::vector<std::string> CapturingAppender::Messages() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (const auto& e : events_)
    out.push_back(e.message);
  return out;
}

std::vector<CapturedLogEvent> CapturingAppender::EventsOf(std::string_view loggerName) const {
  std::lock_guard lock(mutex_);
  std::vector<CapturedLogEvent> out;
  for (const auto& e : events_) {
    // Names must match exactly: asking for "A" does not return events of "A.B".
    if (e.loggerName == loggerName)
      out.push_back(e);
  }
  return out;
}

void CapturingAppender::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

ScopedLogCapture::ScopedLogCapture(std::string_view loggerName)
    : logger_(LogLibRepository::Instance().GetLogger(loggerName)),
      appender_(std::make_shared<CapturingAppender>()) {
  logger_.AddAppender(appender_);
}

ScopedLogCapture::~ScopedLogCapture() {
  // Removal goes by reference, and appender_ is still alive here because members are destroyed
  // after this body.
  logger_.RemoveAppender(*appender_);
}

}  // namespace CoreGame
