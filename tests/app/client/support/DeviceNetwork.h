#pragma once
// The device's network as the store and the network library read it, for
// a test that takes it away: online until the test says otherwise.
#include "net/appservices/INetworkReachability.h"

namespace ClientTest {

class DeviceNetwork final : public KelvraLib::INetworkReachability {
 public:
  KelvraLib::NetworkReachability Reachability() const override {
    return online ? KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork
                  : KelvraLib::NetworkReachability::NotReachable;
  }
  bool online = true;
};

}  // namespace ClientTest
