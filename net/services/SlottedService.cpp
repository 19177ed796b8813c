/*
 * Matches a finished call to the completion that Answer stored under its route, which parses the
 * answer and delivers it to the slot.
 */
#include "net/services/SlottedService.h"

#include "core/logging/LogManager.h"

namespace KelvraLib::Impl {

SlottedService::SlottedService(Core::Networks::IWebSocket* socket_,
                               RequestsWorker* requests_,
                               ISession* sessionService,
                               int32_t serviceGroupIndex,
                               std::string_view loggerName,
                               SlotRelease release)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger(std::string(loggerName))),
      release_(release) {}

bool SlottedService::Complete(IRequest& request) {
  auto it = completions_.find(request.Method());
  // With no completion for the route, no slot is emptied and no callback runs; the caller decides
  // what that means.
  if (it == completions_.end())
    return false;
  it->second(request);
  return true;
}

}  // namespace KelvraLib::Impl
