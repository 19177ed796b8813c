#pragma once
// RequestMetadata: one call's description: route, carrier, attempts, delay,
// timeout, HTTP method, client time and query parameters.
//
// RepeatAttempts counts the answers the call may still take;
// DecRepeatAttempts takes one away (never below 0) and sets
// IsRepeatPossible to whether any remain.
//
// SendOnce marks a call that must reach the back end at most once (a
// purchase): once it has gone out, whatever comes back is delivered and it
// is never posted again; a call that could not go out at all (socket not
// open) still waits and goes out later.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/requests/RequestStatus.h"

namespace KelvraLib::Impl {

class RequestMetadata {
 public:
  RequestMetadata(std::string method,
                  bool requiredSessionToken,
                  uint32_t repeatAttempts,
                  float delayTimeBetweenAttempts,
                  float timeout,
                  std::string methodType,
                  RequestType requestType,
                  int64_t clientTime)
      : MethodType(std::move(methodType)),
        MethodPath(std::move(method)),
        RequiredSessionToken(requiredSessionToken),
        RepeatAttempts(repeatAttempts),
        IsRepeatPossible(repeatAttempts > 0),
        Type(requestType),
        DelayTimeBetweenAttempts(delayTimeBetweenAttempts),
        Timeout(timeout),
        ClientTime(clientTime) {}

  // The defaults every service call starts from.
  static RequestMetadata Default(std::string route, int64_t clientTime = 0) {
    return RequestMetadata(std::move(route), true, 3, 1.0f, 5.0f, "POST",
                           RequestType::SendViaWebSocket, clientTime);
  }

  void DecRepeatAttempts() {
    if (RepeatAttempts > 0)
      --RepeatAttempts;
    IsRepeatPossible = RepeatAttempts > 0;
  }

  std::string MethodType;
  std::string MethodPath;
  bool RequiredSessionToken;
  uint32_t RepeatAttempts;
  bool IsRepeatPossible;
  RequestType Type;
  float DelayTimeBetweenAttempts;
  float Timeout;
  int64_t ClientTime;
  std::vector<std::pair<std::string, std::string>> URLParams;
  bool SendOnce = false;
};

}  // namespace KelvraLib::Impl
