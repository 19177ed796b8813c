/*
 * Lends the game's own settings, storage, device and log services to the network library through
 * small adapters. The adapters that need the app single point look it up on each call, so they can
 * be installed before one exists and follow a later replacement. Services owns the adapters
 * together with the store, its purchasing ledger and their timers, and registers them with the
 * library for as long as it lives. PumpStore drives those timers from the client's frame.
 * UseServer works on the shared settings instead and touches none of the installed services.
 */
#include "app/client/ClientNetApp.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/ip/address.hpp>

#include "core/Exceptions.h"
#include "core/app/AppSinglePoint.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/IDeviceIdProvider.h"
#include "net/appservices/IKelvraLogManager.h"
#include "net/appservices/INetworkReachability.h"
#include "net/appservices/NetApp.h"
#include "net/carriers/NetworkFactory.h"
#include "net/io/NetClient.h"
#include "net/io/Url.h"
#include "shell/device/DeviceIdProvider.h"
#include "shell/device/PlatformDevice.h"
#include "shell/logging/KelvraLogManager.h"
#include "shell/settings/AppSettings.h"
#include "shell/storages/AppStorage.h"
#include "store/Store.h"
#include "store/dev/LedgerPurchasingModule.h"

namespace CoreGame::App {
namespace {

// The network library's calls for app data, carriers and events come through here, so each of them
// throws until the app state has made its single point. Don't keep the reference between calls, or
// a replaced point would go unnoticed.
CoreGame::AppSinglePoint& CoreSinglePoint() {
  CoreGame::AppSinglePoint* point = CoreGame::AppSinglePoint::Instance();
  if (point == nullptr)
    throw NullReferenceException("The app state has made no app single point yet.");
  return *point;
}

class AppDataAdapter final : public KelvraLib::IAppData {
 public:
  std::string DeviceId() const override { return Data().DeviceId(); }
  std::string Language() const override { return Data().Language(); }
  std::string UserAgent() const override { return Data().UserAgent(); }
  std::string UTCOffset() const override { return Data().UTCOffset(); }
  std::string ABTag() const override { return Data().ABTag(); }
  std::string RegionName() const override { return std::string(ToString(Data().Region())); }
  DeviceInfoMap DeviceInfo() const override {
    const auto& info = Data().DeviceInfo();
    return DeviceInfoMap(info.begin(), info.end());
  }

 private:
  static const CoreGame::IAppData& Data() { return CoreSinglePoint().AppData(); }
};

class SinglePointAdapter final : public KelvraLib::IAppSinglePoint {
 public:
  KelvraLib::IAppData& AppData() override { return data_; }

  // Builds the carriers' factory on first use and keeps it until the address, host or IP list
  // differs from what madeFor_ recorded. A rebuild destroys the former factory, so a reference
  // from an earlier call ends with it.
  KelvraLib::INetworkFactory& NetworkFactory() override {
    const CoreGame::INetworkFactory& core = CoreSinglePoint().NetworkFactory();
    // A named empty list, so that ips can refer to it when the core gives none; it has to outlive
    // ips.
    const std::vector<std::string> none;
    const std::vector<std::string>& ips = core.IpAddresses() ? *core.IpAddresses() : none;
    // A new single point may name another server: the carriers follow it.
    if (!factory_ || madeFor_.address != core.ServerAddress() || madeFor_.host != core.Host() ||
        madeFor_.ips != ips) {
      // Stays without a value when the core has no IP list, which the factory's options keep apart
      // from a list that is present.
      std::optional<std::vector<boost::asio::ip::address>> parsed;
      if (core.IpAddresses() != nullptr) {
        parsed.emplace();
        // make_address throws on text that is no IP address. factory_ and madeFor_ are still
        // untouched then, so the next call tries again.
        for (const std::string& text : ips)
          parsed->push_back(boost::asio::ip::make_address(text));
      }
      factory_ = std::make_unique<CoreImpl::Networks::NetworkFactory>(
          CoreImpl::Networks::NetworkFactory::Options{
              core.ServerAddress(), core.Host(), std::move(parsed), nullptr, {}});
      // Recorded only after the factory is built, so that a failed build isn't taken for a
      // finished one.
      madeFor_ = {core.ServerAddress(), core.Host(), ips};
    }
    return *factory_;
  }

  void InvokeServerReachabilityEvent(bool reached) override {
    CoreSinglePoint().InvokeServerReachabilityEvent(reached);
  }
  void InvokeNeedUpdateEvent() override { CoreSinglePoint().InvokeNeedUpdateEvent(); }
  void InvokeRequestErrorEvent(std::string_view requestId,
                               int64_t code,
                               std::string_view method,
                               int64_t durationMs) override {
    CoreSinglePoint().InvokeRequestErrorEvent(requestId, code, method, durationMs);
  }

 private:
  struct Addresses {
    std::string address;
    std::string host;
    std::vector<std::string> ips;
  };

