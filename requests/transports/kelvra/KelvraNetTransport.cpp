/*
 * Connects the game to the back end through a network facade that StartUp makes anew and Update
 * pumps. Facade events become stored state plus an event of the transport's own, so late listeners
 * can be served from that state. A session error is recorded when it arrives and reported from
 * Update as a lost or a failed connection; after either, the facade is no longer pumped until a
 * new StartUp. Reset merely switches the transport off, and the next Update or StartUp disposes
 * the facade. Configs, translations and dynamic lots come from the extras' clients.
 */
#include "requests/transports/kelvra/KelvraNetTransport.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "auth/auth.pb.h"
#include "config/config.pb.h"
#include "config_game/config_shop.pb.h"
#include "internationalization/internationalization.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "net/analytics/AnalyticManager.h"
#include "net/appservices/IStoreService.h"
#include "net/contracts/ISession.h"
#include "net/contracts/ISocialDataProvider.h"
#include "net/facade/IKelvra.h"
#include "net/profiles/ProfileService.h"
#include "net/tavrel/TavrelService.h"
#include "requests/facade/IConfigService.h"
#include "requests/facade/II18nService.h"
#include "requests/facade/IKelvraExtras.h"
#include "requests/facade/ITavrelStoreLink.h"
#include "requests/facade/KelvraExtras.h"
#include "requests/prediction/PDataDocuments.h"
#include "requests/transports/INetTransportHost.h"
#include "shell/settings/AppSettings.h"

namespace CoreGame::NetTransports::Impl::Kelvra {
namespace {

// The logger is made on first use, not during static initialisation, so it does not depend on the
// order in which globals are built.
ILog& KelvraNetTransportLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Transport");
  return *log;
}

constexpr int32_t cSuccessCode = 200;

// A part the facade must have; its absence is a broken facade.
template <class T>
T& Required(T* part, const char* name) {
  // Used for the parts StartUp cannot work without; the store service is tested for null there
  // instead, because a facade may come without one.
  if (part == nullptr)
    throw NullReferenceException(std::string("The network facade has no ") + name + ".");
  return *part;
}

}  // namespace

// Both durations are read from the settings once, here. No facade exists yet: the constructor just
// checks that one can be made and installs the replays for late listeners.
KelvraNetTransport::KelvraNetTransport(std::string serverUrl,
                                       Factories factories,
                                       INetTransportHost* host)
    : badConnectionDuration_(AppSettings::Instance().ResyncLoadingConfig().BadConnectionDuration()),
      lostConnectionDuration_(
          AppSettings::Instance().ResyncLoadingConfig().LostConnectionDuration()),
      serverUrl_(std::move(serverUrl)),
      factories_(std::move(factories)),
      host_(host) {
  if (!factories_.createKelvra)
    throw ArgumentNullException("createKelvra");
  // The flag is needed beside the code: an error that is recorded but not yet reported by Update
  // is not replayed, or the listener would hear it twice.
  connectionFailedEvent_.InitAddedEvent([this](const WeakDelegateArgs1<int32_t>& delegate) {
    if (connectionFailed_ && connectionError_ > 0)
      delegate.Invoke(connectionError_);
  });
  startedUpEvent_.InitAddedEvent([this](const WeakDelegateArgs1<bool>& delegate) {
    if (IsStarted())
      delegate.Invoke(true);
  });
  connectionLostEvent_.InitAddedEvent([this](const WeakDelegateArgs0& delegate) {
    if (connectionLost_)
      delegate.Invoke();
  });
  tavrelReceivedEvent_.InitAddedEvent(
      [this](const WeakDelegateArgs1<const pdata::PDataGameBase&>& delegate) {
        if (pdataGameBase_)
          delegate.Invoke(*pdataGameBase_);
      });
  profilesReceivedEvent_.InitAddedEvent(
      [this](const WeakDelegateArgs1<const pdata::PDataShared&>& delegate) {
        if (pdataShared_)
          delegate.Invoke(*pdataShared_);
      });
  // A false storeInitialized_ alone could mean a failure or no answer yet, so storeOutcomeKnown_
  // tells the two apart.
  storeInitializedEvent_.InitAddedEvent(
      [this](const WeakDelegate<bool, const IStoreProductCollection*,
                                const PurchaseInitializationFailed*>& delegate) {
        if (!storeOutcomeKnown_)
          return;
        delegate.Invoke(storeInitialized_, storeProductsCollection_,
                        storeInitializationError_ ? &*storeInitializationError_ : nullptr);
      });
}

