/*
 * Declares the facade through which the game reaches the clients, the readiness events and the
 * life cycle of the network library. The social provider is set before StartUp, Update then drives
 * the work, and Dispose ends it. The service types are only declared here, so a caller includes
 * the header of each service it uses.
 */
#pragma once
// IKelvra: the network library as the game sees it (see Kelvra.h).
#include <cstdint>

#include "core/events/IWeakEvent.h"
#include "net/requests/NetworkInfo.h"

namespace KelvraLib {

class IAuthService;
class IConfigService;
class II18nService;
class ISocialService;
class IGeoIPService;
class IInterclusterService;
class ILogsService;
class IProfileService;
class ISession;
class ISocialDataProvider;
class IStoreService;
class ITavrelService;
// Social clients and managers.
class IFriendsManager;
class IFriendsService;
class IInvitesService;
class ILadderManager;
class INotificationsManager;
class INotificationsService;
class IRatingsService;
class IReferralsService;
class ITopicsService;

namespace Impl {
// The one service exposed as its Impl class and not through an interface.
class GroupsService;
}

class IKelvra {
 public:
  virtual ~IKelvra() = default;

  // Returned by value, so the caller holds a snapshot that does not follow later changes.
  virtual Impl::NetworkInfo NetworkInfo() = 0;
  virtual bool IsStarted() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady() const = 0;
  virtual CoreGame::IWeakEventArgs0& OnInitSessionSuccess() = 0;
  virtual CoreGame::IWeakEventArgs1<int32_t>& OnInitSessionFailed() = 0;
  virtual CoreGame::IWeakEventArgs0& OnIsReady() = 0;
  virtual CoreGame::IWeakEventArgs0& OnDisconnectRequest() = 0;

  // The accessors return plain pointers: the caller does not own the services and must not keep
  // using them after Dispose.
  virtual IAuthService* AuthService() = 0;
  virtual IProfileService* ProfileService() = 0;
  virtual ISession* SessionService() = 0;
  virtual Impl::GroupsService* GroupsService() = 0;
  virtual ITavrelService* TavrelService() = 0;
  // Null when the application runs without a store.
  virtual IStoreService* StoreService() = 0;
  // Configs, translations and social links.
  virtual IConfigService* ConfigService() = 0;
  virtual II18nService* I18nService() = 0;
  virtual ISocialService* SocialService() = 0;

  // Social clients and managers; the managers exist once InitManagers ran.
  // The defaults serve none, so stand-ins of the facade need not.
  virtual IInvitesService* InvitesService() { return nullptr; }
  virtual IReferralsService* ReferralsService() { return nullptr; }
  virtual INotificationsService* NotificationsService() { return nullptr; }
  virtual IFriendsService* FriendsService() { return nullptr; }
  virtual ITopicsService* TopicsService() { return nullptr; }
  virtual IRatingsService* RatingsService() { return nullptr; }
  virtual IFriendsManager* FriendsManager() { return nullptr; }
  virtual ILadderManager* LadderManager() { return nullptr; }
  virtual INotificationsManager* NotificationsManager() { return nullptr; }
  virtual void InitManagers() {}

  // StartUp reports its outcome through the session events above, not through a return value.
  virtual void StartUp() = 0;
  virtual void InitSocialDataProvider(ISocialDataProvider* socialDataProvider) = 0;
  virtual void Update() = 0;
  virtual void ReloadServerData() = 0;
  virtual void Dispose() = 0;
};

}  // namespace KelvraLib
