#pragma once
// ConfigService: the client of the back end's config service.
// GetLatestConfigViaCDN asks for the CRC of every config id, then downloads
// with one HTTP GET only the ids whose CRC differs from the caller's (ids
// the caller does not hold are never downloaded). Each metadata answer it
// receives replaces LastCrcFromMetadata (before the download is queued, so
// the caller can pair every item with its CRC), stores the A/B tag under
// "MSABTag" and raises OnGetMetadataResult; the caller's callback runs
// exactly once: with the download's result, or with the metadata's code
// and an empty item list. A direct GetMetadata changes none of that.
//
// One slot per call (a call without a callback takes it too): a second call
// while it is taken is answered RUNNING at once with a warning. An answer that does not parse is
// delivered as MALFORMED_RESPONSE without an answer. Pushed event 25 raises
// OnNewDynamicItemsEvent. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config.pb.h"

#include "core/events/WeakEvent.h"
#include "net/downloads/LatestDownload.h"
#include "net/services/SlottedService.h"

namespace KelvraLib {

class IConfigService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~IConfigService() = default;
  virtual CoreGame::IWeakEventArgs0& OnNewDynamicItemsEvent() = 0;
  // Null until the first metadata answer of GetLatestConfigViaCDN.
  virtual const std::map<uint32_t, uint32_t>* LastCrcFromMetadata() const = 0;
  virtual void GetFullConfig(const std::map<uint32_t, uint32_t>& configsInfo,
                             Handler<config::GetFullConfigResponse> callback) = 0;
  virtual void GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                                     Handler<config::GetConfigResponse> callback) = 0;
  virtual void GetConfig(const std::string& version,
                         const std::string& abTag,
                         const std::vector<uint32_t>& items,
                         Handler<config::GetConfigResponse> callback) = 0;
  virtual void GetMetadata(Handler<config::GetMetadataResponse> callback) = 0;
  virtual void GetDynamicItems(Handler<config::GetDynamicItemsResponse> callback) = 0;
  virtual void GetTime() = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class ConfigService final : public SlottedService, public IConfigService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view GetFullConfigMethod = "/config/GetFullConfig";
  static constexpr std::string_view GetTimeMethod = "/config/GetTime";
  static constexpr std::string_view GetConfigMethod = "/config/GetConfig";
  static constexpr std::string_view GetMetadataMethod = "/config/GetMetadata";
  static constexpr std::string_view GetDynamicItemsMethod = "/config/GetDynamicItems";

  using MetadataEvent = CoreGame::IWeakEventArgs2<int32_t, const config::GetMetadataResponse*>;

  ConfigService(Core::Networks::IWebSocket* socket,
                RequestsWorker* requests,
                ISession* sessionService,
                int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs0& OnNewDynamicItemsEvent() override { return onNewDynamicItemsEvent_; }
  const std::map<uint32_t, uint32_t>* LastCrcFromMetadata() const override {
    return latest_.LastCrc();
  }
  MetadataEvent& OnGetMetadataResult() { return onGetMetadataResult_; }

  void GetFullConfig(const std::map<uint32_t, uint32_t>& configsInfo,
                     Handler<config::GetFullConfigResponse> callback) override;
  void GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                             Handler<config::GetConfigResponse> callback) override;
  void GetConfig(const std::string& version,
                 const std::string& abTag,
                 const std::vector<uint32_t>& items,
                 Handler<config::GetConfigResponse> callback) override;
  void GetMetadata(Handler<config::GetMetadataResponse> callback) override;
  void GetDynamicItems(Handler<config::GetDynamicItemsResponse> callback) override;
  void GetTime() override;

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  CoreGame::WeakEventArgs0 onNewDynamicItemsEvent_;
  LatestDownload<uint32_t, config::GetMetadataResponse, config::GetConfigResponse> latest_;
  Handler<config::GetFullConfigResponse> fullConfigSlot_;
  Handler<config::GetMetadataResponse> metadataSlot_;
  Handler<config::GetConfigResponse> configSlot_;
  Handler<config::GetDynamicItemsResponse> dynamicItemsSlot_;
  CoreGame::WeakEventArgs2<int32_t, const config::GetMetadataResponse*> onGetMetadataResult_;
};

}  // namespace KelvraLib::Impl
