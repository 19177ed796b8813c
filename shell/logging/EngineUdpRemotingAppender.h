#pragma once
// EngineUdpRemotingAppender: one LoggingData record per event, as a JSON
// object, in a datagram to the configured end point (needs no layout):
// identity, loggerName, level (the Level number), message (rendered),
// threadName, locationInfo (className, fileName, lineNumber, methodName,
// fullInfo, stackFrames; "?" and 0 where the event has no location),
// userName, exceptionString, domain (the product name), timeStampTicks
// (100 ns ticks since 0001-01-01, the viewer's clock) and timeStamp (ISO).
// A failure writes the console error "Unable to send logging event to remote
// host <address> on port <port>.Error:<error>" and drops the event.
#include <string>

#include "core/logging/UdpAppender.h"

namespace CoreGame {

class EngineUdpRemotingAppender : public UdpAppender {
 public:
  // The device's name for the record: the first of device name, model,
  // operating system, graphics device and processor type that is neither
  // empty nor holds "unknown", else "<unknown>".
  static std::string DeviceUserName();
  static std::string LoggingDataJson(const LogEvent& event);

 protected:
  std::string Encode(const LogEvent& event) const override { return LoggingDataJson(event); }
  void OnSendError(const std::string& error) override;
};

}  // namespace CoreGame
