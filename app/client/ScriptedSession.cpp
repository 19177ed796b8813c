#include "app/client/ScriptedSession.h"

#include <ostream>

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"

namespace CoreGame::App {

ScriptedSession::ScriptedSession(ClientApp& client) : client_(client) {}

std::vector<ScriptedSession::Action> ScriptedSession::DefaultActions() {
  return {};
}

bool ScriptedSession::Run(int maxFrames) {
  return Run(DefaultActions(), maxFrames);
}

bool ScriptedSession::Run(const std::vector<Action>& actions, int maxFrames) {
  std::ostream& out = client_.Out();
  for (const Action& action : actions) {
    const pdata::PDataGameBase* document = client_.Lobby().LastValidPDataBase();
    std::string why;
    std::unique_ptr<google::protobuf::Message> message =
        document != nullptr ? action.make(*document, why) : nullptr;
    if (!message) {
      out << action.name << ": cannot be made: " << (why.empty() ? "no player data" : why) << "\n";
      return false;
    }
    auto request = std::dynamic_pointer_cast<Requests::Request>(Requests::Requester::Instance()->Add(
        std::unique_ptr<const google::protobuf::Message>(std::move(message))));
    Result result{action.name, 0, 0};
    bool localDone = false;
    bool serverDone = false;
    WeakCallbacksStorage listeners;
    request->CompleteEvent().AddListener(listeners, [&](Requests::IRequest& r) {
      localDone = true;
      result.localCode = static_cast<Requests::Request&>(r).ResCode();
    });
    request->CompletedByServerEvent().AddListener(listeners, [&](Requests::IRequest& r) {
      serverDone = true;
      result.serverCode = static_cast<Requests::Request&>(r).ResCode();
    });
    // A request refused locally is never sent: its answer is the local one.
    for (int frame = 0; frame < maxFrames; ++frame) {
      client_.Step();
      if (serverDone || (localDone && result.localCode != 200))
        break;
    }
    results_.push_back(result);
    out << action.name << ": local " << result.localCode << ", server "
        << (serverDone ? std::to_string(result.serverCode) : std::string("none")) << "\n";
    if (!result.Succeeded())
      return false;
  }
  return true;
}

}  // namespace CoreGame::App
