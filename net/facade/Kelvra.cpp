/*
 * Builds the network clients around one socket, one request worker and one session, and drives
 * them from StartUp to Dispose. StartUp asks for a session; a good answer connects the socket,
 * subscribes to the loading signals and requests the profile, group and tavrel data. Once a full
 * round of signals is true, the facade becomes ready and announces it. Events pushed by the socket
 * are queued under a mutex, and Update takes out one per call and hands it to the client that
 * reads its type. The clients are given raw pointers to the shared objects, so those are destroyed
 * after them.
 */
#include "net/facade/Kelvra.h"

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/IKelvraLogManager.h"
#include "net/appservices/INetworkFactory.h"
#include "net/appservices/IStoreService.h"
#include "net/appservices/NetApp.h"
#include "net/carriers/ServerAddress.h"
#include "net/clients/GeoIPService.h"
#include "net/clients/InterclusterService.h"
#include "net/clients/LogsService.h"
#include "net/contracts/IWebSocket.h"
#include "net/contracts/ProcessSession.h"
#include "net/downloads/ConfigService.h"
#include "net/downloads/I18nService.h"
#include "net/groups/GroupsService.h"
#include "net/io/NetClient.h"
#include "net/logging/BestHttpLogger.h"
#include "net/logshipping/BulkSenderOptions.h"
#include "net/profiles/ProfileService.h"
#include "net/requests/RequestsWorker.h"
#include "net/services/ServiceGroup.h"
#include "net/session/AuthService.h"
#include "net/session/PrefsKeys.h"
#include "net/session/SessionService.h"
#include "net/social/GooglePlayGamesSocialProvider.h"
#include "net/social/GooglePlayGamesSocialRegistration.h"
#include "net/social/SocialService.h"
#include "net/store/IStoreService.h"
#include "net/tavrel/TavrelService.h"
#include "schemas/service_rules/PushedEventRouting.h"

// Social clients and managers.
#include "net/social/FriendsManager.h"
#include "net/social/FriendsService.h"
#include "net/social/InvitesService.h"
#include "net/social/LadderManager.h"
#include "net/social/NotificationsManager.h"
#include "net/social/NotificationsService.h"
#include "net/social/RatingsService.h"
#include "net/social/ReferralsService.h"
#include "net/social/TopicsService.h"