// Disposes explicitly while the members that the facade's callbacks reach through this are still
// alive.
KelvraNetTransport::~KelvraNetTransport() {
  DisposeKelvra();
}

// This can turn false again after a successful start, because the socket must be open at the
// moment of the call.
bool KelvraNetTransport::IsStarted() const {
  return enabled_ && kelvra_ && kelvra_->IsStarted() && kelvra_->NetworkInfo().webSocket.isOpen;
}

const std::string& KelvraNetTransport::LastCompletedPurchaseTransactionId() const {
  ITavrelStoreLink* link = extras_ ? extras_->TavrelStoreLink() : nullptr;
  // The result is a reference, so the empty case returns a member and not a temporary that would
  // dangle.
  return link ? link->LastCompletedPurchaseTransactionId() : noTransaction_;
}

bool KelvraNetTransport::IsPendingPurchase() const {
  ITavrelStoreLink* link = extras_ ? extras_->TavrelStoreLink() : nullptr;
  return link && link->IsPendingPurchase();
}

void KelvraNetTransport::StartUp() {
  // A facade left from an earlier start-up without a Reset goes first.
  DisposeKelvra();
  kelvra_ = factories_.createKelvra();
  if (!kelvra_)
    throw NullReferenceException("The network facade could not be made.");
  // Without a factory of its own, the extras are the facade's own clients.
  extras_ =
      factories_.createExtras ? factories_.createExtras(*kelvra_) : MakeKelvraExtras(*kelvra_);
  // Listeners are registered through kelvraCallbacks_, so that clearing this one storage detaches
  // them together when the facade is disposed.
  kelvra_->OnInitSessionSuccess().AddListener(kelvraCallbacks_,
                                              [this] { KelvraOnInitSessionSuccess(); });
  kelvra_->OnInitSessionFailed().AddListener(
      kelvraCallbacks_, [this](int32_t error) { KelvraOnInitSessionFailed(error); });
  requestHandler_.MountKelvra(kelvra_.get(), extras_ ? extras_->TavrelStoreLink() : nullptr);
  // Cleared before the listener below is added, so a document delivered from then on counts as the
  // first of this start-up.
  firstGameBaseReceived_ = false;
  Required(kelvra_->TavrelService(), "game-logic client")
      .OnPDataGameBaseChanged()
      .AddListener(kelvraCallbacks_,
                   [this](const pdata::PDataGameBase& document, const pdata::PDataGameBase*) {
                     OnPdataGameBaseChanged(document);
                   });
  Required(kelvra_->ProfileService(), "profile client")
      .OnPDataSharedChanged()
      .AddListener(kelvraCallbacks_,
                   [this](const pdata::PDataShared& document, const pdata::PDataShared*) {
                     OnPdataSharedUpdated(document);
                   });
  if (KelvraLib::IStoreService* store = kelvra_->StoreService()) {
    store->StoreInitialized().AddListener(kelvraCallbacks_, [this](bool initialized) {
      StoreServiceOnStoreInitialized(initialized);
    });
    store->StoreInitializationFailed().AddListener(
        kelvraCallbacks_, [this](const KelvraLib::PurchaseInitializationFailed& failure) {
          StoreServiceOnStoreInitializationFailed(failure);
        });
  }
  Required(kelvra_->SessionService(), "session")
      .OnSessionRegisterEvent()
      .AddListener(kelvraCallbacks_, [this](const auth::RegisterResponse& response) {
        OnSessionRegisterEvent(response);
      });
  if (factories_.createSocialDataProvider)
    socialDataProvider_ = factories_.createSocialDataProvider();
  // The facade gets a raw pointer, null when no factory was given. The transport keeps ownership
  // and releases the provider after the facade.
  kelvra_->InitSocialDataProvider(socialDataProvider_.get());
  // The connection state is reset before the facade starts: an error raised from within its
  // StartUp would otherwise be wiped and go unreported. enabled_ must be set by then too, since
  // IsStarted, which the success callback sends on, depends on it.
  connectionError_ = 0;
  connectionFailed_ = false;
  connectionLost_ = false;
  timeWithoutConnection_ = 0.0f;
  enabled_ = true;
  requestDynamicItemsDelay_ = 0.0f;
  isRequestingDynamicLots_.SetValue(false);
  kelvra_->StartUp();
}

