/*
 * Starting the step subscribes to the transport's game-data event and then requests the profile;
 * the delivered document only serves as the signal that marks the step loaded.
 */
#include "app/states/SubState_LoadPdata.h"

#include "requests/transports/INetTransport.h"

namespace CoreGame::App {

SubState_LoadPdata::SubState_LoadPdata(NetTransports::INetTransport& transport)
    : netTransport(&transport) {}

void SubState_LoadPdata::OnLoadStart() {
  NetTransports::INetTransport* transport = netTransport.Target();
  if (transport == nullptr)
    return;
  // Subscribing comes before GetProfile so that an answer raised during that call still finds its
  // listener.
  transport->TavrelReceivedEvent().AddListener(
      WeakCallbacks(), [this](const pdata::PDataGameBase&) { OnProfileReceived(); });
  transport->GetProfile();
}

void SubState_LoadPdata::OnProfileReceived() {
  SetLoaded(true);
}

}  // namespace CoreGame::App
