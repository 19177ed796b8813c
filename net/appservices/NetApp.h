#pragma once
// NetApp: where the network library finds the application's services. The
// application installs them once at start-up (tests install fakes for a
// scope). The library is below the shell, so it sees only these interfaces.
//
// Each accessor throws CoreGame::NullReferenceException when nothing of
// that kind is installed, so a call made before start-up fails loudly
// instead of reading garbage. Install is non-owning: the caller keeps the
// services alive while installed. Main thread only.
namespace KelvraLib {

class IAppSinglePoint;
class IAppStorage;
class IDeviceIdProvider;
class IKelvraLogManager;
class INetworkReachability;
class IStoreFactory;

struct NetAppServices {
  IAppSinglePoint* singlePoint = nullptr;
  IAppStorage* storage = nullptr;
  IDeviceIdProvider* deviceIds = nullptr;
  IKelvraLogManager* logManager = nullptr;
  INetworkReachability* reachability = nullptr;
  IStoreFactory* storeFactory = nullptr;
};

class NetApp {
 public:
  static void Install(const NetAppServices& services);
  static const NetAppServices& Installed();

  static IAppSinglePoint& SinglePoint();
  static IAppStorage& Storage();
  static IDeviceIdProvider& DeviceIds();
  static IKelvraLogManager& LogManager();
  static INetworkReachability& Reachability();
  static IStoreFactory& StoreFactory();

  // Installs services for a scope and restores the previous ones after.
  class Scoped {
   public:
    explicit Scoped(const NetAppServices& services);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    NetAppServices previous_;
  };
};

}  // namespace KelvraLib
