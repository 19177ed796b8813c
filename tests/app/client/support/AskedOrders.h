#pragma once
// The short scripted session the end-to-end tests play on either road.
#include "app/client/ScriptedSession.h"

namespace ClientTest {

// Four orders served to the customers who ask for one (no chest, no
// event), by taps on the screens or through the model.
inline CoreGame::App::ScriptedSession::Options FourAskedOrders(bool taps) {
  CoreGame::App::ScriptedSession::Options options;
  options.orders = 4;
  options.openChestAndEvent = false;
  options.onlyAskingCustomers = true;
  options.taps = taps;
  return options;
}

}  // namespace ClientTest