// The facade is not destroyed here, so Reset can be called from one of its callbacks without
// deleting the object that is calling. Until the next Update or StartUp disposes it, the held
// documents stay and are still replayed to late listeners.
void KelvraNetTransport::Reset() {
  KelvraNetTransportLog().Debug("Reset");
  connectionError_ = 0;
  enabled_ = false;
  connectionLost_ = false;
  connectionFailed_ = false;
  requestDynamicItemsDelay_ = 0.0f;
  isRequestingDynamicLots_.SetValue(false);
}

// Tears down in order of dependence: listeners first, so nothing raised during disposal reaches
// this object, then the handler's pointer and the extras built on the facade, then the facade, and
// last the social provider it was given. Calling it with no facade does nothing.
void KelvraNetTransport::DisposeKelvra() {
  if (!kelvra_)
    return;
  kelvraCallbacks_.Clear();
  configCallbacks_.Clear();
  requestHandler_.MountKelvra(nullptr);
  extras_.reset();
  kelvra_->Dispose();
  kelvra_.reset();
  if (socialDataProvider_) {
    socialDataProvider_->Reset();
    socialDataProvider_.reset();
  }
  // The documents belong to the ended session. Dropping them keeps a listener added before the
  // next session's first document from receiving old data.
  pdataGameBase_.reset();
  pdataShared_.reset();
  // The products lived in the facade's store: the next facade's store
  // reports its own outcome, and a late listener hears nothing until then.
  storeOutcomeKnown_ = false;
  storeInitialized_ = false;
  storeProductsCollection_ = nullptr;
  storeInitializationError_.reset();
}

void KelvraNetTransport::Update() {
  // Completes an earlier Reset. The check below then finds no facade and ends the frame's work.
  if (!enabled_ && kelvra_) {
    KelvraNetTransportLog().Debug("Dispose kelvra");
    DisposeKelvra();
  }
  if (!kelvra_ || connectionFailed_ || connectionLost_)
    return;
  // The code can already be set before the first Update, when the session fails during StartUp;
  // the facade is then not pumped and the error goes straight to the report below.
  if (connectionError_ == 0) {
    kelvra_->Update();
    // Tested again because callbacks run inside the facade's Update and may have recorded an error
    // or removed the facade.
    if (connectionError_ == 0 && kelvra_) {
      // Zero means that no request is scheduled. With 0.02 seconds left and a frame of 0.03, the
      // delay falls to -0.01, is set back to zero and the request goes out once.
      if (requestDynamicItemsDelay_ > 0.0f) {
        requestDynamicItemsDelay_ -= Engine::Time::DeltaTime();
        if (requestDynamicItemsDelay_ <= 0.0f) {
          requestDynamicItemsDelay_ = 0.0f;
          if (IConfigService* configs = extras_ ? extras_->ConfigService() : nullptr) {
            // Set before the call, so that an answer arriving at once can clear it again.
            isRequestingDynamicLots_.SetValue(true);
            configs->GetDynamicItems(
                [this](int32_t code, const config::GetDynamicItemsResponse* r) {
                  OnNewDynamicLotsLoaded(code, r);
                });
          } else {
            KelvraNetTransportLog().Error(
                "The network library has no config client; no dynamic lots are asked for.");
          }
        }
      }
      UpdateConnectionHealth();
    }
  }
  // The two flags make this a single report: connectionError_ keeps its value, but one of the
  // flags is set once it has been reported.
  if (connectionError_ != 0 && !connectionFailed_ && !connectionLost_)
    ReportConnectionError();
}

void KelvraNetTransport::UpdateConnectionHealth() {
  if (connectionLost_)
    return;
  // Until the facade is initialised a closed socket counts as up, so the time spent connecting
  // does not add to the outage.
  const bool up = !kelvra_->IsInitialized() || kelvra_->NetworkInfo().webSocket.isOpen;
  if (up) {
    timeWithoutConnection_ = 0.0f;
    isBadConnection_.SetValue(false);
    return;
  }
  // Measures one unbroken outage, since an open socket sets it back to zero. Both limits must be
  // exceeded, not just reached: with limits of 3 and 10 seconds and frames of 0.5, the connection
  // turns bad at 3.5 and lost at 10.5.
  timeWithoutConnection_ += Engine::Time::DeltaTime();
  isBadConnection_.SetValue(timeWithoutConnection_ > static_cast<float>(badConnectionDuration_));
  if (timeWithoutConnection_ > static_cast<float>(lostConnectionDuration_)) {
    KelvraNetTransportLog().Debug("Lost connection by duration");
    // Set before the event, so listeners that look at the state or add others see the loss already
    // recorded.
    connectionLost_ = true;
    connectionLostEvent_.Invoke();
  }
}

