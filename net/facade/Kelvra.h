#pragma once
// Kelvra: the network facade. It builds and owns the one WebSocket, the one
// call queue, the session and the service clients; signs the installation
// in, opens the socket, loads the start-up data and reports readiness; once
// per frame it drains the client's completions, pumps the socket and the
// queue and hands at most one pushed event to the client that handles it.
//
// Start: StartUp tests the network (643 without it), then the session signs
// in. Every successful session result reconnects the socket, starts a new
// readiness check and reloads the three start-up documents (shared profile,
// the player's groups, the game-base document). The check pairs the n-th
// signal of each of the four sources (the three loads and the store's
// initialisation); the first set of four true values makes the facade ready
// (OnIsReady once); a set with a false value reloads the three documents.
// An application that installed no store factory has no store: the facade
// then pairs the three loads alone.
//
// A session failure with 601 registers anew, once: a 601 answered to that
// registration ends the sign-in with OnInitSessionFailed(601) instead of
// registering forever. Any other failure raises OnInitSessionFailed(code).
//
// Pushed events by type: 1 profile, 11 and 12 groups, 15 game logic, 25
// config (new dynamic items); 17 is
// the back end asking this device to disconnect (payload = our device id);
// 0, 13 and 14 are dropped silently; the others are logged ("unsupported
// event type" with "eventType") and dropped. The pushed-event queue takes a
// lock, so the socket may fill it from any thread; everything else is main
// thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "events/base_events.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/facade/IKelvra.h"

namespace KelvraLib::Social {
class LadderManager;
}
namespace Core::Networks {
class IWebSocket;
}
namespace NetIo {
class NetClient;
}

namespace KelvraLib {
struct PurchaseInitializationFailed;
}
namespace Purchasing {
class IStoreService;
}

namespace KelvraLib::Impl {

class AuthService;
class ConfigService;
class GeoIPService;
class GooglePlayGamesSocialRegistration;
class I18nService;
class SocialService;
class GroupsService;
class InterclusterService;
class LogsService;
class ProfileService;
class RequestsWorker;
class SessionService;
class TavrelService;
// Social clients and managers.
class FriendsManager;
class FriendsService;
class InvitesService;
class NotificationsManager;
class NotificationsService;
class RatingsService;
class ReferralsService;
class TopicsService;

class Kelvra final : public IKelvra {
 public:
  Kelvra();
  ~Kelvra() override;

  static const std::string& SessionID();

  KelvraLib::Impl::NetworkInfo NetworkInfo() override;
  bool IsStarted() const override { return isStarted_; }
  bool IsInitialized() const override { return isInitialized_; }
  bool IsReady() const override { return isReady_; }
  CoreGame::IWeakEventArgs0& OnInitSessionSuccess() override { return onInitSessionSuccess_; }
  CoreGame::IWeakEventArgs1<int32_t>& OnInitSessionFailed() override {
    return onInitSessionFailed_;
  }
  CoreGame::IWeakEventArgs0& OnIsReady() override { return onIsReady_; }
  CoreGame::IWeakEventArgs0& OnDisconnectRequest() override { return onDisconnectRequest_; }

  IAuthService* AuthService() override;
  IProfileService* ProfileService() override;
  ISession* SessionService() override;
  Impl::GroupsService* GroupsService() override { return groups_.get(); }
  ITavrelService* TavrelService() override;
  IStoreService* StoreService() override;
  IConfigService* ConfigService() override;
  II18nService* I18nService() override;
  ISocialService* SocialService() override;
  Impl::ConfigService* Configs() { return config_.get(); }
  Impl::I18nService* Translations() { return i18n_.get(); }
  Impl::SocialService* Social() { return social_.get(); }
  // Made by InitSocialDataProvider; nothing polls it.
  Impl::GooglePlayGamesSocialRegistration* SocialRegistration() { return registration_.get(); }
  IInterclusterService* InterclusterService();
  ILogsService* LogsService();
  IGeoIPService* GeoIPService();
  Core::Networks::IWebSocket* WebSocket() { return socket_.get(); }
  RequestsWorker* Worker() { return worker_.get(); }
  Impl::SessionService* Session() { return session_.get(); }
  Impl::ProfileService* Profiles() { return profile_.get(); }
  Impl::TavrelService* Tavrel() { return tavrel_.get(); }