namespace KelvraLib::Impl {

namespace {

// The values index signals_. kStore must stay last, because without a store the loops run only up
// to it.
enum ReadinessSource { kProfile = 0, kGroups = 1, kGameBase = 2, kStore = 3 };

}  // namespace

// The worker, socket and session are made before the clients, which take their raw pointers. Links
// that would form a circle are closed at the end with setters. No session is requested here; that
// waits for StartUp.
Kelvra::Kelvra() : _log(CoreGame::LogManager::GetLogger("Kelvra")) {
  ProcessSession::Renew();

  IAppSinglePoint& app = NetApp::SinglePoint();
  INetworkFactory& factory = app.NetworkFactory();
  // The client belongs to the factory; only its address is kept, and Dispose leaves it alone.
  client_ = &factory.Client();
  client_->SetLogger(
      std::make_shared<::Kelvra::CoreImpl::Networks::BestHttpLogger>(NetIo::Loglevels::Exception));
  client_->Addresses().SetAddresses(factory.IpAddresses());

  BulkSenderOptions options;
  options.Debug = false;
  options.Lang = app.AppData().Language();
  options.UserAgent = app.AppData().UserAgent();
  options.ListenerUrl = CoreImpl::Networks::LogListenerUrl(factory.ServerAddress());
  NetApp::LogManager().SetOptions(options);

  worker_ = std::make_unique<RequestsWorker>(100);
  socket_ = factory.CreateWebSocket();
  session_ = std::make_unique<Impl::SessionService>();

  intercluster_ = std::make_unique<Impl::InterclusterService>(
      socket_.get(), worker_.get(), session_.get(), ServiceGroup::Default);
  auth_ = std::make_unique<Impl::AuthService>(socket_.get(), worker_.get(), session_.get(),
                                              ServiceGroup::Default);
  config_ = std::make_unique<Impl::ConfigService>(socket_.get(), worker_.get(), session_.get(),
                                                  ServiceGroup::Config);
  // Shares the Config group with config_, as tavrel_ below shares the Profile group with profile_.
  i18n_ = std::make_unique<Impl::I18nService>(socket_.get(), worker_.get(), session_.get(),
                                              ServiceGroup::Config);
  social_ = std::make_unique<Impl::SocialService>(socket_.get(), worker_.get(), session_.get(),
                                                  ServiceGroup::Default);
  profile_ = std::make_unique<Impl::ProfileService>(socket_.get(), worker_.get(), session_.get(),
                                                    ServiceGroup::Profile);
  logs_ = std::make_unique<Impl::LogsService>(socket_.get(), worker_.get(), session_.get(),
                                              ServiceGroup::Logs);
  geoIp_ = std::make_unique<Impl::GeoIPService>(socket_.get(), worker_.get(), session_.get(),
                                                ServiceGroup::Location);
  MakeSocialClients();
  groups_ = std::make_unique<Impl::GroupsService>(socket_.get(), worker_.get(), session_.get(),
                                                  ServiceGroup::Groups);
  tavrel_ = std::make_unique<Impl::TavrelService>(socket_.get(), worker_.get(), session_.get(),
                                                  ServiceGroup::Profile);

  // An application without a store factory runs without a store.
  if (IStoreFactory* stores = NetApp::Installed().storeFactory)
    store_ = stores->CreateStore(*tavrel_);
  // The store is created from tavrel_ and then handed back to it, so tavrel_ must exist by now.
  // The failure listener is added here and not in StartUp, so a failure reported before StartUp is
  // logged too.
  if (store_) {
    store_->StoreInitializationFailed().AddListener(
        subscriptions_,
        [this](const PurchaseInitializationFailed& f) { OnStoreInitializationFailed(f); });
    tavrel_->SetStore(*store_);
  }

  // The session is older than auth_ and config_, which needed its pointer, so it learns of them
  // only now. In the same way social_ was made before profile_.
  session_->SetAuth(*auth_);
  session_->SetConfig(config_->OnGetMetadataResult());
  social_->SetAuth(auth_.get());
  social_->SetProfiles(profile_.get());
}

// Dispose returns at once if the owner has already called it, so an explicit call followed by
// destruction tears down only once.
Kelvra::~Kelvra() {
  Dispose();
}

const std::string& Kelvra::SessionID() {
  return ProcessSession::Id();
}

// This and the accessors below lend a pointer that the facade keeps owning. They return null after
// Dispose, which resets the members.
IInterclusterService* Kelvra::InterclusterService() {
  return intercluster_.get();
}
ILogsService* Kelvra::LogsService() {
  return logs_.get();
}
IGeoIPService* Kelvra::GeoIPService() {
  return geoIp_.get();
}
IAuthService* Kelvra::AuthService() {
  return auth_.get();
}
IProfileService* Kelvra::ProfileService() {
  return profile_.get();
}
ISession* Kelvra::SessionService() {
  return session_.get();
}
ITavrelService* Kelvra::TavrelService() {
  return tavrel_.get();
}
IStoreService* Kelvra::StoreService() {
  return store_.get();
}
IConfigService* Kelvra::ConfigService() {
  return config_.get();
}
II18nService* Kelvra::I18nService() {
  return i18n_.get();
}
ISocialService* Kelvra::SocialService() {
  return social_.get();
}

// The message is the same for every reason; only the level differs. PurchasingUnavailable gives a
// warning, the other reasons an error, and the fields carry the details.
void Kelvra::OnStoreInitializationFailed(const PurchaseInitializationFailed& failure) {
  auto context = _log->GetContext();
  context->WithField("exception", failure.Exception)
      .WithField("reason", static_cast<int64_t>(failure.Reason));
  if (failure.Reason == StoreInitializeError::PurchasingUnavailable)
    context->Warn("failed to init store");
  else
    context->Error("failed to init store");
}

// Call it before StartUp, which passes the stored pointer on to InitSession. The provider is not
// owned and must outlive its use here. A later call replaces the registration.
void Kelvra::InitSocialDataProvider(ISocialDataProvider* socialDataProvider) {
  socialDataProvider_ = socialDataProvider;
  // The registration also asks the game services themselves, when the
  // provider is theirs.
  auto* games = dynamic_cast<Impl::GooglePlayGamesSocialProvider*>(socialDataProvider);
  registration_ = std::make_unique<Impl::GooglePlayGamesSocialRegistration>(
      social_.get(), socialDataProvider, games ? &games->SignIn() : nullptr);
}

// The listeners are added before InitSession so that an answer given during that call is not
// missed. With no network, nothing is subscribed or requested: the failure event fires with 643,
// although isStarted_ is already true.
void Kelvra::StartUp() {
  isStarted_ = true;
  if (!Impl::NetworkInfo::IsNetworkReachable()) {
    onInitSessionFailed_.Invoke(643);
    return;
  }
  // The result is not read, so an empty optional also counts as initialized.
  session_->OnSocialDataInfoResult().AddListener(
      subscriptions_, [this](const std::optional<SocialData>&) { isInitialized_ = true; });
  session_->OnSessionInfoResult().AddListener(
      subscriptions_, [this](bool success, int32_t code) { OnSessionResult(success, code); });
  // Only queues the event: clients are notified from Update, not from inside the socket's
  // callback.
  socket_->OnMessage().AddListener(subscriptions_, [this](const events::Event& ev) {
    std::lock_guard lock(pushedMutex_);
    pushed_.push_back(ev);
  });
  session_->InitSession(socialDataProvider_, false);
}

// A first 601 is not reported but answered with another InitSession, its flag now true. That
// raises consecutive601_ from 0 to 1; a second 601 in a row sets it back to 0 and fires the
// failure event with 601. Success or a different code also clears the count, so a later 601 gets
// its own retry.
void Kelvra::OnSessionResult(bool success, int32_t code) {
  if (!success && code == 601) {
    if (consecutive601_ == 0) {
      ++consecutive601_;
      session_->InitSession(socialDataProvider_, true);
      return;
    }
    // The registration itself was refused: registering again cannot help.
    consecutive601_ = 0;
    onInitSessionFailed_.Invoke(code);
    return;
  }
  consecutive601_ = 0;
  if (!success) {
    onInitSessionFailed_.Invoke(code);
    return;
  }
  // The snapshot starts as Closed before Connect, so NetworkInfo notices the change and rebuilds
  // it once the socket is open.
  networkInfo_.webSocket =
      Impl::NetworkInfo::WebSocket(Core::Networks::WebSocketState::Closed, socket_->Latency());
  socket_->Connect(*session_);
  // Subscribe before requesting: a signal that came before its listener would be lost, and the
  // round would lack that source.
  StartReadinessCheck();
  ReloadServerData();
  onInitSessionSuccess_.Invoke();
}

// Runs after each successful session answer, so it first drops the earlier listeners and leftover
// signals. Otherwise one load would be queued twice, and signals of two sessions would mix.
void Kelvra::StartReadinessCheck() {
  readiness_.Clear();
  for (auto& queue : signals_)
    queue.clear();
  profile_->OnPDataLoaded().AddListener(readiness_,
                                        [this](bool v) { OnReadinessSignal(kProfile, v); });
  groups_->OnGroupsLoaded().AddListener(readiness_,
                                        [this](bool v) { OnReadinessSignal(kGroups, v); });
  tavrel_->OnPDataLoaded().AddListener(readiness_,
                                       [this](bool v) { OnReadinessSignal(kGameBase, v); });
  if (store_)
    store_->StoreInitialized().AddListener(readiness_,
                                           [this](bool v) { OnReadinessSignal(kStore, v); });
}

// Gathers the signals into rounds, one from the front of each source's queue. Without a store,
// profile true, groups false and game base true make a full round with a false result, so the data
// is requested again; three trues make the facade ready. A source that reports twice before the
// others keeps its second value for the next round.
void Kelvra::OnReadinessSignal(int source, bool value) {
  signals_[source].push_back(value);
  // Without a store its signal is not awaited (it is the last source).
  const int sources = store_ ? kStore + 1 : kStore;
  // One empty queue means the round is incomplete; what has arrived stays queued.
  for (int i = 0; i < sources; ++i)
    if (signals_[i].empty())
      return;
  bool all = true;
  for (int i = 0; i < sources; ++i) {
    // The pop happens even after a false was seen, so each awaited queue loses exactly one signal
    // and the rounds stay aligned.
    all = all && signals_[i].front();
    signals_[i].pop_front();
  }
  // Later rounds are consumed but have no effect: they neither fire the ready event again nor
  // start a reload.
  if (isReady_)
    return;
  if (!all) {
    ReloadServerData();
    return;
  }
  isReady_ = true;
  OnReady();
}

// Sets the log values and the stored user name before the event, so its listeners find them in
// place. The name is empty when there is no shared profile data.
void Kelvra::OnReady() {
  IKelvraLogManager& logs = NetApp::LogManager();
  const pdata::PDataShared* shared = profile_->PDataShared();
  const std::string name = shared ? shared->settings().namedata().name() : std::string();
  logs.SetPersistentValue(PrefsKeys::KeyUserId, session_->UserID());
  logs.SetPersistentValue(PrefsKeys::KeyUserName, name);
  logs.SetPersistentValue(PrefsKeys::KeyDeviceId, NetApp::SinglePoint().AppData().DeviceId());
  NetApp::Storage().Add(PrefsKeys::KeyUserName, name);
  onIsReady_.Invoke();
}

// Sends the requests for the three sources that are awaited with or without a store. It uses the
// clients directly, so it belongs between construction and Dispose.
void Kelvra::ReloadServerData() {
  profile_->GetProfiles();
  groups_->GroupsSelfList();
  tavrel_->GetProfiles();
}

// Polls the client, updates the socket and the worker, then routes at most one pushed event. Three
// waiting events therefore need three calls.
void Kelvra::Update() {
  if (disposed_)
    return;
  client_->Poll();
  socket_->Update();
  worker_->Update();
  std::optional<events::Event> next;
  {
    // The lock covers only taking the event out. Route runs after its release, so a slow client
    // does not hold up the listener that queues new events.
    std::lock_guard lock(pushedMutex_);
    if (pushed_.empty())
      return;
    next = std::move(pushed_.front());
    pushed_.pop_front();
  }
  Route(*next);
}

// The social clients are tried first; the switch handles what they do not take. Both go by
// ReaderOf, so an event reaches one client at most.
void Kelvra::Route(const events::Event& ev) {
  if (RouteSocialEvent(ev))
    return;
  using ServiceRules::EventReader;
  switch (ServiceRules::ReaderOf(ev.type())) {
    case EventReader::Ignored:
      return;
    case EventReader::Profiles:
      profile_->Notify(ev);
      return;
    case EventReader::Groups:
      groups_->Notify(ev);
      return;
    case EventReader::GameLogic:
      tavrel_->Notify(ev);
      return;
    case EventReader::Disconnect:
      // A disconnect that does not concern this device is dropped without a warning.
      if (ServiceRules::IsDisconnectForDevice(ev, NetApp::SinglePoint().AppData().DeviceId()))
        onDisconnectRequest_.Invoke();
      return;
    case EventReader::Config:
      config_->Notify(ev);
      return;
    // RouteSocialEvent has already taken Notifications and Topics, so it is Unsupported that gets
    // as far as the warning.
    case EventReader::Notifications:
    case EventReader::Topics:
    case EventReader::Unsupported:
      break;
  }
  _log->GetContext()
      ->WithField(ServiceRules::kEventTypeField, static_cast<int64_t>(ev.type()))
      .Warn(ServiceRules::kUnsupportedEventTypeWarning);
}

// Refreshes the kept snapshot and returns a copy. The null checks matter after Dispose, when the
// last known figures are returned.
KelvraLib::Impl::NetworkInfo Kelvra::NetworkInfo() {
  if (worker_)
    networkInfo_.request = worker_->RequestInfo();
  if (socket_) {
    const auto state = socket_->State();
    const bool open = state == Core::Networks::WebSocketState::Open;
    // The websocket part is rebuilt only when its open flag flips; otherwise just the latency is
    // renewed.
    if (networkInfo_.webSocket.isOpen != open)
      networkInfo_.webSocket = Impl::NetworkInfo::WebSocket(state, socket_->Latency());
    else
      networkInfo_.webSocket.latency = socket_->Latency();
  }
  return networkInfo_;
}

size_t Kelvra::PushedEventsWaiting() const {
  std::lock_guard lock(pushedMutex_);
  return pushed_.size();
}

// Stops the shared socket and worker first, then drops the listeners, disposes the clients and the
// session, and only then destroys them. The separate passes mean that no client is destroyed
// before all of them were told to stop.
void Kelvra::Dispose() {
  if (disposed_)
    return;
  // Set first, so a nested Dispose returns at once and Update does nothing from here on.
  disposed_ = true;
  isReady_ = false;
  isStarted_ = false;
  isInitialized_ = false;
  if (socket_)
    socket_->Dispose();
  if (worker_)
    worker_->Dispose();
  subscriptions_.Clear();
  readiness_.Clear();
  if (intercluster_)
    intercluster_->Dispose();
  if (auth_)
    auth_->Dispose();
  if (profile_)
    profile_->Dispose();
  if (config_)
    config_->Dispose();
  if (i18n_)
    i18n_->Dispose();
  if (logs_)
    logs_->Dispose();
  if (geoIp_)
    geoIp_->Dispose();
  if (social_)
    social_->Dispose();
  if (groups_)
    groups_->Dispose();
  if (tavrel_)
    tavrel_->Dispose();
  // Must come before profile_ is reset, because the ladder manager was given its raw pointer.
  DisposeSocialClients();
  if (session_)
    session_->Dispose();
  tavrel_.reset();
  groups_.reset();
  profile_.reset();
  registration_.reset();
  social_.reset();
  geoIp_.reset();
  logs_.reset();
  i18n_.reset();
  config_.reset();
  auth_.reset();
  intercluster_.reset();
  // The worker, socket and session go after the clients that were given their pointers.
  worker_.reset();
  socket_.reset();
  session_.reset();
  // The store itself is not disposed; the facade only lets go of it.
  store_.reset();
  socialDataProvider_ = nullptr;
  // The socket is gone by now, so its listener cannot refill the queue after this clear.
  std::lock_guard lock(pushedMutex_);
  pushed_.clear();
}

// Social clients and managers, all in the social group: a failed call of
// any of them aborts the queued calls of the others.
void Kelvra::MakeSocialClients() {
  referrals_ = std::make_unique<Impl::ReferralsService>(socket_.get(), worker_.get(),
                                                        session_.get(), ServiceGroup::Social);
  invites_ = std::make_unique<Impl::InvitesService>(socket_.get(), worker_.get(), session_.get(),
                                                    ServiceGroup::Social);
  notifications_ = std::make_unique<Impl::NotificationsService>(
      socket_.get(), worker_.get(), session_.get(), ServiceGroup::Social);
  friends_ = std::make_unique<Impl::FriendsService>(socket_.get(), worker_.get(), session_.get(),
                                                    ServiceGroup::Social);
  topics_ = std::make_unique<Impl::TopicsService>(socket_.get(), worker_.get(), session_.get(),
                                                  ServiceGroup::Social);
  ratings_ = std::make_unique<Impl::RatingsService>(socket_.get(), worker_.get(), session_.get(),
                                                    ServiceGroup::Social);
}

// Returns true when a social client took the event, which tells Route to stop there.
bool Kelvra::RouteSocialEvent(const events::Event& ev) {
  switch (ServiceRules::ReaderOf(ev.type())) {
    case ServiceRules::EventReader::Notifications:
      notifications_->Notify(ev);
      return true;
    case ServiceRules::EventReader::Topics:
      topics_->Notify(ev);
      return true;
    default:
      return false;
  }
}

void Kelvra::DisposeSocialClients() {
  // The list type is spelled out because the pointers have different types and are converted to
  // their common base.
  for (IService* service :
       std::initializer_list<IService*>{invites_.get(), referrals_.get(), notifications_.get(),
                                        friends_.get(), topics_.get(), ratings_.get()}) {
    if (service)
      service->Dispose();
  }
  if (friendsManager_)
    friendsManager_->Dispose();
  if (ladderManager_)
    ladderManager_->Dispose();
  if (notificationsManager_)
    notificationsManager_->Dispose();
  // The managers were given raw pointers to the clients, so they are destroyed before them.
  friendsManager_.reset();
  ladderManager_.reset();
  notificationsManager_.reset();
  ratings_.reset();
  topics_.reset();
  friends_.reset();
  notifications_.reset();
  invites_.reset();
  referrals_.reset();
}

IInvitesService* Kelvra::InvitesService() {
  return invites_.get();
}
IReferralsService* Kelvra::ReferralsService() {
  return referrals_.get();
}
INotificationsService* Kelvra::NotificationsService() {
  return notifications_.get();
}
IFriendsService* Kelvra::FriendsService() {
  return friends_.get();
}
ITopicsService* Kelvra::TopicsService() {
  return topics_.get();
}
IRatingsService* Kelvra::RatingsService() {
  return ratings_.get();
}
IFriendsManager* Kelvra::FriendsManager() {
  return friendsManager_.get();
}
ILadderManager* Kelvra::LadderManager() {
  return ladderManager_.get();
}
INotificationsManager* Kelvra::NotificationsManager() {
  return notificationsManager_.get();
}

// Does nothing after Dispose, when the client pointers it passes on would be null. All three
// managers are built before the first Init runs.
void Kelvra::InitManagers() {
  if (disposed_)
    return;
  friendsManager_ = std::make_unique<Impl::FriendsManager>(friends_.get(), invites_.get(),
                                                           notifications_.get(), topics_.get());
  ladderManager_ = std::make_unique<Social::LadderManager>(ratings_.get(), profile_.get());
  notificationsManager_ = std::make_unique<Impl::NotificationsManager>(notifications_.get());
  friendsManager_->Init();
  ladderManager_->Init();
  notificationsManager_->Init();
}

// The returned facade is fully wired but idle until StartUp.
std::unique_ptr<IKelvra> KelvraFactory::CreateKelvra() {
  return std::make_unique<Kelvra>();
}

}  // namespace KelvraLib::Impl