void KelvraNetTransport::ReportConnectionError() {
  // A missing network is told as a lost connection, without a code; other codes are told as a
  // failure and passed to the listeners.
  if (connectionError_ == cNoNetworkCode) {
    connectionLost_ = true;
    connectionLostEvent_.Invoke();
    return;
  }
  connectionFailed_ = true;
  connectionFailedEvent_.Invoke(connectionError_);
}

void KelvraNetTransport::GetConfigs(const std::map<uint32_t, uint32_t>& configsInfo,
                                    ConfigsCallback resultCallback) {
  IConfigService* configs = extras_ ? extras_->ConfigService() : nullptr;
  if (configs == nullptr) {
    KelvraNetTransportLog().Error(
        "The network library has no config client; no configs are downloaded.");
    // The callback is still answered, with an empty list, so that the caller does not wait for
    // ever.
    resultCallback({});
    return;
  }
  IConfigService& service = *configs;
  // The service is captured by reference because the checksums are read from it when the answer
  // comes, so it must still exist then.
  service.GetLatestConfigViaCDN(
      configsInfo, [&service, callback = std::move(resultCallback)](
                       int32_t code, const config::GetConfigResponse* response) {
        // There is no early return: items that come with another code are still passed on, and a
        // null response gives an empty list.
        if (code != cSuccessCode) {
          KelvraNetTransportLog().FatalFormat(
              "Get error response code '{0}' on request 'GetLatestConfigViaCDN'.", {code});
        }
        const std::map<uint32_t, uint32_t>* crcs = service.LastCrcFromMetadata();
        if (crcs == nullptr)
          KelvraNetTransportLog().Fatal("kelvra.ConfigService.LastCrcFromMetadata is null.");
        std::vector<ConfigRecord> records;
        if (response) {
          records.reserve(static_cast<std::size_t>(response->items_size()));
          for (const config::Item& item : response->items()) {
            uint32_t crc = 0;
            if (crcs != nullptr) {
              const auto it = crcs->find(item.id());
              // An item the metadata does not list keeps its payload and gets CRC 0. With items 7
              // and 9 and a table holding just 7, record 7 carries the listed CRC and record 9
              // carries 0.
              crc = it == crcs->end() ? 0 : it->second;
            }
            records.push_back(ConfigRecord{item.id(), crc, item.payload()});
          }
        }
        callback(std::move(records));
      });
}

void KelvraNetTransport::GetLocalizations(const std::map<std::string, uint32_t>& localeCrc32,
                                          LocalizationsCallback resultCallback) {
  II18nService* i18n = extras_ ? extras_->I18nService() : nullptr;
  if (i18n == nullptr) {
    KelvraNetTransportLog().Error(
        "The network library has no translations client; no language tables are downloaded.");
    resultCallback({});
    return;
  }
  II18nService& service = *i18n;
  // Works as GetConfigs does, keyed by locale: the service must outlive the request, an error code
  // is logged without dropping the tables received, and a locale without a listed CRC gets 0.
  service.GetLatestTranslationsViaCDN(
      localeCrc32, [&service, callback = std::move(resultCallback)](
                       int32_t code, const internationalization::GetTranslationsResponse* r) {
        if (code != cSuccessCode) {
          KelvraNetTransportLog().FatalFormat(
              "Get error response code '{0}' on request 'GetLatestTranslationsViaCDN'.", {code});
        }
        const std::map<std::string, uint32_t>* crcs = service.LastCrcFromMetadata();
        if (crcs == nullptr)
          KelvraNetTransportLog().Fatal("kelvra.I18nService.LastCrcFromMetadata is null.");
        std::vector<LocalizationRecord> records;
        if (r) {
          // By locale, so the order does not depend on the map's hashing.
          const std::map<std::string, std::string> locales(r->locales().begin(),
                                                           r->locales().end());
          for (const auto& [locale, payload] : locales) {
            uint32_t crc = 0;
            if (crcs != nullptr) {
              const auto it = crcs->find(locale);
              crc = it == crcs->end() ? 0 : it->second;
            }
            records.push_back(LocalizationRecord{locale, crc, payload});
          }
        }
        callback(std::move(records));
      });
}

