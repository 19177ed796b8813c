#pragma once
// ProcessSession: the process session id behind Kelvra::SessionID, a new
// GUID every time a network facade is constructed. It goes out as
// "X-Session-ID" in the WebSocket handshake. Reading it before any facade
// was made throws CoreGame::NullReferenceException. Main thread only.
#include <string>

namespace KelvraLib::Impl {

class ProcessSession {
 public:
  static void Renew();
  static const std::string& Id();
  // Back to "no facade yet" (tests).
  static void Forget();
};

}  // namespace KelvraLib::Impl
