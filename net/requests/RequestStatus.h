#pragma once
namespace KelvraLib {

enum class RequestStatus {
  New = 0,
  InProcess = 1,
  HasResponse = 2,
  NeedRepeat = 3,
  Done = 4,
};

// The carrier kind of a call. SendViaEngine travels like SendViaBestHttp.
enum class RequestType {
  SendViaWebSocket = 0,
  SendViaEngine = 1,
  SendViaBestHttp = 2,
};

}  // namespace KelvraLib