void KelvraNetTransport::GetDynamicLots() {
  // Only starts the countdown that Update runs. A call during the countdown starts it again, so
  // several notices in a row lead to one request.
  requestDynamicItemsDelay_ = cRequestDynamicItemsDelay;
  KelvraNetTransportLog().DebugFormat(
      "[DynamicItems] ServerTime: {0} SCHEDULE REQUEST DYNAMIC after {1} seconds",
      {TimeData::ServerUnixTimeNow(), static_cast<uint32_t>(cRequestDynamicItemsDelay)});
}

void KelvraNetTransport::PushGameRequest(const google::protobuf::Message& requestData,
                                         GameRequestCallback resultCallBack) {
  requestHandler_.HandleRequest(requestData, std::move(resultCallBack));
}

void KelvraNetTransport::MainPartOfGameWasLoaded(const pdata::PDataGameBase&,
                                                 const pdata::PDataShared&) {
  if (IConfigService* configs = extras_ ? extras_->ConfigService() : nullptr) {
    // Cleared first, so a second call does not leave two listeners. The separate storage lets this
    // happen without detaching the facade's other listeners.
    configCallbacks_.Clear();
    configs->OnNewDynamicItemsEvent().AddListener(configCallbacks_, [this] { GetDynamicLots(); });
  }
  GetDynamicLots();
}

void KelvraNetTransport::MountPrediction(App::Prediction::IRequestsPrediction& prediction) {
  requestHandler_.MountPrediction(prediction);
}

void KelvraNetTransport::InitializeStore() {
  ITavrelStoreLink* link = extras_ ? extras_->TavrelStoreLink() : nullptr;
  if (link == nullptr) {
    KelvraNetTransportLog().Error(
        "The game-logic client has no store link; the store is not started.");
    return;
  }
  // The lambda copies the host pointer and not this, so it does not depend on the transport's
  // lifetime, but the host must live as long as the link may call it.
  INetTransportHost* host = host_;
  link->InitializeStore([host](std::string_view productId) -> std::optional<std::string> {
    return host ? host->FindRealLotTypeId(productId) : std::nullopt;
  });
}

void KelvraNetTransport::OnSessionRegisterEvent(const auth::RegisterResponse& response) {
  if (host_)
    host_->SetupQualityTier(static_cast<int32_t>(response.graphictierid()));
}

void KelvraNetTransport::KelvraOnInitSessionSuccess() {
  // Sends the actual state, which is false if the socket is not open at this moment, whereas the
  // replay to late listeners sends just true.
  startedUpEvent_.Invoke(IsStarted());
}

void KelvraNetTransport::KelvraOnInitSessionFailed(int32_t error) {
  if (error == cNoNetworkCode) {
    KelvraNetTransportLog().WarnFormat(
        "Get error response code '{0}' in 'KelvraOnInitSessionFailed'.", {error});
  } else {
    KelvraNetTransportLog().FatalFormat(
        "Get error response code '{0}' in 'KelvraOnInitSessionFailed'.", {error});
  }
  // Only recorded here. Update reports it after the facade's own Update has returned, so a
  // listener that restarts the transport does not destroy the facade in the middle of its call.
  connectionError_ = error;
}

void KelvraNetTransport::OnPdataGameBaseChanged(const pdata::PDataGameBase& basePdata) {
  // The analytics user id is set once per start-up, with the first document, and not again for
  // later changes.
  if (!firstGameBaseReceived_) {
    firstGameBaseReceived_ = true;
    if (KelvraLib::IProfileService* profiles = kelvra_ ? kelvra_->ProfileService() : nullptr)
      KelvraLib::Impl::AnalyticManager::SetProperty("user_id", profiles->UserID());
  }
  // The clone replaces the previous one, which may be freed by this; a listener that needs a
  // document beyond the event must take its own copy.
  pdataGameBase_ = App::Prediction::CloneDocument(basePdata);
  tavrelReceivedEvent_.Invoke(*pdataGameBase_);
}

void KelvraNetTransport::OnPdataSharedUpdated(const pdata::PDataShared& pdata) {
  pdataShared_ = App::Prediction::CloneDocument(pdata);
  profilesReceivedEvent_.Invoke(*pdataShared_);
}