  AppDataAdapter data_;
  std::unique_ptr<CoreImpl::Networks::NetworkFactory> factory_;
  Addresses madeFor_;
};

class StorageAdapter final : public KelvraLib::IAppStorage {
 public:
  std::string Get(std::string_view key, std::string_view defaultValue) const override {
    return AppStorage::Get(key, std::string(defaultValue));
  }
  void Add(std::string_view key, std::string_view value) override { AppStorage::Add(key, value); }
};

class DeviceIdsAdapter final : public KelvraLib::IDeviceIdProvider {
 public:
  // Turns the game's exception into a plain runtime_error and folds the inner cause into its text:
  // "no id" caused by "timeout" becomes "no id timeout".
  std::string GetAndroidAdvertisingId() override {
    try {
      return DeviceIdProvider::GetAndroidAdvertisingId(PlatformDevice::Current());
    } catch (const AndroidAdvertisingIdException& e) {
      throw std::runtime_error(std::string(e.what()) + " " + CauseOf(e.InnerException()));
    }
  }

 private:
  // An exception_ptr can be read only by rethrowing it. A null pointer, or something thrown that
  // is no std::exception, gives "unknown error".
  static std::string CauseOf(const std::exception_ptr& inner) {
    try {
      if (inner)
        std::rethrow_exception(inner);
    } catch (const std::exception& cause) {
      return cause.what();
    } catch (...) {
    }
    return "unknown error";
  }
};

class LogManagerAdapter final : public KelvraLib::IKelvraLogManager {
 public:
  void SetOptions(const KelvraLib::BulkSenderOptions&) override {
    // No shipping appender is made in this client: nothing takes the
    // options, the set-up only learns they were given.
    KelvraLogManager::SetOptions({});
  }
  void SetPersistentValue(std::string_view key, std::string_view value) override {
    KelvraLogManager::SetPersistentValue(key, value);
  }
};

class DesktopReachability final : public KelvraLib::INetworkReachability {
 public:
  KelvraLib::NetworkReachability Reachability() const override {
    return KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

}  // namespace

// Member order matters here, as members are built top to bottom and destroyed in reverse. The
// desktop fallback and the timers must come before the ledger and the store, which are constructed
// from them.
struct ClientNetApp::Services {
  Services(const std::filesystem::path& dataFolder,
           const std::vector<Purchasing::Dev::ScriptStep>& script,
           KelvraLib::INetworkReachability* given)
      : reachability(given != nullptr ? *given : desktop),
        ledger(dataFolder, storeTimers),
        store(ledger, storeTimers, reachability) {
    ledger.SetScript(script);
  }

  SinglePointAdapter singlePoint;
  StorageAdapter storage;
  DeviceIdsAdapter deviceIds;
  LogManagerAdapter logManager;
  DesktopReachability desktop;
  KelvraLib::INetworkReachability& reachability;
  // The store's timers and the module's answers, pumped once a frame.
  NetIo::MainThreadScheduler storeTimers;
  Purchasing::Dev::LedgerPurchasingModule ledger;
  Purchasing::Store store;
  // Kept last: it takes the addresses of the members above, so it is built once they all exist and
  // destroyed before the first of them goes.
  KelvraLib::NetApp::Scoped installed{KelvraLib::NetAppServices{
      &singlePoint, &storage, &deviceIds, &logManager, &reachability, &store}};
};

ClientNetApp::ClientNetApp(const std::filesystem::path& dataFolder,
                           std::string_view storeScript,
                           KelvraLib::INetworkReachability* reachability)
    : services_(std::make_unique<Services>(dataFolder,
                                           Purchasing::Dev::ParseScript(storeScript),
                                           reachability)) {}

// ClientApp::Step calls this after the engine's frame and before the UI update, so whatever the
// timers run happens at that point on the main thread.
void ClientNetApp::PumpStore() {
  services_->storeTimers.Pump();
}

Purchasing::Dev::LedgerPurchasingModule& ClientNetApp::Ledger() const {
  return services_->ledger;
}

Purchasing::Store& ClientNetApp::Store() const {
  return services_->store;
}

// Defaulted here, where Services is a complete type that the owning pointer can delete.
ClientNetApp::~ClientNetApp() = default;

bool ClientNetApp::IsServerAddress(std::string_view url) {
  const std::optional<NetIo::Url> parsed = NetIo::Url::Parse(url);
  return parsed && (parsed->scheme == "http" || parsed->scheme == "https");
}

// A refused address returns false before a setting is changed. ClientApp calls this before it
// creates the lobby.
bool ClientNetApp::UseServer(std::string_view url) {
  if (!IsServerAddress(url))
    return false;
  // Can be dereferenced unchecked below, since IsServerAddress has just parsed the same text.
  const std::optional<NetIo::Url> parsed = NetIo::Url::Parse(url);
  AppSettings& settings = AppSettings::Instance();
  std::vector<std::string>& custom = settings.EditNetConfig().customServerUrls;
  auto known = std::find(custom.begin(), custom.end(), url);
  // Appending keeps the positions of earlier entries, on which their server types depend: the
  // third address, index 2, is type 4 + 2 = 6. The iterator must come from insert, as growing the
  // vector invalidates the old one.
  if (known == custom.end())
    known = custom.insert(custom.end(), std::string(url));
  // Server types from 4 on name the custom addresses.
  settings.SetServerType(static_cast<int32_t>(eServerType::Prod) + 1 +
                         static_cast<int32_t>(known - custom.begin()));
  settings.SetTransportType(eTransportTypes::Kelvra);
  // Plain http to a host other than this machine has to be allowed by name in the shared client;
  // https and loopback addresses skip this.
  if (!parsed->IsSecure() && !NetIo::IsLoopbackHost(parsed->host))
    NetIo::NetClient::Shared().Tls().AllowPlainForDevelopmentServer(parsed->host);
  return true;
}

}  // namespace CoreGame::App
