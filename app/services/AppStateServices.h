#pragma once
// AppStateServices: the services the app state and its loading sub-states
// call, handed to the lobby when it is made (the start scene's builder, or a
// test). Every pointer is non-owning and must outlive the state; each may be
// null only where the chain never reaches the step that uses it.
//
// makeTransport is the game transport factory (the settings' transport
// type); a test gives its fake here.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace CoreGame::NetTransports {
class INetTransport;
}
namespace CoreGameImpl::Requests::Handlers {
class RequestsHandler_Local;
}

// The UI manager and the device's notifications are the view's seams.
namespace CoreGame {
class IUI_Manager;
class ICS_Manager;
class ILocalNotifications;
}  // namespace CoreGame

namespace CoreGame::App {

class ILobbyResources;
class ILobbyModel;

struct AppStateServices {
  using TransportFactory = std::function<std::unique_ptr<NetTransports::INetTransport>(
      const std::optional<std::string>& url,
      CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler)>;

  IUI_Manager* ui = nullptr;
  ICS_Manager* cutscenes = nullptr;
  ILobbyResources* resources = nullptr;
  ILobbyModel* model = nullptr;
  ILocalNotifications* notifications = nullptr;
  TransportFactory makeTransport;
};

}  // namespace CoreGame::App