void KelvraNetTransport::StoreServiceOnStoreInitialized(bool initialized) {
  // A false value is ignored and leaves the outcome unknown; a failure is recorded by the handler
  // below, which also has the reason.
  if (!initialized)
    return;
  storeInitialized_ = true;
  storeProductsCollection_ = extras_ ? extras_->StoreProducts() : nullptr;
  storeInitializationError_.reset();
  // The outcome is stored in full before the event is raised, so a listener added from within a
  // handler is replayed the same values.
  storeOutcomeKnown_ = true;
  storeInitializedEvent_.Invoke(true, storeProductsCollection_, nullptr);
}

void KelvraNetTransport::StoreServiceOnStoreInitializationFailed(
    const KelvraLib::PurchaseInitializationFailed& failure) {
  storeInitialized_ = false;
  storeProductsCollection_ = extras_ ? extras_->StoreProducts() : nullptr;
  storeInitializationError_ = PurchaseInitializationFailed{
      static_cast<StoreInitializeError>(static_cast<int32_t>(failure.Reason)),
      failure.Exception.empty() ? nullptr
                                : std::make_exception_ptr(std::runtime_error(failure.Exception))};
  storeOutcomeKnown_ = true;
  // Listeners get a pointer into the member, which holds until a later success or the disposal
  // clears it.
  storeInitializedEvent_.Invoke(false, storeProductsCollection_, &*storeInitializationError_);
}

void KelvraNetTransport::OnNewDynamicLotsLoaded(int32_t,
                                                const config::GetDynamicItemsResponse* response) {
  // Cleared before the null check, so a failed request also ends the requesting state. The last
  // lots received stay in place then.
  isRequestingDynamicLots_.SetValue(false);
  const uint32_t now = TimeData::ServerUnixTimeNow();
  if (!response) {
    KelvraNetTransportLog().DebugFormat("[DynamicItems] ServerTime: {0} RECEIVED NULL", {now});
    return;
  }
  auto shop = std::make_shared<config_game::ConfigShop>();
  for (const config::Item& item : response->items()) {
    config_game::ConfigShop part;
    if (!part.ParseFromString(item.payload())) {
      KelvraNetTransportLog().ErrorFormat("Dynamic lots item {0} is not a shop; skipped.",
                                          {item.id()});
      continue;
    }
    // Merging appends repeated fields, so parts with 2 and 3 external lots give 5, and a lot
    // present in two parts appears twice.
    shop->MergeFrom(part);
  }
  // Zero is kept as it is, because adding the shift would turn it into a finish time. Shifting
  // comes before publishing, since the value is shared as const from then on.
  for (config_game::LotType& lot : *shop->mutable_externallottypes()) {
    if (lot.finishedat() != 0)
      lot.set_finishedat(lot.finishedat() + cDynamicLotsFinishShift);
  }
  for (config_game::LotType& lot : *shop->mutable_internallottypes()) {
    if (lot.finishedat() != 0)
      lot.set_finishedat(lot.finishedat() + cDynamicLotsFinishShift);
  }
  dynamicLots_.SetValue(std::make_shared<const DynamicLotsValue>(
      DynamicLotsValue{std::shared_ptr<const config_game::ConfigShop>(shop), std::nullopt}));
  // The level is checked once, so that the loops over the lots cost nothing when debug logging is
  // off.
  if (KelvraNetTransportLog().IsDebugEnabled()) {
    KelvraNetTransportLog().DebugFormat(
        "[DynamicItems] ServerTime: {0} RECEIVED {1} PARSED external: {2} internal: {3}",
        {now, response->items_size(), shop->externallottypes_size(),
         shop->internallottypes_size()});
    const auto logLot = [now](const config_game::LotType& lot) {
      KelvraNetTransportLog().DebugFormat(
          "[DynamicItems] ServerTime: {0} PARSE GroupId: {1} LotId: {2} Start: {3} Finish: {4}",
          {now, static_cast<int32_t>(lot.lotgroupid()), lot.lottypeid(), lot.startedat(),
           lot.finishedat()});
    };
    for (const config_game::LotType& lot : shop->internallottypes())
      logLot(lot);
    for (const config_game::LotType& lot : shop->externallottypes())
      logLot(lot);
    KelvraNetTransportLog().DebugFormat(
        "Dynamic lots received. External count: {0}. Internal count: {1}.",
        {shop->externallottypes_size(), shop->internallottypes_size()});
  }
}

}  // namespace CoreGame::NetTransports::Impl::Kelvra
