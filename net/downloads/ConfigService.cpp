/*
 * Fetches configs, their metadata and dynamic items, and turns a server push into a local event.
 * Calls with a callback go through Call with a slot that the constructor has tied to their route,
 * and Notify completes them. GetLatestConfigViaCDN chains two of these calls, metadata and then
 * download, with latest_ holding the state between them. GetTime stands apart: it has no slot and
 * goes straight to Queue.
 */
#include "net/downloads/ConfigService.h"

#include "core/timing/TimeData.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/NetApp.h"
#include "net/downloads/DownloadQuery.h"
#include "net/session/PrefsKeys.h"

namespace KelvraLib::Impl {

ConfigService::ConfigService(Core::Networks::IWebSocket* socket_,
                             RequestsWorker* requests_,
                             ISession* sessionService,
                             int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.ConfigService") {
  Answer<config::GetFullConfigResponse>(GetFullConfigMethod, fullConfigSlot_);
  Answer<config::GetMetadataResponse>(GetMetadataMethod, metadataSlot_);
  Answer<config::GetConfigResponse>(GetConfigMethod, configSlot_);
  Answer<config::GetDynamicItemsResponse>(GetDynamicItemsMethod, dynamicItemsSlot_);
}

void ConfigService::GetFullConfig(const std::map<uint32_t, uint32_t>& configsInfo,
                                  Handler<config::GetFullConfigResponse> callback) {
  config::GetFullConfigRequest request;
  // The map sends what the caller holds, id to CRC: {7: 100} becomes the single entry crcs[7] =
  // 100, and an empty map adds no entries.
  for (const auto& [id, crc] : configsInfo)
    (*request.mutable_crcs())[id] = crc;
  Call(GetFullConfigMethod, "get full config is already running", fullConfigSlot_, request,
       std::move(callback));
}

void ConfigService::GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                                          Handler<config::GetConfigResponse> callback) {
  // Start wraps the caller's callback in a metadata handler, so the chain occupies the ordinary
  // metadata slot. If a direct GetMetadata already holds it, the chain is refused there and no
  // download follows.
  GetMetadata(latest_.Start(
      configsInfo, std::move(callback),
      [this](const config::GetMetadataResponse& listed, std::vector<uint32_t> changed,
             Handler<config::GetConfigResponse> done) {
        // Version and tag come from the same answer as the changed ids, so the download matches
        // that listing. It shares configSlot_ with direct GetConfig calls and is refused while one
        // of them runs.
        GetConfig(listed.version(), listed.abtag(), changed, std::move(done));
      },
      [this](int32_t code, const config::GetMetadataResponse& listed) {
        // Stored before the event is raised, so its subscribers already find the new tag in
        // storage.
        NetApp::Storage().Add(PrefsKeys::KeyABTag, listed.abtag());
        onGetMetadataResult_.Invoke(code, &listed);
      }));
}

void ConfigService::GetConfig(const std::string& version,
                              const std::string& abTag,
                              const std::vector<uint32_t>& items,
                              Handler<config::GetConfigResponse> callback) {
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetConfigMethod));
  metadata.MethodType = "GET";
  metadata.Type = RequestType::SendViaBestHttp;
  // The query carries all the parameters of this GET, which is why Call below gets nullptr in
  // place of a request message.
  metadata.URLParams = ConfigQuery(version, abTag, items);
  Call(std::move(metadata), "get config is already running", configSlot_, nullptr,
       std::move(callback));
}

void ConfigService::GetMetadata(Handler<config::GetMetadataResponse> callback) {
  config::GetMetadataRequest request;
  Call(GetMetadataMethod, "get metadata is already running", metadataSlot_, request,
       std::move(callback));
}

void ConfigService::GetDynamicItems(Handler<config::GetDynamicItemsResponse> callback) {
  _log->DebugFormat("[DynamicItems] ServerTime: {0} POST REQUEST DYNAMIC",
                    {CoreGame::TimeData::ServerUnixTimeNow()});
  config::GetDynamicItemsRequest request;
  Call(GetDynamicItemsMethod, "get dynamic items is already running", dynamicItemsSlot_, request,
       std::move(callback));
}

void ConfigService::GetTime() {
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetTimeMethod));
  metadata.RepeatAttempts = 1;
  metadata.IsRepeatPossible = true;
  config::GetTimeRequest request;
  // With no slot there is no RUNNING refusal here, and no caller is told the result.
  Queue(std::move(metadata), &request, false);
}

void ConfigService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  // GetTime has no registered answer, so Complete does not know its route; without this exception
  // each of its completions would be logged as unknown.
  if (!Complete(request) && request.Method() != GetTimeMethod)
    _log->WarnFormat("unknown config method {0}", {request.Method()});
}

void ConfigService::Notify(const events::Event& serverEvent) {
  if (serverEvent.type() != events::ETGlobalRelations) {
    _log->WarnFormat("unsupported event type {0}", {static_cast<int64_t>(serverEvent.type())});
    return;
  }
  _log->DebugFormat("[DynamicItems] ServerTime: {0} NOTIFICATION EVENT",
                    {CoreGame::TimeData::ServerUnixTimeNow()});
  // The event carries no items: subscribers that want the new ones have to call GetDynamicItems.
  onNewDynamicItemsEvent_.Invoke();
}

}  // namespace KelvraLib::Impl