  // Social clients and managers. Pushed events 2 (notifications) and 3, 4
  // (topic messages and presences) go to their clients; the managers exist
  // once InitManagers ran and end with Dispose.
  IInvitesService* InvitesService() override;
  IReferralsService* ReferralsService() override;
  INotificationsService* NotificationsService() override;
  IFriendsService* FriendsService() override;
  ITopicsService* TopicsService() override;
  IRatingsService* RatingsService() override;
  IFriendsManager* FriendsManager() override;
  ILadderManager* LadderManager() override;
  INotificationsManager* NotificationsManager() override;
  void InitManagers() override;

  void StartUp() override;
  void InitSocialDataProvider(ISocialDataProvider* socialDataProvider) override;
  void Update() override;
  void ReloadServerData() override;
  void Dispose() override;

  size_t PushedEventsWaiting() const;

 private:
  void OnSessionResult(bool success, int32_t code);
  void StartReadinessCheck();
  void OnReadinessSignal(int source, bool value);
  void OnReady();
  void Route(const events::Event& ev);
  // Social clients: made, handed their pushed events, disposed.
  void MakeSocialClients();
  bool RouteSocialEvent(const events::Event& ev);
  void DisposeSocialClients();
  void OnStoreInitializationFailed(const PurchaseInitializationFailed& failure);

  std::unique_ptr<CoreGame::ILog> _log;
  CoreGame::WeakCallbacksStorage subscriptions_;
  // Readiness subscriptions: replaced on every successful session result.
  CoreGame::WeakCallbacksStorage readiness_;
  CoreGame::WeakEventArgs0 onInitSessionSuccess_;
  CoreGame::WeakEventArgs1<int32_t> onInitSessionFailed_;
  CoreGame::WeakEventArgs0 onIsReady_;
  CoreGame::WeakEventArgs0 onDisconnectRequest_;

  NetIo::NetClient* client_ = nullptr;
  std::unique_ptr<Impl::SessionService> session_;
  std::unique_ptr<RequestsWorker> worker_;
  std::unique_ptr<Core::Networks::IWebSocket> socket_;
  std::unique_ptr<Impl::InterclusterService> intercluster_;
  std::unique_ptr<Impl::AuthService> auth_;
  std::unique_ptr<Impl::ConfigService> config_;
  std::unique_ptr<Impl::I18nService> i18n_;
  std::unique_ptr<Impl::SocialService> social_;
  std::unique_ptr<Impl::ProfileService> profile_;
  std::unique_ptr<Impl::LogsService> logs_;
  std::unique_ptr<Impl::GeoIPService> geoIp_;
  std::unique_ptr<Impl::GroupsService> groups_;
  std::unique_ptr<Impl::TavrelService> tavrel_;
  std::unique_ptr<Purchasing::IStoreService> store_;
  ISocialDataProvider* socialDataProvider_ = nullptr;
  std::unique_ptr<Impl::GooglePlayGamesSocialRegistration> registration_;

  bool isStarted_ = false;
  bool isInitialized_ = false;
  bool isReady_ = false;
  bool disposed_ = false;
  // 601 answers in a row (registration anew after the first).
  int consecutive601_ = 0;
  // Readiness: values of each source not yet paired, oldest first.
  std::deque<bool> signals_[4];

  KelvraLib::Impl::NetworkInfo networkInfo_;
  mutable std::mutex pushedMutex_;
  std::deque<events::Event> pushed_;

  // Social clients and managers.
  std::unique_ptr<Impl::ReferralsService> referrals_;
  std::unique_ptr<Impl::InvitesService> invites_;
  std::unique_ptr<Impl::NotificationsService> notifications_;
  std::unique_ptr<Impl::FriendsService> friends_;
  std::unique_ptr<Impl::TopicsService> topics_;
  std::unique_ptr<Impl::RatingsService> ratings_;
  std::unique_ptr<Impl::FriendsManager> friendsManager_;
  std::unique_ptr<Social::LadderManager> ladderManager_;
  std::unique_ptr<Impl::NotificationsManager> notificationsManager_;
};

class KelvraFactory {
 public:
  static std::unique_ptr<IKelvra> CreateKelvra();
};

}  // namespace KelvraLib::Impl
