#pragma once
// ClientNetApp: the network library's application services (NetApp) as the
// client installs them for its lifetime, each an adapter over the shell:
// - single point and app data: the core's AppSinglePoint, which the app
//   state makes on the settings' server address; its three events are
//   raised there. The network factory is the library's own carriers on that
//   address, its host and its fixed addresses, remade when they change;
// - storage: AppStorage (the preferences file, written private);
// - device ids: the platform's advertising id, a failure raised as
//   "Cannot get Advertising Id. <cause>";
// - log manager: the log set-up component (shipping stays off in this
//   client, so the options only mark it as set);
// - reachability: a desktop has no report of its own and counts as on a
//   local network.
// - store factory: the store service over the development ledger module
//   (its ledger under the data folder, scripted by the given script, in
//   ParseScript's syntax), whose timers and answers PumpStore runs once a
//   frame.
//
// UseServer selects a server for this run: the online transport, the given
// address as the settings' custom server, and, for plain http or ws to a
// host that is not loopback, that host as a development server the TLS
// policy lets through (https keeps its verification). False, changing
// nothing, for an address IsServerAddress refuses: anything but an absolute
// http or https address (the WebSocket's is derived from it).
// Main thread only; one at a time, with the client.
#include <filesystem>
#include <memory>
#include <string_view>

namespace KelvraLib {
class INetworkReachability;
}
namespace Purchasing {
class Store;
}
namespace Purchasing::Dev {
class LedgerPurchasingModule;
}

namespace CoreGame::App {

class ClientNetApp {
 public:
  // Throws CoreGame::ArgumentException for a script it cannot read.
  // `reachability` (null: the desktop's) outlives the client.
  ClientNetApp(const std::filesystem::path& dataFolder,
               std::string_view storeScript,
               KelvraLib::INetworkReachability* reachability = nullptr);
  ~ClientNetApp();
  ClientNetApp(const ClientNetApp&) = delete;
  ClientNetApp& operator=(const ClientNetApp&) = delete;

  void PumpStore();
  Purchasing::Dev::LedgerPurchasingModule& Ledger() const;
  Purchasing::Store& Store() const;

  static bool IsServerAddress(std::string_view url);
  static bool UseServer(std::string_view url);

  struct Services;

 private:
  std::unique_ptr<Services> services_;
};

}  // namespace CoreGame::App
