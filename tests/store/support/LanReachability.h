#pragma once
// A device that is always on its local network.
#include "net/appservices/INetworkReachability.h"

namespace StoreTest {

class LanReachability final : public KelvraLib::INetworkReachability {
 public:
  KelvraLib::NetworkReachability Reachability() const override {
    return KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

}  // namespace StoreTest
